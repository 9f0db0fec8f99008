/*
 * Loads asset libraries from real zip files in a temporary folder and looks their entries up by
 * name. The path is the same throughout: the config is read by init(), libraries are put in a
 * queue, the queue is started, frames are advanced until an event brings the queue's id, and then
 * entries are asked for. Faults are checked through captured stderr, so a capture has to open
 * before the call that reports. The manager is a singleton that is destroyed after each test.
 */
#include "ostrane/AssetManager.h"
#include "platform/runtime/Singletons.h"
#include "support/TemporaryDirectory.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <random>

using ostrane::AssetFolder;
using ostrane::AssetManager;
using platform::scene::Event;
using testsupport::TemporaryDirectory;

namespace {

// Bytes that deflate cannot shrink, so a zip holding them is about their size.
std::string noise(std::size_t size, unsigned seed = 1) {
    // A fixed seed gives the same bytes on each run, so zip sizes and the search for the content
    // inside a zip stay repeatable.
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// Each library sets up one situation. The zip of library_gone is not written, library_escape and
// the "secret" entry point outside the folder, atlas4 borrows the XML of atlas3, and atlas2 is
// listed three times because its pages share one name. library_data lists dat02, which no test
// puts in the zip, so that library loads with a reported gap.
constexpr const char* CONFIG = R"(<assets>
  <library name="library_data" url="libraries/library_data.zip">
    <customData name="dat01" file="data/dat01.amf"/>
    <customData name="dat02" file="data/dat02.amf"/>
    <xml name="calibri" file="fonts/calibri.xml"/>
    <audio name="jump" file="sounds/jump.wav"/>
  </library>
  <library name="library_big" url="libraries/library_big.zip">
    <customData name="blob" file="blob.bin"/>
  </library>
  <library name="library_broken" url="libraries/library_broken.zip">
    <customData name="lost" file="lost.bin"/>
  </library>
  <library name="library_gone" url="libraries/library_gone.zip"/>
  <library name="library_escape" url="../outside.zip"/>
  <library name="library_graphics_med" url="libraries/library_graphics_med.zip">
    <textureAtlas name="atlas3" file="atlas3.png" xml="atlas3.xml"/>
    <textureAtlas name="atlas4" file="atlas4.png" xml="atlas3.xml"/>
  </library>
  <library name="library_graphics_low" url="libraries/library_graphics_low.zip">
    <textureAtlas name="atlas2" file="atlases/atlas2.png" xml="atlases/atlas2.xml"/>
    <textureAtlas name="atlas2" file="atlases/atlas2.1.png" xml="atlases/atlas2.1.xml"/>
    <textureAtlas name="atlas2" file="atlases/atlas2.2.png" xml="atlases/atlas2.2.xml"/>
  </library>
  <library name="library_sneaky" url="libraries/library_sneaky.zip">
    <customData name="secret" file="../../secret.bin"/>
    <customData name="fine" file="fine.bin"/>
  </library>
</assets>)";

struct LoadedListener {
    // The event carries the id of the finished queue, so ids holds the queues in the order they
    // finished.
    void onLoaded(Event& event) { ids.push_back(*event.data<int>()); }
    std::vector<int> ids;
};

// PNG bytes of a transparent image of the given size, written by SDL_image.
std::string pngBytes(const TemporaryDirectory& folder, int width, int height) {
    // A new surface starts with zeroed pixels, which in RGBA32 means fully transparent.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The same file is overwritten by each call. That works for several images in one zip because
    // the bytes are read back before the call returns.
    const auto path = folder.path() / "made.png";
    IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    return *AssetFolder(folder.path()).readText("made.png");
}

class AssetManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // The config has to be on disk before init() reads it. The zips may be replaced later by a
        // test, as long as that happens before their queue is loaded.
        folder.write("cfg/assets.xml", CONFIG);
        folder.writeZip("libraries/library_data.zip", {{"data/dat01.amf", "\x0a\x0b\x01"},
                                                       {"fonts/calibri.xml", "<font><info face='c'/></font>"},
                                                       {"sounds/jump.wav", "RIFF"}});
        // One and a half times the bytes taken per frame, so loading this library has to run over
        // a frame boundary.
        folder.writeZip("libraries/library_big.zip", {{"blob.bin", noise(3 * AssetManager::BYTES_PER_FRAME / 2)}});
        // Starts with the signature of a zip entry but has no archive behind it, so a check of the
        // first bytes alone would let it through.
        folder.write("libraries/library_broken.zip", "PK\x03\x04 this is no zip at all");
        folder.writeZip("libraries/library_sneaky.zip", {{"fine.bin", "ok"}});
        // Refused names are reported while the config is read, so the text is kept here for the
        // test that checks them.
        testing::internal::CaptureStderr();
        initialised = assets.init(AssetFolder(folder.path()));
        configErrors = testing::internal::GetCapturedStderr();
        assets.addEventListener(AssetManager::EVENT_LIBRARIES_LOADED, &listener, &LoadedListener::onLoaded);
    }
    // Destroying the manager gives the next test a fresh one, with no libraries in memory and
    // queue ids starting at 0 again.
    void TearDown() override { platform::runtime::Singletons::destroyAll(); }

    // Runs frames until the queue reports, at most a few hundred; returns how many it took.
    int loadFully(int queue) {
        // Starting a queue twice is refused with a message, so this call changes nothing for a
        // queue the test has already started.
        assets.loadLibraryQueue(queue);
        int frames = 0;
        // The cap keeps a queue that does not report from hanging the test; 300 is then returned.
        // A queue that has reported before takes 0 frames.
        while (std::find(listener.ids.begin(), listener.ids.end(), queue) == listener.ids.end() && frames < 300) {
            assets.advanceFrame();
            ++frames;
        }
        return frames;
    }

    TemporaryDirectory folder;
    AssetManager& assets = AssetManager::instance();
    LoadedListener listener;
    bool initialised = false;
    std::string configErrors;
};

}   // namespace

TEST_F(AssetManagerTest, LoadsALibraryOnAFollowingFrameAndLooksEntriesUpByName) {
    ASSERT_TRUE(initialised);
    // Queueing only hands out an id; loading waits for loadLibraryQueue() and then for the next
    // frame.
    const int queue = assets.queueExternalLibraries({"library_data"});
    assets.loadLibraryQueue(queue);
    EXPECT_FALSE(assets.isLibraryLoaded("library_data")) << "nothing loads inside the call";
    EXPECT_EQ(assets.getLibraryQueueProgress(queue), 0);
    assets.advanceFrame();
    EXPECT_EQ(listener.ids, std::vector<int>{queue});
    EXPECT_EQ(assets.getLibraryQueueProgress(queue), 1);

    const auto data = assets.getCustomDataByName("dat01");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::vector<std::uint8_t>(data->begin(), data->end()), (std::vector<std::uint8_t>{0x0a, 0x0b, 0x01}));
    const pugi::xml_document* font = assets.getXmlByName("calibri");
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->child("font").child("info").attribute("face").value(), "c");
    // The entry is the four bytes "RIFF" and no playable sound, so the lookup serves audio as
    // plain bytes without decoding it.
    EXPECT_EQ(assets.getAudioByName("jump")->size(), 4u);

    assets.advanceFrame();
    EXPECT_EQ(listener.ids.size(), 1u) << "the event comes once per queue";
}

TEST_F(AssetManagerTest, ProgressRisesOverFramesUntilTheEvent) {
    const int queue = assets.queueExternalLibraries({"library_data", "library_big"});
    assets.loadLibraryQueue(queue);
    std::vector<double> progress;
    // The limit of 10 ends the loop if the event does not come; the size check below then fails.
    while (listener.ids.empty() && progress.size() < 10) {
        assets.advanceFrame();
        progress.push_back(assets.getLibraryQueueProgress(queue));
    }
    ASSERT_EQ(progress.size(), 2u) << "one and a half frames of bytes take two frames";
    // The small library hardly counts, so the first frame reads about 1 of 1.5 shares, or 0.67.
    // The bounds leave room for the zip overhead and the small library.
    EXPECT_GT(progress[0], 0.5);
    EXPECT_LT(progress[0], 0.8);
    EXPECT_EQ(progress[1], 1);
    EXPECT_EQ(assets.getCustomDataByName("blob")->size(), 3 * AssetManager::BYTES_PER_FRAME / 2);
    EXPECT_TRUE(assets.isLibraryComplete("library_big"));
}

TEST_F(AssetManagerTest, QueuesLoadInTurnAndALoadedLibraryIsNotReadAgain) {
    const int first = assets.queueExternalLibraries({"library_big"});
    const int second = assets.queueExternalLibraries({"library_big", "library_data"});
    const int third = assets.queueExternalLibraries({"library_data"});
    // The second queue is started first, so the expected order shows that queues run in the order
    // they were started and not by id.
    assets.loadLibraryQueue(second);
    assets.loadLibraryQueue(first);
    loadFully(first);
    EXPECT_EQ(listener.ids, (std::vector<int>{second, first}));
    // It still takes one frame, because the event is sent from advanceFrame() even when there is
    // nothing left to read.
    EXPECT_EQ(loadFully(third), 1) << "its library is in memory already";
}

TEST_F(AssetManagerTest, BadLibrariesAreReportedByNameAndTheQueueStillFinishes) {
    struct Case {
        const char* library;
        const char* message;
    };
    for (auto c : {Case{"library_broken", "library_broken.zip: not a readable zip archive"},
                   Case{"library_gone", "cannot read library 'library_gone'"},
                   Case{"library_nowhere", "cfg/assets.xml: no library 'library_nowhere'"}}) {
        // The capture opens before queueing, so a message is caught whether it comes from queueing
        // or from loading.
        testing::internal::CaptureStderr();
        const int queue = assets.queueExternalLibraries({c.library});
        // The bound is far below the cap of 300, so a bad library must let its queue finish at
        // once and not merely time out.
        EXPECT_LT(loadFully(queue), 3) << c.library;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_FALSE(assets.isLibraryLoaded(c.library));
        EXPECT_FALSE(assets.isLibraryComplete(c.library));
    }
}

TEST_F(AssetManagerTest, NamesThatLeaveTheAssetsFolderAreRefused) {
    EXPECT_NE(configErrors.find("cfg/assets.xml <library name=\"library_escape\">: the file '../outside.zip'"),
              std::string::npos)
        << configErrors;
    EXPECT_NE(configErrors.find("<library name=\"library_sneaky\"> <customData name=\"secret\">: the file "
                                "'../../secret.bin'"),
              std::string::npos)
        << configErrors;
    testing::internal::CaptureStderr();
    // A refused entry costs a library just that entry, so "fine" is still served, while a refused
    // library path leaves nothing to load.
    loadFully(assets.queueExternalLibraries({"library_sneaky", "library_escape"}));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(assets.isLibraryLoaded("library_sneaky"));
    EXPECT_FALSE(assets.isLibraryLoaded("library_escape"));
    EXPECT_TRUE(assets.getCustomDataByName("fine").has_value());
}

// A missing entry or malformed XML is found as the library loads; damaged data is found when the entry is first
// asked for, since entries are only checked (and inflated) then.
TEST_F(AssetManagerTest, MissingAndDamagedEntriesAreReportedAndTheRestIsServed) {
    const std::string content = noise(4000, 7);
    // Replaces the zip from SetUp(). dat02 is left out and the font XML is not closed, which gives
    // the two faults found at load time.
    folder.writeZip("libraries/library_data.zip",
                    {{"data/dat01.amf", content}, {"fonts/calibri.xml", "<font>"}, {"sounds/jump.wav", "RIFF"}});
    // Flip one byte of dat01's stored data: the checksum no longer matches.
    std::string zip = *AssetFolder(folder.path()).readText("libraries/library_data.zip");
    // The search takes 64 bytes from the middle of the noise, long enough not to match elsewhere
    // by chance. It depends on the zip keeping the noise unchanged; if it did not, the next line
    // would stop the test.
    const auto at = zip.find(content.substr(2000, 64));
    ASSERT_NE(at, std::string::npos);
    // XOR with a non-zero value is certain to change the byte, and the file keeps its length, so
    // the zip's offsets still hold.
    zip[at] = static_cast<char>(zip[at] ^ 0x5A);
    folder.write("libraries/library_data.zip", zip);

    testing::internal::CaptureStderr();
    loadFully(assets.queueExternalLibraries({"library_data"}));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no entry 'data/dat02.amf'"), std::string::npos) << err;
    EXPECT_NE(err.find("entry 'fonts/calibri.xml' is not valid XML"), std::string::npos) << err;
    EXPECT_NE(err.find("library 'library_data' is loaded without the entries above"), std::string::npos) << err;
    EXPECT_EQ(err.find("dat01"), std::string::npos) << "nothing of dat01 is read yet: " << err;
    // Loaded means the library's entries can be asked for; complete also requires that loading it
    // met no faulty entry. Code that needs the whole library has to ask for the second.
    EXPECT_TRUE(assets.isLibraryLoaded("library_data"));
    EXPECT_FALSE(assets.isLibraryComplete("library_data")) << "the game tells a library it cannot use this way";

    EXPECT_TRUE(assets.getAudioByName("jump").has_value());
    // The damage is reported on the first request only, while the failed lookup is reported on
    // both.
    for (int ask = 0; ask < 2; ++ask) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(assets.getCustomDataByName("dat01").has_value());
        err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("entry 'data/dat01.amf' is damaged") != std::string::npos, ask == 0) << "once: " << err;
        EXPECT_NE(err.find("no custom data 'dat01' in the loaded libraries"), std::string::npos) << err;
    }
}

TEST_F(AssetManagerTest, UnknownAndRepeatedQueueRequestsAreRefused) {
    // The first queue of a fresh manager gets id 0, which the message below expects.
    const int queue = assets.queueExternalLibraries({"library_data"});
    loadFully(queue);
    testing::internal::CaptureStderr();
    assets.loadLibraryQueue(queue);
    assets.loadLibraryQueue(99);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("queue 0 is already loading or loaded"), std::string::npos) << err;
    EXPECT_NE(err.find("queue 99 is unknown"), std::string::npos) << err;
    // One more frame shows that the refused calls did not put the queue back in line, as its event
    // would then come a second time.
    assets.advanceFrame();
    EXPECT_EQ(listener.ids.size(), 1u);
    EXPECT_EQ(assets.getLibraryQueueProgress(99), 0);
}

TEST_F(AssetManagerTest, TextureAtlasesComeAtTheAskedContentScaleAndAreKept) {
    // atlas4 has valid XML, shared with atlas3, but unreadable image bytes, so its failure below
    // comes from the picture alone.
    folder.writeZip("libraries/library_graphics_med.zip", {{"atlas3.png", pngBytes(folder, 64, 32)},
                                                           {"atlas3.xml", R"(<TextureAtlas imagePath="atlas3.png">
                         <SubTexture name="screen_button_1_up" x="0" y="0" width="40" height="20"/></TextureAtlas>)"},
                                                           {"atlas4.png", "not a png"}});
    loadFully(assets.queueExternalLibraries({"library_graphics_med"}));

    platform::scene::TextureAtlas* full = assets.getTextureAtlasByName("atlas3", false, false, 1);
    // The last argument is the content scale. Each scale gets its own atlas, and asking again at
    // scale 1 returns the same pointer as before.
    platform::scene::TextureAtlas* half = assets.getTextureAtlasByName("atlas3", false, false, 0.5);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(half, nullptr);
    EXPECT_NE(full, half);
    EXPECT_EQ(assets.getTextureAtlasByName("atlas3", false, false, 1), full);
    EXPECT_EQ(full->getTexture("screen_button_1_up")->width(), 40);
    // The size in points is pixels divided by scale: 40 / 0.5 = 80.
    EXPECT_EQ(half->getTexture("screen_button_1_up")->width(), 80) << "pixels at scale 0.5 are half points";

    // atlas4 is listed but its image cannot be decoded; atlas9 is in no library.
    for (const char* bad : {"atlas4", "atlas9"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(assets.getTextureAtlasByName(bad, false, false, 1), nullptr);
        EXPECT_EQ(assets.getTextureAtlasByName(bad, false, false, 1), nullptr);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(bad), std::string::npos) << err;
        // The first newline is also the last character, so the two requests left exactly one line.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "reported once: " << err;
    }
}

// Every page of an atlas is one entry of the atlas's name; the lookups by name and by prefix see no pages, a
// missing page only loses its own textures.
TEST_F(AssetManagerTest, AnAtlasOfSeveralPagesIsOneAtlas) {
    // The config lists three pages but the zip holds two; the absent atlas2.2 gives the message
    // checked below and leaves a count of 2.
    folder.writeZip("libraries/library_graphics_low.zip",
                    {{"atlases/atlas2.png", pngBytes(folder, 64, 32)},
                     {"atlases/atlas2.xml", R"(<TextureAtlas imagePath="atlas2.png">
                         <SubTexture name="coin_1" x="0" y="0" width="20" height="20"/></TextureAtlas>)"},
                     {"atlases/atlas2.1.png", pngBytes(folder, 32, 32)},
                     {"atlases/atlas2.1.xml", R"(<TextureAtlas imagePath="atlas2.1.png">
                         <SubTexture name="coin_2" x="0" y="0" width="30" height="30"/></TextureAtlas>)"}});
    testing::internal::CaptureStderr();
    loadFully(assets.queueExternalLibraries({"library_graphics_low"}));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("atlases/atlas2.2.png"), std::string::npos) << err;

    platform::scene::TextureAtlas* atlas = assets.getTextureAtlasByName("atlas2", false, false, 0.5);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->pageCount(), 2u);
    EXPECT_EQ(atlas->getNames("coin_"), (std::vector<std::string>{"coin_1", "coin_2"}));
    // Different roots show that the two textures are cut from separate page images, though one
    // atlas serves both.
    EXPECT_NE(atlas->getTexture("coin_1")->root(), atlas->getTexture("coin_2")->root());
    // The scale applies to later pages too: 30 / 0.5 = 60.
    EXPECT_EQ(atlas->getTexture("coin_2")->width(), 60) << "pixels at scale 0.5 are half points";
}

TEST_F(AssetManagerTest, AnAtlasAskedByNameAloneComesAtTheApplicationsContentScale) {
    folder.writeZip("libraries/library_graphics_med.zip",
                    {{"atlas3.png", pngBytes(folder, 64, 32)}, {"atlas3.xml", R"(<TextureAtlas imagePath="atlas3.png">
                         <SubTexture name="screen_button_1_up" x="0" y="0" width="40" height="20"/></TextureAtlas>)"}});
    // This zip has no atlas4.png, so loading reports it; the capture keeps that expected message
    // out of the test output.
    testing::internal::CaptureStderr();
    loadFully(assets.queueExternalLibraries({"library_graphics_med"}));
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(assets.contentScaleFactor(), 1);
    EXPECT_EQ(assets.getTextureAtlasByName("atlas3"), assets.getTextureAtlasByName("atlas3", false, false, 1));
    // The new scale affects later lookups by name alone. The atlas already made at scale 1 is kept
    // beside the new one, and a lookup naming 0.5 shares that new one.
    assets.setContentScaleFactor(0.5);
    platform::scene::TextureAtlas* half = assets.getTextureAtlasByName("atlas3");
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half, assets.getTextureAtlasByName("atlas3", false, false, 0.5));
    EXPECT_EQ(half->getTexture("screen_button_1_up")->width(), 80);
}
