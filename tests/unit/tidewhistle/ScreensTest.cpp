/*
 * Enters game states and taps their buttons on the game's own state table, then looks at the
 * window or state that results. The tests that move the machine begin at the main menu and run
 * each transition out with settle() before they look, because a state change takes frames to
 * complete. A tap goes through the stage's search by name and its touch handling, so a button that
 * cannot be touched fails there. The last test leaves the machine alone and asks the two window
 * factories for objects by id.
 */
#include "ScreensFixture.h"

#include "platform/scene/TouchPhase.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/screens/ConfirmationWindow.h"
#include "tidewhistle/screens/MoreGamesWindow.h"
#include "tidewhistle/screens/SmartTabbedWindowsFactory.h"
#include "tidewhistle/screens/WindowsFactory.h"
#include "tidewhistle/states/GameStateManager.h"

#include <fstream>

using tidewhistle::Constants;
using tidewhistle::GameState;
using tidewhistle::GameStateManager;
using tidewhistle::ManagedWindow;
using Data = tidewhistle::State::Data;

namespace {

// The game's own state table over the game's windows.xml and texts.
class ScreensTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The parsed table is kept in a member because a test later walks its rows to learn which
        // states exist and which window each one names.
        std::ifstream file(std::filesystem::path(TW_SOURCE_DIR) / "assets/data/dat06.json");
        table = Data::parse(file);
        std::string error;
        ASSERT_TRUE(machine().init(table, error)) << error;
    }

    static GameStateManager& machine() { return GameStateManager::instance(); }

    // Runs frames of 0.05 s until the machine is idle, at most two seconds of them.
    void settle() {
        // 40 frames of 0.05 s make the two seconds. The bound keeps a transition that never ends
        // from hanging the run; the expectation after the call fails instead.
        for (int frame = 0; frame < 40 && machine().transitioning(); ++frame) stage->advanceTime(0.05);
    }

    void tap(std::string_view name) {
        // The point is looked up anew for each tap, since the window on the stage changes between
        // taps. A failed assertion leaves only this helper, not the test that called it.
        const auto point = stage->findTouchableByName(name);
        ASSERT_TRUE(point) << "nothing touchable named " << name;
        stage->handleTouch(platform::scene::TouchPhase::BEGAN, point->x, point->y);
        stage->handleTouch(platform::scene::TouchPhase::ENDED, point->x, point->y);
        settle();
    }

    // The cast to a reference throws std::bad_cast when the current state is not a GameState, so a
    // wrong kind of state cannot pass for a missing window.
    ManagedWindow* currentWindow() const { return dynamic_cast<GameState&>(*machine().currentState()).window(); }

    Data table;
};

TEST_F(ScreensTest, EveryStateOfTheTableCanBeEntered) {
    // The capture starts before the first state is set, so that reports made while the main menu
    // is built are searched as well.
    testing::internal::CaptureStderr();
    machine().setState(Constants::GAME_STATE_MAIN_MENU);
    settle();
    for (const Data& row : table["game-states"]["state"]) {
        const std::string id = row["id"];
        // The main menu is the state everything else is pushed on, so it has been entered already;
        // the splash preloader is left out.
        if (id == Constants::GAME_STATE_SPLASH_PRELOADER || id == Constants::GAME_STATE_MAIN_MENU) continue;
        machine().pushState(id);
        settle();
        ASSERT_EQ(machine().currentState()->id(), id);
        ManagedWindow* window = currentWindow();
        ASSERT_NE(window, nullptr) << id;
        EXPECT_EQ(window->parent(), host.get()) << id;
        EXPECT_EQ(window->name(), row["window"]["name"]) << id;
        machine().popState();
        settle();
        ASSERT_EQ(machine().currentState()->id(), Constants::GAME_STATE_MAIN_MENU) << "back from " << id;
    }
    const std::string report = testing::internal::GetCapturedStderr();
    // Only reports with one of these fragments count as failures; other output on stderr is let
    // through.
    for (const char* ours : {"class 'com.quorvane.tidewhistle.states", "class 'com.quorvane.tidewhistle.screens",
                             "dat06", "has no texture"})
        EXPECT_EQ(report.find(ours), std::string::npos) << report;
}

TEST_F(ScreensTest, TheMainMenuButtonsRunTheirBindings) {
    machine().setState(Constants::GAME_STATE_MAIN_MENU);
    settle();
    EXPECT_FALSE(currentWindow()->getChildByName("leftButtonC")->visible()) << "too early for other games";

    tap("rightButton");
    EXPECT_EQ(machine().currentState()->id(), Constants::GAME_STATE_SHOP);
    tap("backButton");
    EXPECT_EQ(machine().currentState()->id(), Constants::GAME_STATE_MAIN_MENU);
    // Starting the game replaces the main menu, so the stack holds one state afterwards, where a
    // push would have left two.
    tap("centerButton");
    EXPECT_EQ(machine().currentState()->id(), Constants::GAME_STATE_GAMEPLAY);
    EXPECT_EQ(machine().stack().size(), 1u) << "a set, not a push";
}

TEST_F(ScreensTest, ADialogAnswersThroughItsButtonsData) {
    machine().setState(Constants::GAME_STATE_MAIN_MENU);
    settle();
    machine().pushState(Constants::GAME_STATE_RESET_GAME_CONFIRMATION);
    settle();
    struct Answer {
        void onExitFinished(platform::scene::Event& event) { data = event.data<tidewhistle::TransitionData>()->data; }
        Data data;
    } answer;
    // The listener is added once the dialog has settled, so the exit it hears is the one the tap
    // causes. The data is copied out inside the handler and compared after the tap has run its
    // frames.
    machine().addEventListener(tidewhistle::State::EVENT_EXIT_FINISHED, &answer, &Answer::onExitFinished);
    tap("button2");
    EXPECT_EQ(answer.data, (Data{{"reset", true}}));
    EXPECT_EQ(machine().currentState()->id(), Constants::GAME_STATE_MAIN_MENU);
}

TEST_F(ScreensTest, TheFactoriesKnowTheirIds) {
    tidewhistle::WindowsFactory& windows = tidewhistle::WindowsFactory::instance();
    for (int buttons = 1; buttons <= 3; ++buttons) {
        std::unique_ptr<ManagedWindow> dialog = windows.createObject(fmt::format("CONFIRMATION_DIALOG_{}", buttons));
        ASSERT_NE(dynamic_cast<tidewhistle::ConfirmationWindow*>(dialog.get()), nullptr);
        dialog->init();
        // A dialog for n buttons has button1 to button n and no more: with 2, button1 and button2
        // are found and button3 is null.
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(dialog->getChildByName(fmt::format("button{}", i)) != nullptr, i <= buttons) << buttons;
        dialog->dispose();
    }
    EXPECT_NE(dynamic_cast<tidewhistle::MoreGamesWindow*>(windows.createObject("MORE_GAMES").get()), nullptr);
    // Both temporaries live until the comparison is done, so the two addresses cannot be equal
    // through reuse of freed memory.
    EXPECT_NE(windows.createObject("MORE_GAMES"), windows.createObject("MORE_GAMES")) << "a new window each call";

    tidewhistle::SmartTabbedWindowsFactory& tabbed = tidewhistle::SmartTabbedWindowsFactory::instance();
    EXPECT_NE(tabbed.createObject("SHOP"), nullptr);
    // An unknown id gives null and a report quoting that id. The capture begins only here, so the
    // report holds just these two refusals.
    testing::internal::CaptureStderr();
    EXPECT_EQ(windows.createObject("CONFIRMATION_DIALOG_4"), nullptr);
    EXPECT_EQ(tabbed.createObject("ATTIC"), nullptr);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("\"CONFIRMATION_DIALOG_4\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"ATTIC\""), std::string::npos) << report;
}

}   // namespace
