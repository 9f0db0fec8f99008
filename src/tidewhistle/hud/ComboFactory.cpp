#include "tidewhistle/hud/ComboFactory.h"

#include "platform/codec/TextFormatter.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/util/GameTexts.h"

namespace tidewhistle {

std::unique_ptr<ComboPopUp> ComboFactory::createObject(const ComboData& combo) {
    auto popUp = std::make_unique<ComboPopUp>();
    popUp->id = combo.id;
    popUp->graphic = std::make_unique<platform::scene::TextField>(
        SIZE, SIZE, text(combo), std::string(Constants::FONT_1_LARGE), Constants::FONT_1_LARGE_HEIGHT, 0xFFFFFF);
    platform::scene::TextField& graphic = *popUp->graphic;
    graphic.setName("comboPopUp");
    graphic.setPivotX(SIZE / 2);
    graphic.setPivotY(SIZE / 2);
    graphic.setTouchable(false);
    graphic.setVisible(false);
    popUp->tween.reset(&graphic, 0);
    return popUp;
}

// The text of the combo's key with its quantity; the data's schema holds the key to the game's texts.
std::string ComboFactory::text(const ComboData& combo) {
    return platform::codec::TextFormatter::format(GameTexts::dataText(combo.textId), combo.quantity);
}

}   // namespace tidewhistle
