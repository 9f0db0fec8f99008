/*
 * Checks the states that own a window: when the window is built, shown, hidden, disposed and
 * destroyed while the machine pushes, pops, sets or is itself disposed. Windows and machine events
 * write into one shared journal, so a test compares a single line of text that also fixes the
 * order between the two. Windows come from the class or factory named in a row of the state table,
 * take their animations from an XML file the fixture writes, and are attached to the host sprite.
 * Animated transitions advance with the stage, so tests run frames to finish them.
 */
#include "tidewhistle/states/GameState.h"

#include "ostrane/WindowConfigs.h"
#include "platform/runtime/Singleton.h"
#include "platform/runtime/Singletons.h"
#include "platform/scene/Stage.h"
#include "support/TemporaryDirectory.h"
#include "tidewhistle/screens/IWindowFactory.h"
#include "tidewhistle/screens/ManagedWindow.h"
#include "tidewhistle/screens/WindowClasses.h"
#include "tidewhistle/states/GameStateManager.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using testsupport::TemporaryDirectory;
using tidewhistle::GameState;
using tidewhistle::GameStateManager;
using tidewhistle::ManagedWindow;
using tidewhistle::State;
using Data = State::Data;
using platform::scene::Event;

namespace {

// One list for windows and events alike, since the order between them is what the tests compare.
// It outlives a test, so SetUp empties it.
std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

// An empty journal gives an empty text, which is how a case says that nothing happened.
std::string joined(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& entry : entries) text += (text.empty() ? "" : " ") + entry;
    return text;
}

// A window that writes into the journal what its state does with it, numbered in the order the windows are built.
class ProbeWindow : public ManagedWindow {
public:
    // Counts up first, so after a reset of built() the first window is #1 and a rebuilt one shows
    // up as #2.
    ProbeWindow() : _serial(++built()) { note("built"); }
    ~ProbeWindow() override { note("destroyed"); }

    void init() override {
        ManagedWindow::init();
        note("init");
    }
    void initFromXml() override {
        ManagedWindow::initFromXml();
        note("xml");
    }
    void adjustContent() override {
        ManagedWindow::adjustContent();
        note("adjust");
    }
    void dispose() override {
        // Noted before the base class acts, unlike the steps above, so whatever the base disposal
        // sets off is journalled after it.
        note("dispose");
        ManagedWindow::dispose();
    }

    static int& built() {
        // Shared by all probes and kept from test to test, hence the reset in SetUp.
        static int count = 0;
        return count;
    }

private:
    void note(std::string_view what) const { journal().push_back(fmt::format("{}#{}", what, _serial)); }

    int _serial;
};

// A window factory that knows the one id "PROBE".
class ProbeFactory final : public tidewhistle::IWindowFactory, public platform::runtime::Singleton<ProbeFactory> {
public:
    explicit ProbeFactory(Lock) {}
    std::unique_ptr<ManagedWindow> createObject(const std::string& id) override {
        // Another id gets null, which the last test uses for a window that cannot be built.
        return id == "PROBE" ? std::make_unique<ProbeWindow>() : nullptr;
    }
};

constexpr const char* PROBE_CLASS = "com.quorvane.tidewhistle.test.ProbeWindow";
constexpr const char* PROBE_FACTORY = "com.quorvane.tidewhistle.test.ProbeFactory";
// probeWindow has no animation, so its transitions finish within the call. slowWindow takes 0.2 s
// each way and stays in transition until frames are run.
constexpr const char* WINDOWS_XML = R"(<windows>
  <probeWindow/>
  <slowWindow>
    <showAnimation duration="0.2" fadeIn="true"/>
    <hideAnimation duration="0.2" fadeOut="true"/>
  </slowWindow>
</windows>)";

Data row(std::string_view id, Data window) {
    Data state{{"id", id}, {"class-name", GameState::CLASS_NAME}};
    // A null window leaves the key out, which makes a state without a window.
    if (!window.is_null()) state["window"] = std::move(window);
    return state;
}

// The flags stand in the table as 0 or 1. With lazy-instantiation 0 a window made by class name is
// built at the load; with cache 1 the window survives the exit of its state.
Data probe(int lazy, int cache, int hidePrevious = 0, std::string_view name = "probeWindow") {
    return {{"name", name},
            {"class-name", PROBE_CLASS},
            {"lazy-instantiation", lazy},
            {"cache", cache},
            {"hide-previous", hidePrevious}};
}

// The machine over a host on a 1136 x 640 stage; the machine's events go into the journal by the short name of the
// event (ENTER_STARTED ...) and the id of the state it is about.
class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        tidewhistle::WindowClasses::registerAll();
        ostrane::ClassRegistry<ManagedWindow>::registerClass<ProbeWindow>(PROBE_CLASS);
        ostrane::ClassRegistry<tidewhistle::IWindowFactory>::registerClass<ProbeFactory>(PROBE_FACTORY);
        std::filesystem::create_directories(folder.path() / "cfg");
        // The stream is a temporary, so the file is closed and complete before WindowConfigs reads
        // the folder.
        std::ofstream(folder.path() / "cfg/windows.xml") << WINDOWS_XML;
        ASSERT_TRUE(ostrane::WindowConfigs::instance().init(ostrane::AssetFolder(folder.path())));
        // With the host on the stage, the windows' animations move with stage.advanceTime.
        stage.addChild(&host);
        GameState::setWindowHost(&host);
        journal().clear();
        ProbeWindow::built() = 0;
        // Raises are not listened to, so a pop leaves no line for the state that comes back to the
        // top.
        for (std::string_view event : {State::EVENT_ENTER_STARTED, State::EVENT_ENTER_FINISHED,
                                       State::EVENT_EXIT_STARTED, State::EVENT_EXIT_FINISHED, State::EVENT_DUMP})
            machine().addEventListener(event, this, &GameStateTest::onTransition);
    }
    void TearDown() override {
        // The host is a member of the fixture, whereas the pointer to it is set for the whole
        // class, so it is withdrawn before the host is destroyed.
        GameState::setWindowHost(nullptr);
        platform::runtime::Singletons::destroyAll();
    }

    static GameStateManager& machine() { return GameStateManager::instance(); }

    bool load(Data rows) {
        std::string error;
        const bool loaded = machine().init(Data{{"game-states", {{"state", std::move(rows)}}}}, error);
        // Puts the reason for a refused table into the journal, where a comparison would show it.
        if (!loaded) journal().push_back("refused: " + error);
        return loaded;
    }

    GameState& state(std::string_view id) const { return dynamic_cast<GameState&>(*machine().getState(id)); }

    // Runs frames of 0.05 s until the machine is idle again, at most two seconds of them.
    void settle() {
        for (int frame = 0; frame < 40 && machine().transitioning(); ++frame) stage.advanceTime(0.05);
    }

    void onTransition(Event& event) {
        const auto* record = event.data<tidewhistle::TransitionData>();
        const bool entering = event.type() == State::EVENT_ENTER_STARTED || event.type() == State::EVENT_ENTER_FINISHED;
        // An entry is about the state moved to, an exit or a dump about the state left.
        const State* about = entering ? record->toState : record->fromState;
        // Cuts the six characters of "EVENT_", so a dump of KEPT reads "DUMP:KEPT".
        journal().push_back(fmt::format("{}:{}", event.type().substr(6), about ? about->id() : "-"));
    }

    TemporaryDirectory folder{"game-state-test"};
    platform::scene::Stage stage{1136, 640};
    platform::scene::Sprite host;
};

struct LifeCase {
    Data window;
    const char* atLoad;
    const char* twoVisits;   // push, pop, push, pop
};

class GameStateLifeCycle : public GameStateTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(GameStateLifeCycle, FollowsTheCacheAndLazyFlags) {
    const LifeCase& c = GetParam();
    ASSERT_TRUE(load({row("W", c.window)}));
    EXPECT_EQ(joined(journal()), c.atLoad);
    journal().clear();
    // It takes two visits to tell the cache flag apart: the first enters a new window, the second
    // shows whether that one was kept.
    for (int visit = 0; visit < 2; ++visit) {
        machine().pushState("W");
        ASSERT_EQ(host.numChildren(), 1);
        EXPECT_EQ(host.getChildAt(0), state("W").window());
        EXPECT_EQ(state("W").window()->name(), "probeWindow");
        machine().popState();
        EXPECT_EQ(host.numChildren(), 0) << "off the stack, the window is off the root";
    }
    EXPECT_EQ(joined(journal()), c.twoVisits);
    // Off the stack, a state with the cache still holds its window; one without it holds null.
    EXPECT_EQ(state("W").window() != nullptr, c.window["cache"] == 1);
}

// Lazy 0 moves just the construction to the load; init, xml and adjust wait for the first push. It
// concerns the first window alone, as #2 of an uncached state is built by the second push. A
// cached window is merely adjusted on its return, and the pop does not dispose it.
INSTANTIATE_TEST_SUITE_P(
    Windows, GameStateLifeCycle,
    ::testing::Values(
        LifeCase{probe(1, 0), "",
                 "built#1 init#1 xml#1 adjust#1 ENTER_STARTED:W ENTER_FINISHED:W EXIT_STARTED:W EXIT_FINISHED:W "
                 "dispose#1 destroyed#1 built#2 init#2 xml#2 adjust#2 ENTER_STARTED:W ENTER_FINISHED:W "
                 "EXIT_STARTED:W EXIT_FINISHED:W dispose#2 destroyed#2"},
        LifeCase{probe(0, 0), "built#1",
                 "init#1 xml#1 adjust#1 ENTER_STARTED:W ENTER_FINISHED:W EXIT_STARTED:W EXIT_FINISHED:W dispose#1 "
                 "destroyed#1 built#2 init#2 xml#2 adjust#2 ENTER_STARTED:W ENTER_FINISHED:W EXIT_STARTED:W "
                 "EXIT_FINISHED:W dispose#2 destroyed#2"},
        LifeCase{probe(1, 1), "",
                 "built#1 init#1 xml#1 adjust#1 ENTER_STARTED:W ENTER_FINISHED:W EXIT_STARTED:W EXIT_FINISHED:W "
                 "adjust#1 ENTER_STARTED:W ENTER_FINISHED:W EXIT_STARTED:W EXIT_FINISHED:W"},
        LifeCase{probe(0, 1), "built#1",
                 "init#1 xml#1 adjust#1 ENTER_STARTED:W ENTER_FINISHED:W EXIT_STARTED:W EXIT_FINISHED:W "
                 "adjust#1 ENTER_STARTED:W ENTER_FINISHED:W EXIT_STARTED:W EXIT_FINISHED:W"},
        // A factory's window is built at the entry whatever the flag says.
        LifeCase{{{"name", "probeWindow"},
                  {"factory-class-name", PROBE_FACTORY},
                  {"factory-object-id", "PROBE"},
                  {"lazy-instantiation", 0},
                  {"cache", 1}},
                 "",
                 "built#1 init#1 xml#1 adjust#1 ENTER_STARTED:W ENTER_FINISHED:W EXIT_STARTED:W EXIT_FINISHED:W "
                 "adjust#1 ENTER_STARTED:W ENTER_FINISHED:W EXIT_STARTED:W EXIT_FINISHED:W"}));

TEST_F(GameStateTest, ARowWithoutAWindowEntersAndExitsAtOnce) {
    ASSERT_TRUE(load({row("PLAIN", nullptr)}));
    machine().pushState("PLAIN");
    machine().popState();
    // With no window there is nothing to animate, so both transitions are complete when the push
    // and the pop return.
    EXPECT_EQ(joined(journal()), "ENTER_STARTED:PLAIN ENTER_FINISHED:PLAIN EXIT_STARTED:PLAIN EXIT_FINISHED:PLAIN");
    EXPECT_EQ(state("PLAIN").window(), nullptr);
}

TEST_F(GameStateTest, ADumpedWindowIsShownAgainWhenCachedAndBuiltAnewOtherwise) {
    ASSERT_TRUE(load({row("BASE", nullptr), row("KEPT", probe(1, 1)), row("GONE", probe(1, 0))}));
    machine().setState("BASE");
    // The serials follow the pushes: KEPT gets window #1 and GONE gets #2.
    machine().pushState("KEPT");
    machine().pushState("GONE");
    journal().clear();
    machine().setState("BASE");
    // The states above BASE are dumped from the top down. GONE has no cache, so its window is
    // destroyed before its DUMP event, while KEPT's just leaves the host. BASE was on the stack
    // all along and is not entered again.
    EXPECT_EQ(joined(journal()), "dispose#2 destroyed#2 DUMP:GONE DUMP:KEPT");
    EXPECT_EQ(host.numChildren(), 0);

    journal().clear();
    machine().pushState("KEPT");
    machine().pushState("GONE");
    EXPECT_EQ(joined(journal()), "adjust#1 ENTER_STARTED:KEPT ENTER_FINISHED:KEPT built#3 init#3 xml#3 adjust#3 "
                                 "ENTER_STARTED:GONE ENTER_FINISHED:GONE");
    EXPECT_EQ(host.getChildAt(0), state("KEPT").window()) << "windows stack in the order of entry";
    EXPECT_EQ(host.getChildAt(1), state("GONE").window());
}

TEST_F(GameStateTest, HidePreviousKeepsTheLowerWindowInvisibleWhileTheUpperOneIsUp) {
    ASSERT_TRUE(load({row("LOW", probe(1, 1)), row("HIGH", probe(1, 0, 1, "slowWindow")), row("PLAIN", nullptr)}));
    machine().pushState("LOW");
    ManagedWindow* low = state("LOW").window();
    machine().pushState("HIGH");
    EXPECT_FALSE(low->visible()) << "from the upper window's show start";
    EXPECT_TRUE(machine().transitioning()) << "the show animation is running";
    settle();
    machine().popState();
    // Half of the 0.2 s that the hide animation takes.
    stage.advanceTime(0.1);
    EXPECT_FALSE(low->visible()) << "still while the upper window hides";
    settle();
    EXPECT_TRUE(low->visible());

    machine().pushState("HIGH");
    settle();
    ASSERT_FALSE(low->visible());
    // No frame is run after this, so the lower window has to reappear within the call.
    machine().setState("LOW");
    EXPECT_TRUE(low->visible()) << "a dump of the hiding state shows it again";

    // From here HIGH first covers a state without a window and then, after two pops, goes onto an
    // empty stack. Neither leaves it a lower window to hide, and it must not end up hiding its
    // own.
    machine().popState();
    machine().pushState("PLAIN");
    machine().pushState("HIGH");
    settle();
    machine().popState();
    settle();
    machine().popState();
    machine().pushState("HIGH");
    EXPECT_TRUE(state("HIGH").window()->visible()) << "alone on the stack, nothing is hidden";
    settle();
    EXPECT_EQ(machine().currentState(), &state("HIGH"));
}

TEST_F(GameStateTest, AListenerOfTheExitNeverGetsTheDisposedWindow) {
    ASSERT_TRUE(load({row("W", probe(1, 0))}));
    machine().pushState("W");
    struct Reenter {
        void onExitFinished(Event&) {
            // Removed before the push, so this listener acts on one exit and is out of the way
            // when W is popped again below.
            machine().removeEventListener(State::EVENT_EXIT_FINISHED, this, &Reenter::onExitFinished);
            machine().pushState("W");
        }
    } reenter;
    machine().addEventListener(State::EVENT_EXIT_FINISHED, &reenter, &Reenter::onExitFinished);
    journal().clear();
    machine().popState();
    // The new entry runs inside the exit event, while window #1 is not yet disposed. The state
    // must have let go of #1 by then, so that it builds #2; #1 is disposed once the event returns.
    EXPECT_EQ(joined(journal()), "EXIT_STARTED:W EXIT_FINISHED:W built#2 init#2 xml#2 adjust#2 ENTER_STARTED:W "
                                 "ENTER_FINISHED:W dispose#1 destroyed#1");
    ASSERT_EQ(host.numChildren(), 1);
    EXPECT_EQ(host.getChildAt(0), state("W").window());

    struct Shutdown {
        // Disposes the machine from within its own pop. The journal must then show window #2
        // disposed once, not by the machine and again by the rest of the pop.
        void onExitFinished(Event&) { machine().dispose(); }
    } shutdown;
    machine().addEventListener(State::EVENT_EXIT_FINISHED, &shutdown, &Shutdown::onExitFinished);
    journal().clear();
    machine().popState();
    EXPECT_EQ(joined(journal()), "EXIT_STARTED:W EXIT_FINISHED:W dispose#2 destroyed#2");
    EXPECT_EQ(host.numChildren(), 0);
}

// Quitting the game disposes the machine, which may come while the window of a popped state is still hiding.
TEST_F(GameStateTest, TheMachineMayBeDisposedWhileAWindowHidesOrAfterwards) {
    struct Case {
        int cache;
        int framesOfTheHide;   // of 0.05 s; the hide lasts 0.2 s
        const char* journal;
    };
    // After one frame the hide is 0.05 s old, so the disposal cuts it short and EXIT_FINISHED
    // never comes.
    const char* cut = "EXIT_STARTED:PAUSE dispose#2 destroyed#2 dispose#1 destroyed#1";
    // Five frames make 0.25 s, so the hide is over and the exit has finished before the machine is
    // disposed.
    const char* done = "EXIT_STARTED:PAUSE EXIT_FINISHED:PAUSE dispose#2 destroyed#2 dispose#1 destroyed#1";
    // After a finished hide the cache flag decides whether the exit or the machine disposes
    // PAUSE's window #2, but the order stays the same, so both flags share a text. RUN is cached,
    // and its window #1 goes with the machine.
    for (const Case& c : {Case{0, 1, cut}, Case{0, 5, done}, Case{1, 1, cut}, Case{1, 5, done}}) {
        // Each case loads the table into the machine that the last one disposed. The listeners
        // from SetUp still work after that, as the expected events show.
        ASSERT_TRUE(load({row("RUN", probe(1, 1)), row("PAUSE", probe(1, c.cache, 0, "slowWindow"))}));
        machine().pushState("RUN");
        machine().pushState("PAUSE");
        settle();
        journal().clear();
        // RUN and PAUSE have their serials already; the reset makes the windows of the next case
        // start at #1 again.
        ProbeWindow::built() = 0;
        machine().popState();
        for (int frame = 0; frame < c.framesOfTheHide; ++frame) stage.advanceTime(0.05);
        machine().dispose();
        // One more frame after the disposal: an animation left running on the stage would now
        // reach a window that no longer exists.
        stage.advanceTime(0.05);
        EXPECT_EQ(joined(journal()), c.journal) << "cache " << c.cache << ", " << c.framesOfTheHide << " frames";
        EXPECT_EQ(host.numChildren(), 0) << "cache " << c.cache << ", " << c.framesOfTheHide << " frames";
    }
}

TEST_F(GameStateTest, AWindowThatCannotBeBuiltIsReported) {
    struct Case {
        Data window;
        const char* says;
    };
    // Faults that the table shows by itself are refused at the load. The report names the state
    // and, for a value of the wrong type, the path to it; 0 and 1 pass as a flag, 2 does not.
    const std::vector<Case> cases{
        {{{"class-name", "com.quorvane.tidewhistle.screens.NoSuchWindow"}},
         "window class \"com.quorvane.tidewhistle.screens.NoSuchWindow\" is not registered"},
        {{{"factory-class-name", "com.quorvane.tidewhistle.screens.NoSuchFactory"}},
         "window factory \"com.quorvane.tidewhistle.screens.NoSuchFactory\" is not registered"},
        {"mainMenuWindow", "window: found a text, expected an object"},
        {{{"class-name", 7}}, "window > class-name: found a number, expected a text"},
        {{{"class-name", "x"}, {"cache", 2}}, "window > cache: found a number, expected a flag"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(load({row("GAME_STATE_SHOP", c.window)}));
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find("dat06: state \"GAME_STATE_SHOP\": " + std::string(c.says)), std::string::npos) << report;
    }

    // The factory is registered, so the load succeeds. It is asked for "ODD" when the state is
    // entered, and it returns null.
    ASSERT_TRUE(load({row("ODD", {{"factory-class-name", PROBE_FACTORY}, {"factory-object-id", "ODD"}})}));
    testing::internal::CaptureStderr();
    machine().pushState("ODD");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("state \"ODD\": no window was built"), std::string::npos);
    EXPECT_EQ(machine().currentState(), &state("ODD")) << "the state still enters, without a window";
    // Without a window there is no animation to wait for, so the transition ends within the push.
    EXPECT_FALSE(machine().transitioning());
}

}   // namespace
