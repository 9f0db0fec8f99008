#pragma once
#include "ostrane/IObjectFactory.h"
#include "platform/runtime/Singleton.h"
#include "tidewhistle/hud/ComboPopUp.h"
#include "tidewhistle/scores/ComboData.h"

#include <memory>
#include <string>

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
    static std::string text(const ComboData& combo);
};

}   // namespace tidewhistle
