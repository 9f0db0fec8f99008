#pragma once
#include "assetc/AssetIndex.h"
#include "assetc/Diagnostics.h"

#include <pugixml.hpp>

#include <filesystem>
#include <string>

namespace assetc {

// Checks cfg/audio.xml: <audio> holds <sound> and <music> items, each with name, volFactor (0 to 1), loop and
// dynamic ("true" or "false"), minInterval (ms, 0 or more) and cachedInstances (1 or more). An item's name is the
// name of its entry in library_audio, so each needs a sound recipe of that name.
class AudioConfigCheck {
public:
    static void run(const std::filesystem::path& file, AssetIndex& index, Diagnostics& diagnostics);

private:
    static std::string itemKey(const pugi::xml_node& item, const char* attribute);   // sound "name"@attribute
    static void checkItem(const pugi::xml_node& item, const std::string& file, Diagnostics& diagnostics);
};

}   // namespace assetc
