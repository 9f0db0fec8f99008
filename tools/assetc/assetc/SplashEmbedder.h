#pragma once
#include "assetc/SourceTree.h"

#include <filesystem>
#include <string>

namespace assetc {

// Turns the splash art (splash/*.svg) into a C++ source that holds each bitmap's PNG bytes, so that the start-up
// screen can show them before any library is loaded. The source implements splashBitmap() of SplashBitmaps.h.
class SplashEmbedder {
public:
    static std::string source(const SourceTree& tree);
};

}   // namespace assetc
