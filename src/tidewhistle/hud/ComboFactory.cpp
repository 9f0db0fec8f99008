#include "tidewhistle/hud/ComboFactory.h"

#include "platform/codec/Report.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/util/GameTexts.h"

#include <algorithm>

namespace tidewhistle {

namespace {

// The texts that the combos' data may name, each taking the combo's count of coins.
constexpr GameTexts::Key<int> COMBO_TEXTS[] = {"combos.t0001", "combos.t0002", "combos.t0003", "combos.t0004"};

}   // namespace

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

std::string ComboFactory::text(const ComboData& combo) {
    for (const GameTexts::Key<int>& key : COMBO_TEXTS)
        if (key.name() == combo.textId) return GameTexts::format(key, combo.quantity);
    if (std::find(_unlistedTexts.begin(), _unlistedTexts.end(), combo.textId) == _unlistedTexts.end()) {
        _unlistedTexts.push_back(combo.textId);
        platform::codec::report("ComboFactory", "combo {}: \"{}\" is none of the combos' texts; it is shown as it is",
                                combo.id, combo.textId);
    }
    return combo.textId;
}

}   // namespace tidewhistle
