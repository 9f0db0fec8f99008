#pragma once
#include <cstddef>
#include <string_view>

namespace tidewhistle {

// One bitmap built into the program: the bytes of a PNG file.
struct EmbeddedBitmap {
    const unsigned char* data;
    std::size_t size;
};

// The splash screen's bitmaps, which show before any library is loaded: "background", "logo", "legal",
// "progress_back" and "progress_fill". An unknown name gives {nullptr, 0}. The asset compiler writes the source
// from assets/splash/*.svg at build time.
EmbeddedBitmap splashBitmap(std::string_view name);

}   // namespace tidewhistle
