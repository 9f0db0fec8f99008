#pragma once
#include "support/TemporaryDirectory.h"
#include "unit/ostrane/WavFixture.h"

#include "ostrane/AssetFolder.h"
#include "ostrane/AssetManager.h"
#include "ostrane/AudioManager.h"

#include <string>
#include <vector>

// One sound item of the test's own audio library: its name and whether it loops.
struct SilentSound {
    std::string name;
    bool loop = false;
};

// Writes the items, a quarter of a second each, with their library and cfg/audio.xml into the folder and loads them
// into the framework's audio, played silent. False when the assets or the audio do not start.
inline bool loadSilentSounds(testsupport::TemporaryDirectory& folder, const std::vector<SilentSound>& sounds) {
    std::string library = R"(<assets><library name="library_audio" url="audio.zip">)";
    std::string items = "<audio>";
    std::vector<std::pair<std::string, std::string>> files;
    const std::string quarterSecond = ostrane::test::wavBytes(8000, 1, 8, 2000);
    for (const SilentSound& sound : sounds) {
        library += R"(<audio name=")" + sound.name + R"(" file=")" + sound.name + R"(.wav"/>)";
        items += R"(<sound name=")" + sound.name + R"(" loop=")" + (sound.loop ? "true" : "false") + R"("/>)";
        files.emplace_back(sound.name + ".wav", quarterSecond);
    }
    folder.write("cfg/assets.xml", library + "</library></assets>");
    folder.write("cfg/audio.xml", items + "</audio>");
    folder.writeZip("audio.zip", files);
    ostrane::AssetManager& assets = ostrane::AssetManager::instance();
    if (!assets.init(ostrane::AssetFolder(folder.path()))) return false;
    if (!ostrane::AudioManager::instance().init(ostrane::AssetFolder(folder.path()), true)) return false;
    assets.loadLibraryQueue(assets.queueExternalLibraries({"library_audio"}));
    assets.advanceFrame();
    return true;
}
