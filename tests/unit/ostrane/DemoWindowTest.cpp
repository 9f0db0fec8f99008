#include "WavFixture.h"
#include "ostrane/AssetManager.h"
#include "ostrane/AudioManager.h"
#include "ostrane/ClassRegistry.h"
#include "ostrane/ExtButton.h"
#include "ostrane/Ostrane.h"
#include "ostrane/Window.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Singletons.h"
#include "platform/scene/Stage.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using ostrane::Ostrane;
using ostrane::Window;
using platform::scene::Event;

namespace {

constexpr const char* ASSETS = R"(<assets>
  <library name="library_audio" url="libraries/library_audio.zip">
    <audio name="menu_music_a" file="menu.wav"/>
    <audio name="click" file="click.wav"/>
  </library>
</assets>)";

constexpr const char* WINDOWS = R"(<windows>
  <demoWindow x="0" y="0" modal="true" darken="0.5" music="menu_music_a">
    <showAnimation duration="0.2" fadeIn="true" scaleFrom="0.8" rotateFrom="0" slideFromX="0" slideFromY="0"/>
    <hideAnimation duration="0.2" fadeOut="true" scaleTo="1" rotateTo="0" slideToX="0" slideToY="0"/>
    <components>
      <playButton triggerSound="click" text="demo.t0001">
        <triggerAction action="com.example.demo.CountTaps" data="{}"/>
      </playButton>
    </components>
  </demoWindow>
</windows>)";

// What the demo saw, kept outside the singletons that the run tears down.
struct DemoRecord {
    std::vector<std::string> windowEvents;
    std::vector<int> eventFrames;
    int taps = 0;
    bool musicPlayed = false;
    bool silent = true;
};
DemoRecord record;

class CountTaps : public ostrane::Action {
public:
    void doAction() override { ++record.taps; }
};

// A window with one button in the middle of the stage.
class DemoWindow : public Window {
public:
    DemoWindow() {
        button.setName("playButton");
        button.setSize(200, 80);
        button.setPosition(468, 280);
        addChild(&button);
    }
    ostrane::ExtButton button;
};

// The scene root: loads the audio library, then configures and shows the demo window.
class DemoRoot : public platform::scene::Sprite {
public:
    DemoRoot() {
        auto& assets = ostrane::AssetManager::instance();
        assets.addEventListener(ostrane::AssetManager::EVENT_LIBRARIES_LOADED, this, &DemoRoot::onLoaded);
        assets.loadLibraryQueue(assets.queueExternalLibraries({"library_audio"}));
    }
    ~DemoRoot() override {
        ostrane::AssetManager::instance().removeEventListener(ostrane::AssetManager::EVENT_LIBRARIES_LOADED, this,
                                                              &DemoRoot::onLoaded);
    }
    void onLoaded(Event&) {
        _window.setName("demoWindow");
        _window.initFromXml();
        for (auto type : {Window::EVENT_SHOW_STARTED, Window::EVENT_SHOW_FINISHED})
            _window.addEventListener(type, this, &DemoRoot::onWindowEvent);
        addChild(&_window);
        _window.show();
        const ostrane::AudioInstance* music = ostrane::AudioManager::instance().windowMusic();
        record.musicPlayed = music != nullptr && music->playing();
        record.silent = ostrane::AudioManager::instance().silent();
    }
    void onWindowEvent(Event& event) {
        record.windowEvents.emplace_back(event.type());
        record.eventFrames.push_back(platform::runtime::Runtime::instance().frame());
    }

private:
    DemoWindow _window;
};

// The application root: forwards the device to the framework and starts the demo once it is initialised.
class DemoApp : public platform::runtime::ApplicationListener {
public:
    DemoApp() { Ostrane::instance().addEventListener(Ostrane::EVENT_INITIALIZED, this, &DemoApp::onInitialized); }
    void onInitialized(Event&) { Ostrane::instance().start("com.example.demo.DemoRoot"); }

    void onFrame(double elapsed) override { Ostrane::instance().onFrame(elapsed); }
    void onRender(SDL_Renderer* renderer) override { Ostrane::instance().onRender(renderer); }
    void onTouch(platform::runtime::TouchPhase phase, float x, float y) override {
        Ostrane::instance().onTouch(phase, x, y);
    }
    void onResize(int width, int height) override { Ostrane::instance().onResize(width, height); }
    std::optional<SDL_FPoint> locateTouchable(std::string_view name) override {
        return Ostrane::instance().locateTouchable(name);
    }
    void onQuit() override { Ostrane::instance().onQuit(); }
};

// Runs the demo for 40 frames with a tap on the button at frame 30; returns the exit status.
int runDemo(bool headless) {
    testsupport::TemporaryDirectory folder;
    folder.write("cfg/assets.xml", ASSETS);
    folder.write("cfg/audio.xml", R"(<audio><music name="menu_music_a" loop="true"/><sound name="click"/></audio>)");
    folder.write("cfg/windows.xml", WINDOWS);
    folder.write("texts/en.json", R"({"demo.t0001": "Play"})");
    folder.writeZip("libraries/library_audio.zip", {{"menu.wav", ostrane::test::wavBytes(22050, 1, 16, 44100)},
                                                    {"click.wav", ostrane::test::wavBytes(22050, 1, 16, 4410)}});
    folder.write("input.txt", "30 tap-name playButton\n");
    ostrane::ClassRegistry<platform::scene::DisplayObject>::registerClass<DemoRoot>("com.example.demo.DemoRoot");
    ostrane::ClassRegistry<ostrane::Action>::registerClass<CountTaps>("com.example.demo.CountTaps");

    platform::runtime::RuntimeOptions options;
    options.headless = headless;
    options.frames = 40;
    options.assetsDir = folder.path();
    options.dataDir = folder.path() / "data";
    options.inputFile = folder.path() / "input.txt";
    record = {};
    auto& runtime = platform::runtime::Runtime::instance();
    int status = -1;
    if (runtime.init(options)) {
        DemoApp app;
        Ostrane::instance().init(runtime, "en");
        status = runtime.run(app);
    }
    platform::runtime::Singletons::destroyAll();
    return status;
}

// Headless frames are 1/60 s of the virtual clock each, so the animation spans a known count of them;
// windowed frames last what the machine takes, so the animation only spans more than one.
void expectTheDemoRan(int status, bool headless) {
    EXPECT_EQ(status, 0);
    ASSERT_EQ(record.windowEvents, (std::vector<std::string>{"EVENT_SHOW_STARTED", "EVENT_SHOW_FINISHED"}));
    const int animationFrames = record.eventFrames[1] - record.eventFrames[0];
    if (headless) {
        EXPECT_EQ(animationFrames, 12) << "0.2 s of animation at 60 frames a second";
    } else {
        EXPECT_GT(animationFrames, 1);
    }
    EXPECT_TRUE(record.musicPlayed);
    EXPECT_EQ(record.silent, headless) << "headless runs are silent; windowed ones play on the mixer";
    EXPECT_EQ(record.taps, 1);
}

}   // namespace

TEST(DemoWindow, ShowsAnimatesPlaysItsMusicAndRunsItsButtonsActionHeadless) {
    expectTheDemoRan(runDemo(true), true);
}

// On SDL's offscreen video (software pixels, so no GL driver is loaded) and dummy audio drivers, so that the
// windowed path, mixer included, runs without a display or a sound card.
TEST(DemoWindow, ShowsAnimatesPlaysItsMusicAndRunsItsButtonsActionWindowed) {
    const char* drivers[][2] = {{"SDL_VIDEODRIVER", "offscreen"},
                                {"SDL_RENDER_DRIVER", "software"},
                                {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
                                {"SDL_AUDIODRIVER", "dummy"}};
    for (const auto& [name, value] : drivers) setenv(name, value, 1);
    const int status = runDemo(false);
    for (const auto& [name, value] : drivers) unsetenv(name);
    expectTheDemoRan(status, false);
}
