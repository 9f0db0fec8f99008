/*
 * Checks how the state machine builds its states from a JSON table. A row names its class, and the
 * machine makes the plain state, makes a class registered under that name, or refuses the table
 * with an error that names the row and the class. Classes have to be registered before init,
 * because that is when the names are resolved.
 */
#include "tidewhistle/states/GameStateManager.h"

#include "platform/runtime/Singletons.h"
#include "tidewhistle/Constants.h"

#include <gtest/gtest.h>

using tidewhistle::Constants;
using tidewhistle::GameStateManager;
using tidewhistle::State;
using Data = State::Data;

namespace {

class CountingState : public State {
public:
    // The count starts from the row, so it shows whether the row reached the constructor.
    CountingState(const std::string& id, const Data& row) : State(id, row), enters(row.value("enters", 0)) {}
    void enter(const Data& data) override {
        ++enters;
        State::enter(data);
    }
    int enters;
};

class GameStates : public ::testing::Test {
protected:
    void TearDown() override { platform::runtime::Singletons::destroyAll(); }

    static Data table(Data rows) { return {{"game-states", {{"state", std::move(rows)}}}}; }
};

TEST_F(GameStates, BuildsThePlainStateAndRegisteredClassesByFullClassName) {
    GameStateManager::registerStateClass<CountingState>("com.quorvane.tidewhistle.test.CountingState");
    std::string error;
    ASSERT_TRUE(GameStateManager::instance().init(
        table({{{"id", Constants::GAME_STATE_SPLASH_PRELOADER}, {"class-name", GameStateManager::STATE_CLASS_NAME}},
               {{"id", Constants::GAME_STATE_MAIN_MENU},
                {"class-name", "com.quorvane.tidewhistle.test.CountingState"},
                {"enters", 10}}}),
        error))
        << error;
    GameStateManager& machine = GameStateManager::instance();
    machine.setState(Constants::GAME_STATE_SPLASH_PRELOADER);
    machine.setState(Constants::GAME_STATE_MAIN_MENU);
    auto* menu = dynamic_cast<CountingState*>(machine.currentState());
    ASSERT_NE(menu, nullptr);
    // 10 from the row and 1 from a single enter: building the state does not enter it.
    EXPECT_EQ(menu->enters, 11);
    // setState replaced the splash state instead of stacking the menu on top of it.
    EXPECT_EQ(machine.stack().size(), 1u);
}

TEST_F(GameStates, AnUnregisteredClassNameIsAFaultOfTheTable) {
    std::string error;
    EXPECT_FALSE(GameStateManager::instance().init(
        table({{{"id", Constants::GAME_STATE_SHOP}, {"class-name", "com.quorvane.tidewhistle.states.Nowhere"}}}),
        error));
    EXPECT_NE(error.find("GAME_STATE_SHOP"), std::string::npos) << error;
    EXPECT_NE(error.find("com.quorvane.tidewhistle.states.Nowhere"), std::string::npos) << error;
}

}   // namespace
