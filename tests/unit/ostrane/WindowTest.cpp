/*
 * Checks windows from configuration to disposal: the values read from XML, the order of show and
 * hide events, animations, darkening, music and the wiring of components. The fixture writes the
 * configuration files and a small sound library, initialises the managers on them and puts a root
 * on a stage that moves only through frames(). A test usually passes a window through configure,
 * shows or hides it, advances some frames and compares the events that the shared log has
 * collected. Many tests interrupt a transition on purpose, since events and disposal must come out
 * right then too.
 */
#include "ostrane/Window.h"
#include "WavFixture.h"
#include "ostrane/AssetManager.h"
#include "ostrane/AudioManager.h"
#include "ostrane/ClassRegistry.h"
#include "ostrane/ExtButton.h"
#include "ostrane/ExtTextField.h"
#include "ostrane/TextManager.h"
#include "ostrane/WindowConfigs.h"
#include "platform/runtime/Singletons.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Stage.h"
#include "support/EventCounter.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ostrane::AssetFolder;
using ostrane::AudioManager;
using ostrane::Window;
using platform::scene::Event;
using platform::scene::Quad;
using testsupport::EventCounter;
using testsupport::TemporaryDirectory;

namespace {

// Each element serves the window of its name. plainWindow has no animation and no music,
// popupWindow animates both ways, and brokenWindow mixes values that do not parse with two that
// do, scaleFrom and fadeOut. In buttonsWindow, ghostButton matches no child of ButtonsWindow and
// decoration matches a plain quad, so both must be reported.
constexpr const char* WINDOWS = R"(<windows>
  <plainWindow x="0" y="0" modal="false" darken="0" music=""/>
  <menuWindow x="10" y="20" modal="false" darken="0.7" music="menu_music_a"/>
  <popupWindow modal="true" darken="0.8" music="">
    <showAnimation duration="0.3" fadeIn="true" scaleFrom="0.5" rotateFrom="0" slideFromX="0" slideFromY="0"/>
    <hideAnimation duration="0.2" fadeOut="false" scaleTo="1.0" rotateTo="90" slideToX="0" slideToY="300"/>
  </popupWindow>
  <brokenWindow x="ten" modal="yes" darken="abc">
    <showAnimation duration="fast" scaleFrom="0.5"/>
    <hideAnimation duration="-1" fadeOut="1"/>
  </brokenWindow>
  <buttonsWindow>
    <components>
      <bottom>
        <centerButton triggerSound="click" text="menu.t0001">
          <triggerAction action="com.example.actions.Push" state="GAME_STATE_SHOP" data="{}"/>
        </centerButton>
        <ghostButton triggerSound=""/>
      </bottom>
      <titleTextField text="menu.t0002"/>
      <decoration triggerSound="click"/>
    </components>
  </buttonsWindow>
</windows>)";

// Seconds per frame. The popup's show of 0.3 s thus ends on the third frame and its hide of 0.2 s
// on the second.
constexpr double FRAME = 0.1;

// Records the window events in the order they come.
struct EventLog {
    void onEvent(Event& event) { types.emplace_back(event.type()); }
    // Several windows may share one log; the entries do not tell which window sent them, so such
    // tests take the log between steps.
    void listenTo(Window& window) {
        for (auto type : {Window::EVENT_SHOW_STARTED, Window::EVENT_SHOW_FINISHED, Window::EVENT_HIDE_STARTED,
                          Window::EVENT_HIDE_FINISHED})
            window.addEventListener(type, this, &EventLog::onEvent);
    }
    // Hands over the events and leaves the log empty, so each check sees only what came since the
    // last one.
    std::vector<std::string> take() { return std::exchange(types, {}); }
    std::vector<std::string> types;
};

// Counts its disposals, as a game window releasing its children would.
class CountingWindow : public Window {
public:
    // Counts calls, not effects, so a second dispose would be noticed even if it did nothing more.
    void dispose() override {
        ++disposals;
        Window::dispose();
    }
    int disposals = 0;
};

// Remembers the state it was configured with and the button it is bound to.
class PushAction : public ostrane::Action {
public:
    // Called while the window applies its configuration, which lets a test see which button and
    // which attributes arrived.
    void initFromXml(platform::scene::DisplayObject* button, const pugi::xml_node& element) override {
        bound = button;
        state = element.attribute("state").value();
    }
    void doAction() override { ++runs; }
    platform::scene::DisplayObject* bound = nullptr;
    std::string state;
    int runs = 0;
};

// A window whose children are built before its configuration is applied, as a game window's init does.
class ButtonsWindow : public Window {
public:
    // The names must equal the element names under components in WINDOWS, since the window finds
    // its children by them. The children are members, so the window owns them and the tree only
    // refers to them.
    ButtonsWindow() {
        bottom.setName("bottom");
        centerButton.setName("centerButton");
        // With the window, bottom and the button all at the origin, the button covers 0 to 200 by
        // 0 to 60, which the touch at (100, 30) relies on.
        centerButton.setSize(200, 60);
        title.setName("titleTextField");
        title.setPosition(0, 100);
        decoration.setName("decoration");
        decoration.setPosition(500, 500);
        bottom.addChild(&centerButton);
        addChild(&bottom);
        addChild(&title);
        addChild(&decoration);
    }
    platform::scene::Sprite bottom;
    ostrane::ExtButton centerButton;
    ostrane::ExtTextField title{300, 60};
    Quad decoration{10, 10};
};

// The whole sequence of a show or a hide; tests of a transition in progress spell out its parts
// instead.
const std::vector<std::string> SHOWN{"EVENT_SHOW_STARTED", "EVENT_SHOW_FINISHED"};
const std::vector<std::string> HIDDEN{"EVENT_HIDE_STARTED", "EVENT_HIDE_FINISHED"};

class WindowTest : public testing::Test {
protected:
    // The files have to be written first, because the managers read them in their init. A failed
    // init stops the test here, before it can mislead with later errors.
    void SetUp() override {
        folder.write("cfg/windows.xml", WINDOWS);
        folder.write("cfg/assets.xml", R"(<assets><library name="library_audio" url="audio.zip">
            <audio name="menu_music_a" file="menu.wav"/><audio name="click" file="click.wav"/></library></assets>)");
        folder.write(
            "cfg/audio.xml",
            R"(<audio><music name="menu_music_a" loop="true"/><sound name="click" minInterval="1000"/></audio>)");
        folder.write("texts/en.json", R"({"menu.t0001": "Play", "menu.t0002": "Tide Whistle"})");
        // Each sound has 800 bytes at 8000 bytes a second, so it lasts 0.1 s.
        folder.writeZip("audio.zip", {{"menu.wav", ostrane::test::wavBytes(8000, 1, 8, 800)},
                                      {"click.wav", ostrane::test::wavBytes(8000, 1, 8, 800)}});
        const AssetFolder assets(folder.path());
        ASSERT_TRUE(ostrane::WindowConfigs::instance().init(assets));
        ASSERT_TRUE(ostrane::AssetManager::instance().init(assets));
        ASSERT_TRUE(AudioManager::instance().init(assets, true));
        ASSERT_TRUE(ostrane::TextManager::instance().init(assets, "en"));
        auto& library = ostrane::AssetManager::instance();
        // Queues the sound library, starts loading it and gives it one frame before the test body
        // runs.
        library.loadLibraryQueue(library.queueExternalLibraries({"library_audio"}));
        library.advanceFrame();
        stage.addChild(&root);
    }
    // Windows local to a test are already gone by now, while the stage, the root and the folder
    // still exist.
    void TearDown() override { platform::runtime::Singletons::destroyAll(); }

    // The name comes first because initFromXml looks up its element by it. The window joins the
    // stage last, so it is configured before any frame can reach it. The root does not own it: the
    // tests pass windows that live on their own stack.
    void configure(Window& window, const char* name) {
        window.setName(name);
        window.initFromXml();
        log.listenTo(window);
        root.addChild(&window);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) stage.advanceTime(FRAME);
    }

    TemporaryDirectory folder;
    // Its centre is (568, 320), the point about which windows scale.
    platform::scene::Stage stage{1136, 640};
    platform::scene::Sprite root;
    EventLog log;
};

}   // namespace

TEST_F(WindowTest, InitFromXmlAppliesTheElementOfItsName) {
    Window menu, popup;
    configure(menu, "menuWindow");
    configure(popup, "popupWindow");
    EXPECT_EQ(menu.x(), 10);
    EXPECT_EQ(menu.y(), 20);
    EXPECT_FALSE(menu.modal());
    EXPECT_DOUBLE_EQ(menu.darken(), 0.7);
    EXPECT_EQ(menu.musicId(), AudioManager::instance().getAudioItemId("menu_music_a"));
    EXPECT_FALSE(menu.showAnimation().animated());
    EXPECT_TRUE(popup.modal());
    // An empty music attribute gives -1, the id for no music.
    EXPECT_EQ(popup.musicId(), -1);
    EXPECT_DOUBLE_EQ(popup.showAnimation().duration, 0.3);
    EXPECT_TRUE(popup.showAnimation().fade);
    EXPECT_DOUBLE_EQ(popup.hideAnimation().rotationDegrees, 90);
    EXPECT_DOUBLE_EQ(popup.hideAnimation().slideY, 300);

    // A window without an element is reported but stays usable, with its defaults.
    Window stranger;
    testing::internal::CaptureStderr();
    configure(stranger, "nowhereWindow");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no element for the window 'nowhereWindow'"),
              std::string::npos);
    EXPECT_FALSE(stranger.modal());
}

TEST_F(WindowTest, ValuesThatDoNotParseAreReportedWithTheFileAndTheElementAndKeepTheirDefaults) {
    Window window;
    // Set before the configuration, so the check can tell an x left alone (7) from one reset to 0.
    window.setPosition(7, 0);
    testing::internal::CaptureStderr();
    configure(window, "brokenWindow");
    const std::string err = testing::internal::GetCapturedStderr();
    for (const char* message : {"cfg/windows.xml <brokenWindow>: x: found a text, expected a number",
                                "cfg/windows.xml <brokenWindow>: modal: found a text, expected a flag",
                                "cfg/windows.xml <brokenWindow>: darken: found a text, expected a number from 0 to 1",
                                "cfg/windows.xml <brokenWindow> <showAnimation>: duration: found a text",
                                "cfg/windows.xml <brokenWindow> <hideAnimation>: duration: found a text"})
        EXPECT_NE(err.find(message), std::string::npos) << message << "\n" << err;
    EXPECT_EQ(window.x(), 7);
    EXPECT_FALSE(window.modal());
    EXPECT_EQ(window.darken(), 0);
    EXPECT_FALSE(window.showAnimation().animated());
    EXPECT_EQ(window.showAnimation().scale, 0.5) << "what parses is kept";
    // The flag "1" parses, although the duration beside it is refused: each attribute is judged on
    // its own.
    EXPECT_TRUE(window.hideAnimation().fade);
}

TEST_F(WindowTest, WithoutAnimationShowAndHideSendBothEventsAtOnce) {
    Window window;
    configure(window, "plainWindow");
    // No frame runs in this test, so both events must come from inside the call itself.
    window.show();
    EXPECT_EQ(log.take(), SHOWN);
    EXPECT_TRUE(window.visible());
    window.hide();
    EXPECT_EQ(log.take(), HIDDEN);
    EXPECT_FALSE(window.visible());
    window.show();
    EXPECT_EQ(log.take(), SHOWN) << "a window shows again after a hide";
}

TEST_F(WindowTest, AnimatedShowAndHideFinishAfterTheirDurationOnTheWindowsFrames) {
    Window window;
    configure(window, "popupWindow");
    Quad content(100, 100);
    // 518 + 100 / 2 = 568 and 270 + 100 / 2 = 320.
    content.setPosition(518, 270);   // centred on the stage
    window.addChild(&content);

    window.show();
    EXPECT_EQ(log.take(), std::vector<std::string>{"EVENT_SHOW_STARTED"});
    EXPECT_EQ(window.alpha(), 0);
    EXPECT_FALSE(window.touchable()) << "no touches while it moves";
    const auto start = content.getBounds(&stage);
    // The left edge lies 50 before the centre at 568; at half scale it lies 25 before it, at 543,
    // and the width of 100 becomes 50.
    EXPECT_DOUBLE_EQ(start.x, 543) << "scaled by half about the stage centre";
    EXPECT_DOUBLE_EQ(start.width, 50);
    // These two frames make 0.2 s of the 0.3 s, so the window is partly faded in and the finished
    // event is still due.
    frames(2);
    EXPECT_TRUE(log.take().empty());
    EXPECT_GT(window.alpha(), 0);
    frames(1);
    EXPECT_EQ(log.take(), std::vector<std::string>{"EVENT_SHOW_FINISHED"});
    // The scale and pivot used for the animation must be undone at the end, or the content would
    // stay displaced.
    EXPECT_EQ(content.getBounds(&stage).x, 518);
    EXPECT_EQ(window.scaleX(), 1);
    EXPECT_EQ(window.pivotX(), 0);
    EXPECT_EQ(window.alpha(), 1);
    EXPECT_TRUE(window.touchable());

    window.hide();
    EXPECT_EQ(log.take(), std::vector<std::string>{"EVENT_HIDE_STARTED"});
    frames(1);
    EXPECT_GT(content.getBounds(&stage).y, 270) << "it slides down";
    frames(1);
    EXPECT_EQ(log.take(), std::vector<std::string>{"EVENT_HIDE_FINISHED"});
    EXPECT_FALSE(window.visible());
    // The hide turned and slid the window; its resting place comes back once it is invisible, so
    // the next show starts from there.
    EXPECT_EQ(window.rotation(), 0);
    EXPECT_EQ(window.x(), 0);
    EXPECT_EQ(window.y(), 0);
}

TEST_F(WindowTest, ADelayWaitsOnTheWindowsFramesAndOffTheStageNothingWaits) {
    Window window;
    configure(window, "plainWindow");
    // Two frames make 0.2 s, short of the delay; the third makes 0.3 s and passes it, and with no
    // animation both events follow at once.
    window.show(0.25);
    frames(2);
    EXPECT_TRUE(log.take().empty());
    frames(1);
    EXPECT_EQ(log.take(), SHOWN);

    // Never added to the stage, so no frame will reach it: a delay or animation would wait for
    // ever and is skipped.
    Window offStage;
    offStage.setName("popupWindow");
    offStage.initFromXml();
    log.listenTo(offStage);
    offStage.show(1);
    EXPECT_EQ(log.take(), SHOWN);
    offStage.hide(1);
    EXPECT_EQ(log.take(), HIDDEN);
}

TEST_F(WindowTest, ARunningTransitionEndsWithItsEventsWhenCutShort) {
    CountingWindow window;
    configure(window, "popupWindow");
    window.show();
    // Cuts the show short. Its finished event must still come, and before the hide's started
    // event, so that listeners see each start closed by an end.
    window.hide(0, true);
    EXPECT_EQ(log.take(),
              (std::vector<std::string>{"EVENT_SHOW_STARTED", "EVENT_SHOW_FINISHED", "EVENT_HIDE_STARTED"}));
    // The other way round: the hide is closed by its finished event, but the disposal asked for
    // with it is dropped, as the window is in use again.
    window.show();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"EVENT_HIDE_FINISHED", "EVENT_SHOW_STARTED"}));
    EXPECT_EQ(window.disposals, 0) << "a hide cut short by a show does not dispose";
    window.removeFromParent();
    EXPECT_EQ(log.take(), std::vector<std::string>{"EVENT_SHOW_FINISHED"}) << "off the stage it cannot wait";

    CountingWindow plain;
    configure(plain, "plainWindow");
    plain.show();
    // This hide is still waiting for its delay and has sent nothing; its two events appear only
    // after the take below, when the show forces it to end.
    plain.hide(1, true);
    log.take();
    plain.show();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"EVENT_HIDE_STARTED", "EVENT_HIDE_FINISHED", "EVENT_SHOW_STARTED",
                                                    "EVENT_SHOW_FINISHED"}));
    EXPECT_EQ(plain.disposals, 0) << "nor does a hide that was still waiting";
}

TEST_F(WindowTest, HideDisposesAfterItsFinishedEventWhenAsked) {
    CountingWindow window;
    configure(window, "plainWindow");
    // disposalsSeen starts at -1 so that a listener that was never called differs from one that
    // saw no disposal yet.
    struct Watcher {
        void onHidden(Event&) { disposalsSeen = window->disposals; }
        CountingWindow* window;
        int disposalsSeen = -1;
    } watcher{&window};
    window.addEventListener(Window::EVENT_HIDE_FINISHED, &watcher, &Watcher::onHidden);
    window.show();
    window.hide(0, true);
    EXPECT_EQ(watcher.disposalsSeen, 0);
    EXPECT_EQ(window.disposals, 1);
}

TEST_F(WindowTest, AListenerMayDestroyTheWindowWhenItHasHidden) {
    auto window = std::make_unique<Window>();
    configure(*window, "popupWindow");
    // Holds a reference to the test's own pointer, so resetting it destroys the window in the
    // middle of its own event and the test can see it become null.
    struct Owner {
        void onHidden(Event&) { window.reset(); }
        std::unique_ptr<Window>& window;
    } owner{window};
    window->addEventListener(Window::EVENT_HIDE_FINISHED, &owner, &Owner::onHidden);
    window->show();
    frames(3);
    // Disposal is asked for as well, so after the event the hide must notice that the window is
    // gone and not dispose it.
    window->hide(0, true);
    frames(2);
    EXPECT_EQ(window, nullptr);
    // The darkening is a sibling of the window under the root, so it needs removing separately
    // from the window.
    EXPECT_EQ(root.numChildren(), 0) << "its darkening went with it";
}

TEST_F(WindowTest, DisposeAndAHideWithDisposeAfterMayComeInAnyOrder) {
    CountingWindow hiding;
    configure(hiding, "popupWindow");
    hiding.show();
    frames(3);
    hiding.hide(0, true);
    // One of the hide's two frames, so the dispose below falls in the middle of the animation.
    frames(1);
    hiding.dispose();
    // More than enough frames for the hide to end, if it were still running; the log must show no
    // finished event.
    frames(3);
    hiding.removeFromParent();
    hiding.hide(0, true);
    hiding.show();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"EVENT_SHOW_STARTED", "EVENT_SHOW_FINISHED", "EVENT_HIDE_STARTED"}))
        << "disposed while it hides, the hide ends unheard";
    EXPECT_EQ(hiding.disposals, 1) << "a disposed window hides and shows no more";

    CountingWindow plain;
    configure(plain, "plainWindow");
    // Disposes from within the finished event, just before the hide would do so itself.
    struct Disposer {
        void onHidden(Event&) { window->dispose(); }
        CountingWindow* window;
    } disposer{&plain};
    plain.addEventListener(Window::EVENT_HIDE_FINISHED, &disposer, &Disposer::onHidden);
    plain.show();
    plain.hide(0, true);
    EXPECT_EQ(plain.disposals, 1) << "disposed by a listener of the hide, it is not disposed after it again";

    CountingWindow leaving;
    configure(leaving, "popupWindow");
    leaving.show();
    frames(3);
    // Drops the show's events, so the next take holds the hide's start as well as its end.
    log.take();
    leaving.hide(0, true);
    frames(1);
    leaving.removeFromParent();
    EXPECT_EQ(log.take(), HIDDEN) << "taken off the stage, the hide ends inside the removal";
    // Unlike a hide cut short by a show, one ended by removal still carries out the disposal it
    // was asked for.
    EXPECT_EQ(leaving.disposals, 1);
    EXPECT_TRUE(leaving.disposed());
}

TEST_F(WindowTest, TheDarkeningLiesBeneathTheWindowAndAModalOneTakesTheTouchesBeneath) {
    // Covers the whole stage as the root's first child, so the darkening has to be at index 1 and
    // the window at index 2.
    Quad lower(1136, 640);
    root.addChild(&lower);
    EventCounter lowerTouches;
    lower.addEventListener(Event::TOUCH, &lowerTouches, &EventCounter::onEvent);

    struct Case {
        const char* window;
        double darken;
        int touchesBeneath;
    };
    // Began and Ended give 2 touches where they pass through; the modal popup lets 0 through.
    for (auto c : {Case{"menuWindow", 0.7, 2}, Case{"popupWindow", 0.8, 0}}) {
        // Made anew for each case and gone from the root at the end of the pass; otherwise the
        // second case would count more than 3 children.
        Window window;
        configure(window, c.window);
        window.show();
        // Lets the popup's show of 0.3 s finish, so that the darkening has reached its full
        // strength.
        frames(3);
        ASSERT_EQ(root.numChildren(), 3) << c.window;
        auto* darkening = dynamic_cast<Quad*>(root.getChildAt(1));
        ASSERT_NE(darkening, nullptr);
        EXPECT_DOUBLE_EQ(darkening->alpha(), c.darken);
        EXPECT_EQ(darkening->width(), 1136);
        EXPECT_EQ(darkening->color(), 0x000000u);
        lowerTouches.count = 0;
        // The windows here have no content, so at this point only the darkening can keep the touch
        // from the quad below.
        stage.handleTouch(platform::scene::TouchPhase::BEGAN, 5, 5);
        stage.handleTouch(platform::scene::TouchPhase::ENDED, 5, 5);
        EXPECT_EQ(lowerTouches.count, c.touchesBeneath) << c.window;
        window.hide();
        frames(3);
        ASSERT_EQ(root.numChildren(), 2) << "the darkening leaves with the hide";
        // The hidden window itself stays under the root, as hide was not asked to dispose it.
        EXPECT_EQ(root.getChildAt(1), &window);
    }
}

TEST_F(WindowTest, TheMusicOfAWindowPlaysWhileItShows) {
    Window menu, popup;
    configure(menu, "menuWindow");
    configure(popup, "popupWindow");
    menu.show();
    ASSERT_NE(AudioManager::instance().windowMusic(), nullptr);
    EXPECT_EQ(AudioManager::instance().windowMusic()->itemId(), menu.musicId());
    popup.show();
    EXPECT_EQ(AudioManager::instance().windowMusic()->itemId(), menu.musicId()) << "a window without music keeps it";
    // The popup is still showing but has no music of its own, so nothing is left to play.
    menu.hide();
    EXPECT_EQ(AudioManager::instance().windowMusic(), nullptr);
}

TEST_F(WindowTest, ComponentsGetTheirSoundActionAndTextByNameDownTheTree) {
    // Must come before configure, which creates the action from the class name in the XML.
    ostrane::ClassRegistry<ostrane::Action>::registerClass<PushAction>("com.example.actions.Push");
    ButtonsWindow window;
    // Both messages come while the components are wired; neither problem keeps the others from
    // being set up.
    testing::internal::CaptureStderr();
    configure(window, "buttonsWindow");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("window 'buttonsWindow' has no child 'ghostButton' under 'bottom'"), std::string::npos) << err;
    EXPECT_NE(err.find("'decoration' of window 'buttonsWindow' is no button or text field"), std::string::npos) << err;

    EXPECT_EQ(window.centerButton.label(), "Play");
    EXPECT_EQ(window.title.text(), "Tide Whistle");
    const int click = AudioManager::instance().getAudioItemId("click");
    EXPECT_EQ(window.centerButton.triggerSound(), click);
    auto* action = dynamic_cast<PushAction*>(window.centerButton.triggerAction());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->state, "GAME_STATE_SHOP");
    // The action gets the button itself, not the window or the container that holds it.
    EXPECT_EQ(action->bound, &window.centerButton);

    window.show();
    // The centre of the 200 by 60 button. Began and Ended together are one press, so the action
    // runs once.
    stage.handleTouch(platform::scene::TouchPhase::BEGAN, 100, 30);
    stage.handleTouch(platform::scene::TouchPhase::ENDED, 100, 30);
    EXPECT_EQ(action->runs, 1);
    // The click has a minInterval of 1000 and was started by the press just before, so playing it
    // again gives null. This shows that the press played the sound without having to listen for
    // it.
    EXPECT_EQ(AudioManager::instance().playSound(click), nullptr) << "the button's click has just started";
}
