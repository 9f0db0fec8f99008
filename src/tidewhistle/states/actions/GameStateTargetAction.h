#pragma once
#include "tidewhistle/states/actions/GameStateAction.h"

#include <optional>
#include <string>

namespace tidewhistle {

// Base of the set and push actions: besides the data, the id of the state they ask for, from the binding's
// "state" attribute or set in code.
class GameStateTargetAction : public GameStateAction {
public:
    void initFromXml(platform::scene::DisplayObject* button, const pugi::xml_node& element) override;
    void dispose() override;

    void setStateId(std::string stateId) { _stateId = std::move(stateId); }
    const std::optional<std::string>& stateId() const { return _stateId; }

private:
    std::optional<std::string> _stateId;   // none: the binding named no state, and nothing is requested
};

}   // namespace tidewhistle
