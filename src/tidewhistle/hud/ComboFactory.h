#pragma once
#include "ostrane/IObjectFactory.h"
#include "platform/runtime/Singleton.h"
#include "tidewhistle/hud/ComboPopUp.h"
#include "tidewhistle/scores/ComboData.h"

#include <memory>
#include <string>
#include <vector>

namespace tidewhistle {

// Makes the pop-ups of the HUD's combo pools: the combo's text with its quantity filled in, large and centred in
// a square box that turns and scales about its middle, hidden until the HUD shows it.
class ComboFactory final : public ostrane::IObjectFactory<ComboPopUp, ComboData>,
                           public platform::runtime::Singleton<ComboFactory> {
public:
    explicit ComboFactory(Lock) {}

    std::unique_ptr<ComboPopUp> createObject(const ComboData& combo) override;

    static constexpr double SIZE = 300;   // of the square box

private:
    // The combo's text key filled with its quantity; a key that is none of the combos' texts is said once and shown.
    std::string text(const ComboData& combo);

    std::vector<std::string> _unlistedTexts;   // said once each
};

}   // namespace tidewhistle
