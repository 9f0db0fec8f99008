#pragma once
#include "assetc/DataManifest.h"
#include "assetc/SourceTree.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetc {

// Builds library_data.zip: every data/datNN.json encoded as one AMF3 value (the JSON as it stands: keys, list
// wrapping, integer flags), then the manifest over all of them, enciphered with the build key.
class DataLibraryWriter {
public:
    static std::vector<DataManifest::Entry> compileEntries(const SourceTree& tree);
    // `key` is the C_KEY setting, already checked for its form.
    static void write(const SourceTree& tree, const std::string& key, const std::filesystem::path& zip);
};

}   // namespace assetc
