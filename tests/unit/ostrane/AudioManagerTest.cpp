/*
 * Runs the audio manager against generated WAV files and a clock that the tests step by hand,
 * checking how plays start, overlap, end and are refused. The fixture writes two configs and a zip
 * of sounds to a temporary folder, initialises the asset and audio managers on it, and loads the
 * library in one asset frame. A test then looks items up by name, starts plays by id and steps
 * time in frames of 0.1 s, so the frame in which a play ends follows from the length of its sound.
 * Both managers are singletons, so they are destroyed after each test.
 */
#include "ostrane/AudioManager.h"
#include "WavFixture.h"
#include "ostrane/AssetManager.h"
#include "platform/runtime/Singletons.h"
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/Tween.h"
#include "support/EventCounter.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using ostrane::AssetFolder;
using ostrane::AssetManager;
using ostrane::AudioInstance;
using ostrane::AudioManager;
using ostrane::test::wavBytes;
using testsupport::EventCounter;
using testsupport::TemporaryDirectory;

namespace {

// Two names point at broken.wav, so the same bad bytes are met once when the library loads and
// once at the first play of a dynamic item. The names have to match those in AUDIO.
constexpr const char* ASSETS = R"(<assets>
  <library name="library_audio" url="libraries/library_audio.zip">
    <audio name="jump" file="jump.wav"/>
    <audio name="wind" file="wind.wav"/>
    <audio name="coin" file="coin.wav"/>
    <audio name="menu_music_a" file="menu.wav"/>
    <audio name="gameplay_music_a" file="gameplay.wav"/>
    <audio name="broken" file="broken.wav"/>
    <audio name="broken_dynamic" file="broken.wav"/>
  </library>
</assets>)";

// jump has no minimum interval, so its plays can pile up within one frame. coin lasts 1 s but may
// start again after 500 ms, so two of them can overlap. wind loops and never completes by itself.
constexpr const char* AUDIO = R"(<audio>
  <sound name="jump" volFactor="0.8" loop="false" dynamic="false" minInterval="0" cachedInstances="1"/>
  <sound name="wind" loop="true"/>
  <sound name="coin" minInterval="500" cachedInstances="2"/>
  <sound name="broken"/>
  <sound name="broken_dynamic" dynamic="true"/>
  <music name="menu_music_a" loop="true"/>
  <music name="gameplay_music_a" loop="true"/>
</audio>)";

// 0.25 s is no multiple of this step, so a short sound ends inside a frame, the third, and not on
// the edge of one.
constexpr double FRAME = 0.1;

class AudioManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // 2000 samples at 8000 a second make 0.25 s; the 8000 samples of coin make 1 s.
        const std::string quarterSecond = wavBytes(8000, 1, 8, 2000);
        folder.write("cfg/assets.xml", ASSETS);
        folder.write("cfg/audio.xml", AUDIO);
        folder.writeZip("libraries/library_audio.zip", {{"jump.wav", quarterSecond},
                                                        {"wind.wav", quarterSecond},
                                                        {"coin.wav", wavBytes(8000, 1, 8, 8000)},
                                                        {"menu.wav", quarterSecond},
                                                        {"gameplay.wav", quarterSecond},
                                                        {"broken.wav", "RIFFnope"}});
        AssetManager& assets = AssetManager::instance();
        ASSERT_TRUE(assets.init(AssetFolder(folder.path())));
        ASSERT_TRUE(audio.init(AssetFolder(folder.path()), true));
        assets.loadLibraryQueue(assets.queueExternalLibraries({"library_audio"}));
        // The capture spans the asset frame because the queued library is loaded there and its
        // non-dynamic sounds are decoded. The text is kept for the test of broken sounds, as the
        // loading is over before a test body starts.
        testing::internal::CaptureStderr();
        assets.advanceFrame();
        loadErrors = testing::internal::GetCapturedStderr();
    }
    void TearDown() override { platform::runtime::Singletons::destroyAll(); }

    // Steps the audio manager alone, by count * 0.1 s. The asset manager needs no more frames once
    // SetUp has loaded the library.
    void frames(int count) {
        for (int i = 0; i < count; ++i) audio.advanceFrame(FRAME);
    }
    // An unknown name gives -1, which playSound answers with a null handle.
    int id(const char* name) const { return audio.getAudioItemId(name); }

    TemporaryDirectory folder;
    // Bound anew for each test, since gtest builds a fresh fixture every time. It must not be used
    // after TearDown, which destroys the object it refers to.
    AudioManager& audio = AudioManager::instance();
    std::string loadErrors;
    EventCounter counter;
};

}   // namespace

TEST_F(AudioManagerTest, ASilentPlayLastsAsLongAsItsWavAndCompletesOnce) {
    ASSERT_TRUE(audio.silent());
    const auto jump = audio.playSound(id("jump"));
    ASSERT_NE(jump, nullptr);
    jump->addEventListener(AudioInstance::EVENT_PLAYBACK_COMPLETE, &counter, &EventCounter::onEvent);
    frames(2);
    EXPECT_TRUE(jump->playing());
    EXPECT_EQ(counter.count, 0);
    frames(1);
    EXPECT_FALSE(jump->playing());
    EXPECT_EQ(counter.count, 1) << "0.25 s end within the third frame of 0.1 s";
    // Further frames would show a completion sent again for a play that has already ended.
    frames(5);
    EXPECT_EQ(counter.count, 1);
}

TEST_F(AudioManagerTest, StoppedPausedAndLoopingPlaysDoNotComplete) {
    const auto jump = audio.playSound(id("jump"));
    jump->addEventListener(AudioInstance::EVENT_PLAYBACK_COMPLETE, &counter, &EventCounter::onEvent);
    jump->pause();
    // Ten frames are 1 s, four times the length of jump, so a play that still counted time would
    // have ended.
    frames(10);
    EXPECT_TRUE(jump->playing()) << "a paused play holds";
    jump->resume();
    audio.pause();
    frames(10);
    EXPECT_TRUE(jump->playing()) << "the application's pause holds every play";
    audio.resume();
    // No frame has passed while jump was free to run, so it is stopped with its whole 0.25 s left,
    // and the ten frames below would have completed it.
    jump->stop();
    frames(10);
    EXPECT_EQ(counter.count, 0) << "stop sends no completion";

    const auto wind = audio.playSound(id("wind"));
    wind->addEventListener(AudioInstance::EVENT_PLAYBACK_COMPLETE, &counter, &EventCounter::onEvent);
    // 5 s are twenty passes of the 0.25 s sound, and no end of a pass counts as a completion.
    frames(50);
    EXPECT_TRUE(wind->playing());
    EXPECT_EQ(counter.count, 0);
}

TEST_F(AudioManagerTest, ExtraLoopsPlayTheSoundThatManyTimesMore) {
    // The last argument adds passes to the first one: 1 + 2 passes of 0.25 s make 0.75 s, which
    // seven frames (0.7 s) do not reach and eight (0.8 s) do.
    const auto jump = audio.playSound(id("jump"), 1, 0, 2);
    jump->addEventListener(AudioInstance::EVENT_PLAYBACK_COMPLETE, &counter, &EventCounter::onEvent);
    frames(7);
    EXPECT_EQ(counter.count, 0);
    frames(1);
    EXPECT_EQ(counter.count, 1) << "three passes of 0.25 s end within the eighth frame";
}

TEST_F(AudioManagerTest, OverlappingPlaysAllSoundUpToTheChannelBudget) {
    std::vector<std::shared_ptr<AudioInstance>> plays;
    for (int i = 0; i < 4; ++i) plays.push_back(audio.playSound(id("jump")));
    for (const auto& play : plays) {
        ASSERT_NE(play, nullptr) << "a jump made ready once still overlaps itself";
        EXPECT_TRUE(play->playing());
    }
    EXPECT_NE(plays[0], plays[3]);
    // The address of plays merely serves as the window's key. The music takes a channel that plays
    // does not list, which is why the loop below stops at CHANNELS - 1.
    audio.playWindowMusic(&plays, id("menu_music_a"));
    while (static_cast<int>(plays.size()) < ostrane::Mixer::CHANNELS - 1) plays.push_back(audio.playSound(id("wind")));
    EXPECT_EQ(audio.playSound(id("jump")), nullptr) << "the music holds the last channel";
    // 0.3 s end the four jumps of 0.25 s, while the music and the winds loop on and keep their
    // channels.
    frames(3);
    EXPECT_FALSE(plays[0]->playing());
    EXPECT_NE(audio.playSound(id("jump")), nullptr) << "the ended jumps gave their channels back";
}

TEST_F(AudioManagerTest, PlaysAreRefusedWithinTheIntervalAndWhileSwitchedOff) {
    const auto first = audio.playSound(id("coin"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(audio.playSound(id("coin")), nullptr) << "within minInterval";
    // Five frames make exactly the 500 ms of minInterval, so reaching the interval is enough. The
    // first coin is then halfway through its 1 s.
    frames(5);
    const auto second = audio.playSound(id("coin"));
    ASSERT_NE(second, nullptr) << "the interval has passed";
    EXPECT_TRUE(first->playing()) << "two coins sound at once";

    // Checks that an item is refused while a switch is off and plays once it is on again. The
    // parameters are generic because each lambda passed in has a type of its own. A failed ASSERT
    // leaves only this lambda, so the remaining switches are still checked.
    auto checkSwitch = [&](auto off, auto on, const char* item) {
        off();
        EXPECT_EQ(audio.playSound(id(item)), nullptr) << item;
        on();
        const auto played = audio.playSound(id(item));
        ASSERT_NE(played, nullptr) << item;
        played->stop();
    };
    checkSwitch([&] { audio.disableSound(); }, [&] { audio.enableSound(); }, "wind");
    checkSwitch([&] { audio.disableAudio(); }, [&] { audio.enableAudio(); }, "wind");
    checkSwitch([&] { audio.disableMusic(); }, [&] { audio.enableMusic(); }, "menu_music_a");
}

// A fade and a listener left on an ended play, its handle kept or dropped, never reach a later play of the item.
TEST_F(AudioManagerTest, WhatIsSetOnAPlayConcernsThatPlayAlone) {
    platform::scene::AnimationScheduler scheduler;
    platform::scene::Tween fade(nullptr, 1);
    // The handle is kept to the end of the test: the fade is given a bare pointer to the play, and
    // a live object cannot share its address with a later play, which the comparison below relies
    // on.
    auto first = audio.playSound(id("jump"));
    fade.animate(first.get(), &AudioInstance::volume, &AudioInstance::setVolume, 0);
    scheduler.add(&fade);
    first->addEventListener(AudioInstance::EVENT_PLAYBACK_COMPLETE, &counter, &EventCounter::onEvent);
    EventCounter dropped;
    // The handle is gone after this statement, yet the play goes on and its listener is still
    // called once.
    audio.playSound(id("jump"))
        ->addEventListener(AudioInstance::EVENT_PLAYBACK_COMPLETE, &dropped, &EventCounter::onEvent);
    frames(3);
    ASSERT_EQ(counter.count, 1);
    ASSERT_EQ(dropped.count, 1);

    std::vector<std::shared_ptr<AudioInstance>> later;
    // Three new plays at once, more than the two that have ended, so an object reused for any of
    // them would show up in the checks below.
    for (int i = 0; i < 3; ++i) later.push_back(audio.playSound(id("jump")));
    // The fade moves for the first time here, after its own play has ended and the later ones have
    // begun. A play sharing state with the first would have its volume lowered too.
    scheduler.advanceTime(0.5);
    for (const auto& play : later) {
        ASSERT_NE(play, nullptr);
        EXPECT_NE(play, first);
        EXPECT_EQ(play->volume(), 1) << "the fade of the ended play stays with it";
    }
    EXPECT_LT(first->volume(), 1);
    frames(3);
    EXPECT_EQ(counter.count, 1) << "the listener of the first play hears no later one";
    EXPECT_EQ(dropped.count, 1) << "nor does one whose play's handle was dropped";
}

TEST_F(AudioManagerTest, TheLatestWindowOnScreenIsHeard) {
    const int menu = id("menu_music_a"), gameplay = id("gameplay_music_a");
    // Windows are told apart by address alone, so three local ints can stand for them; their
    // values play no part.
    int mainMenu = 0, settings = 0, game = 0;
    audio.playWindowMusic(&mainMenu, menu);
    const AudioInstance* menuMusic = audio.windowMusic();
    ASSERT_NE(menuMusic, nullptr);
    EXPECT_EQ(menuMusic->itemId(), menu);

    audio.stopWindowMusic(&settings);   // a window without music comes and goes: nothing changes
    EXPECT_EQ(audio.windowMusic(), menuMusic);
    EXPECT_TRUE(menuMusic->playing());

    audio.playWindowMusic(&game, gameplay);
    EXPECT_EQ(audio.windowMusic()->itemId(), gameplay);
    EXPECT_FALSE(menuMusic->playing());
    // Removing the top window uncovers the one below, whose music was stopped but whose entry was
    // kept.
    audio.stopWindowMusic(&game);
    EXPECT_EQ(audio.windowMusic()->itemId(), menu) << "the window beneath is heard again";

    // Switching music off silences it without forgetting the window, so enableMusic brings the
    // menu's music back with no new playWindowMusic call.
    audio.disableMusic();
    EXPECT_EQ(audio.windowMusic(), nullptr);
    audio.enableMusic();
    ASSERT_NE(audio.windowMusic(), nullptr);
    EXPECT_EQ(audio.windowMusic()->itemId(), menu);
    audio.stopWindowMusic(&mainMenu);
    EXPECT_EQ(audio.windowMusic(), nullptr);
}

TEST_F(AudioManagerTest, BrokenSoundsAreReportedWhenDecodedAndNeverPlay) {
    EXPECT_NE(loadErrors.find("sound 'broken': not a WAVE file"), std::string::npos) << loadErrors;
    EXPECT_EQ(loadErrors.find("broken_dynamic"), std::string::npos) << "dynamic items wait for their first play";
    testing::internal::CaptureStderr();
    EXPECT_EQ(audio.playSound(id("broken_dynamic")), nullptr);
    // The second attempt must fail without another message: a failed decoding is remembered.
    EXPECT_EQ(audio.playSound(id("broken_dynamic")), nullptr);
    EXPECT_EQ(audio.playSound(id("broken")), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("sound 'broken_dynamic': not a WAVE file"), std::string::npos) << err;
    // find and rfind give the same position only if the name occurs once in the output.
    EXPECT_EQ(err.find("broken_dynamic"), err.rfind("broken_dynamic")) << "reported once: " << err;
}

TEST_F(AudioManagerTest, UnknownItemsAreReportedAndPlayNothing) {
    testing::internal::CaptureStderr();
    const int unknown = audio.getAudioItemId("kazoo");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cfg/audio.xml: no item 'kazoo'"), std::string::npos);
    EXPECT_EQ(unknown, -1);
    EXPECT_EQ(audio.playSound(unknown), nullptr);
}

TEST(AudioManagerConfig, BadItemsAreReportedByElementAndAttribute) {
    TemporaryDirectory folder;
    // One item carries three bad attributes, followed by a nameless sound, a repeated name and a
    // negative interval, so a single init has to get past each error to report the next.
    folder.write("cfg/audio.xml", R"(<audio><sound name="a" volFactor="2" cachedInstances="0" loop="yes"/>
        <sound volFactor="1"/><sound name="a"/><music name="m" minInterval="-5"/></audio>)");
    testing::internal::CaptureStderr();
    // Bad items do not make init fail, and no asset manager is needed to read the config.
    EXPECT_TRUE(AudioManager::instance().init(AssetFolder(folder.path()), true));
    const std::string err = testing::internal::GetCapturedStderr();
    for (const char* message :
         {"<sound name=\"a\">: volFactor: found a text, expected a number from 0 to 1",
          "<sound name=\"a\">: cachedInstances: found a text, expected a whole number from 1 to 32",
          "<sound name=\"a\">: loop: found a text, expected a flag",
          "<music name=\"m\">: minInterval: found a text, expected a number from 0 to", "a sound without a name",
          "name used before ('a')"})
        EXPECT_NE(err.find(message), std::string::npos) << message << "\n" << err;
    // m keeps its place in spite of its bad minInterval: the attribute is reported, the item is
    // not dropped.
    EXPECT_NE(AudioManager::instance().getAudioItemId("m"), -1);

    TemporaryDirectory empty;
    testing::internal::CaptureStderr();
    // A missing audio.xml, unlike a bad item in it, makes init return false.
    EXPECT_FALSE(AudioManager::instance().init(AssetFolder(empty.path()), true));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("audio.xml"), std::string::npos);
    platform::runtime::Singletons::destroyAll();
}
