#pragma once
#include "assetc/AssetIndex.h"
#include "assetc/Diagnostics.h"

#include <filesystem>

namespace assetc {

// Checks texts/en.json, one flat object from text key to text, keys like "billing.t0001" (an area, a point, the
// letter t and four digits), and declares every key it holds.
class TextsCheck {
public:
    static void run(const std::filesystem::path& file, AssetIndex& index, Diagnostics& diagnostics);
};

} // namespace assetc
