#include "tidewhistle/hud/ComboFactory.h"

#include "ostrane/TextManager.h"
#include "platform/codec/TextFormatter.h"
#include "tidewhistle/Constants.h"

#include <string>

namespace tidewhistle {

std::unique_ptr<ComboPopUp> ComboFactory::createObject(const ComboData& combo) {
    auto popUp = std::make_unique<ComboPopUp>();
    popUp->id = combo.id;
    const std::string& text = ostrane::TextManager::instance().getText(combo.textId);
    popUp->graphic = std::make_unique<platform::scene::TextField>(
        SIZE, SIZE, platform::codec::TextFormatter::format(text, combo.quantity), std::string(Constants::FONT_1_LARGE),
        Constants::FONT_1_LARGE_HEIGHT, 0xFFFFFF);
    platform::scene::TextField& graphic = *popUp->graphic;
    graphic.setName("comboPopUp");
    graphic.setPivotX(SIZE / 2);
    graphic.setPivotY(SIZE / 2);
    graphic.setTouchable(false);
    graphic.setVisible(false);
    popUp->tween.reset(&graphic, 0);
    return popUp;
}

}   // namespace tidewhistle
