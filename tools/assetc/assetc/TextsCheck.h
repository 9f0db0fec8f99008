#pragma once
#include "assetc/AssetIndex.h"
#include "assetc/Diagnostics.h"

#include <filesystem>
#include <map>
#include <string>

namespace assetc {

// Checks texts/en.json, one flat object from text key to text, keys like "billing.t0001" (an area, a point, the
// letter t and four digits), and declares every key it holds.
class TextsCheck {
public:
    using Texts = std::map<std::string, std::string>;   // key to text

    // The texts read, for the checks that look into them.
    static Texts run(const std::filesystem::path& file, AssetIndex& index, Diagnostics& diagnostics);
};

}   // namespace assetc
