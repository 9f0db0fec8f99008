/*
 * Checks the actions with which buttons change the game state. A test builds an action from a line
 * of XML, as a button's binding would, or sets one up in code, and then triggers it; the action
 * asks the state machine, whose events the fixture records as text. Faults in a binding are
 * reported when the action is built, not when it is triggered. The machine starts each test in
 * MENU with an empty record.
 */
#include "tidewhistle/states/actions/ActionPopGameState.h"
#include "tidewhistle/states/actions/ActionPushGameState.h"
#include "tidewhistle/states/actions/ActionSetGameState.h"

#include "platform/runtime/Singletons.h"
#include "tidewhistle/screens/WindowClasses.h"
#include "tidewhistle/states/GameStateManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tidewhistle::ActionPopGameState;
using tidewhistle::ActionPushGameState;
using tidewhistle::ActionSetGameState;
using tidewhistle::GameStateManager;
using tidewhistle::GameStateTargetAction;
using tidewhistle::State;
using Data = State::Data;

namespace {

constexpr const char* SET = "com.quorvane.tidewhistle.states.actions.ActionSetGameState";
constexpr const char* PUSH = "com.quorvane.tidewhistle.states.actions.ActionPushGameState";
constexpr const char* POP = "com.quorvane.tidewhistle.states.actions.ActionPopGameState";

// Window-less states MENU, SHOP and GAMEPLAY; every event's type, state ids and data go into `seen`.
class GameStateActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        tidewhistle::WindowClasses::registerAll();
        Data rows = Data::array();
        for (const char* id : {"MENU", "SHOP", "GAMEPLAY"})
            rows.push_back({{"id", id}, {"class-name", GameStateManager::STATE_CLASS_NAME}});
        std::string error;
        ASSERT_TRUE(machine().init({{"game-states", {{"state", rows}}}}, error)) << error;
        // The started events are left out, so a push leaves a single line in the record.
        for (std::string_view event : {State::EVENT_ENTER_FINISHED, State::EVENT_EXIT_FINISHED, State::EVENT_RAISE})
            machine().addEventListener(event, this, &GameStateActionTest::onTransition);
        machine().setState("MENU");
        // Entering MENU has just been recorded; the tests count from here.
        seen.clear();
    }
    void TearDown() override { platform::runtime::Singletons::destroyAll(); }

    static GameStateManager& machine() { return GameStateManager::instance(); }

    // The action of a button's binding, made by class name as the framework makes it.
    std::unique_ptr<ostrane::Action> bound(const std::string& attributes) {
        // The enclosing leftButton matters because reports name the element that holds the
        // triggerAction.
        const std::string xml = "<leftButton><triggerAction " + attributes + "/></leftButton>";
        pugi::xml_document document;
        document.load_string(xml.c_str());
        // The document ends with this call, so an action must have read its attributes by the time
        // fromXml returns.
        return ostrane::Action::fromXml(nullptr, document.first_child().first_child(), "cfg/windows.xml");
    }

    void onTransition(platform::scene::Event& event) {
        const auto* record = event.data<tidewhistle::TransitionData>();
        // toState is the state being moved to, for exits as well: popping SHOP off MENU records
        // the exit under MENU. The data is printed as compact JSON, and "-" stands for no target
        // state.
        seen.push_back(std::string(event.type()) + " " + (record->toState ? record->toState->id() : "-") + " " +
                       record->data.dump());
    }

    std::vector<std::string> seen;
};

TEST_F(GameStateActionTest, BindingsGiveTheStateIdAndParseTheDataOnce) {
    struct Case {
        std::string attributes;
        std::optional<std::string> stateId;
        Data data;
        const char* reported;
    };
    // Missing data and data that cannot be parsed both end as null, whereas "{}" is an empty
    // object. A faulty binding still yields an action, and the good attribute beside the fault is
    // kept.
    const std::vector<Case> cases{
        {std::string("action=\"") + PUSH + "\" state=\"SHOP\" data=\"{}\"", "SHOP", Data::object(), ""},
        {std::string("action=\"") + SET + "\" state=\"GAMEPLAY\" data='{\"restart\": true}'",
         "GAMEPLAY",
         {{"restart", true}},
         ""},
        {std::string("action=\"") + SET + "\" state=\"GAMEPLAY\"", "GAMEPLAY", nullptr, ""},
        {std::string("action=\"") + PUSH + "\" data=\"{}\"", std::nullopt, Data::object(),
         "the triggerAction of 'leftButton' has no \"state\""},
        {std::string("action=\"") + PUSH + "\" state=\"SHOP\" data=\"{reset: yes\"", "SHOP", nullptr,
         "the \"data\" of the triggerAction of 'leftButton' is no JSON"},
    };
    for (const Case& c : cases) {
        // The capture spans just the building of the action, so a report has to come from reading
        // the binding.
        testing::internal::CaptureStderr();
        const std::unique_ptr<ostrane::Action> action = bound(c.attributes);
        const std::string report = testing::internal::GetCapturedStderr();
        const auto* target = dynamic_cast<const GameStateTargetAction*>(action.get());
        ASSERT_NE(target, nullptr) << c.attributes;
        EXPECT_EQ(target->stateId(), c.stateId) << c.attributes;
        EXPECT_EQ(target->data(), c.data) << c.attributes;
        // An empty expectation means that nothing at all may be written.
        if (*c.reported == '\0')
            EXPECT_EQ(report, "") << c.attributes;
        else
            EXPECT_NE(report.find(c.reported), std::string::npos) << report;
    }
}

TEST_F(GameStateActionTest, TriggersAskTheMachineWithTheBindingsData) {
    const auto push = bound(std::string("action=\"") + PUSH + "\" state=\"SHOP\" data='{\"from\": \"menu\"}'");
    const auto pop = bound(std::string("action=\"") + POP + "\" data='{\"purchase\": true}'");
    ASSERT_NE(dynamic_cast<ActionPushGameState*>(push.get()), nullptr);
    ASSERT_NE(dynamic_cast<ActionPopGameState*>(pop.get()), nullptr);
    push->doAction();
    pop->doAction();
    // The push covers MENU without an exit event. The pop ends SHOP and then raises MENU, and both
    // events carry the pop's own data, not that of the push.
    EXPECT_EQ(seen, (std::vector<std::string>{"EVENT_ENTER_FINISHED SHOP {\"from\":\"menu\"}",
                                              "EVENT_EXIT_FINISHED MENU {\"purchase\":true}",
                                              "EVENT_RAISE MENU {\"purchase\":true}"}));

    seen.clear();
    const auto nowhere = bound(std::string("action=\"") + PUSH + "\" data=\"{}\"");
    // Without a state id the trigger changes nothing and causes no event.
    nowhere->doAction();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(machine().currentState()->id(), "MENU");
}

TEST_F(GameStateActionTest, ARestartBuiltInCodePassesTheSameDataToEveryEventOfItsSet) {
    ActionSetGameState restart;
    restart.setStateId("GAMEPLAY");
    restart.setData({{"restart", true}});
    restart.doAction();
    // The machine was in MENU, yet the exit line says GAMEPLAY too, because the target state is
    // what gets recorded.
    EXPECT_EQ(seen, (std::vector<std::string>{"EVENT_EXIT_FINISHED GAMEPLAY {\"restart\":true}",
                                              "EVENT_ENTER_FINISHED GAMEPLAY {\"restart\":true}"}));
    // dispose takes the action back to blank: no state id and null data.
    restart.dispose();
    EXPECT_FALSE(restart.stateId());
    EXPECT_TRUE(restart.data().is_null());
}

}   // namespace
