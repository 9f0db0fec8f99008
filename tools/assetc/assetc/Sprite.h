#pragma once
#include "assetc/Image.h"

#include <string>

namespace assetc {

// One named texture on its way into an atlas: its (possibly trimmed) pixels and where they sat in the full frame.
struct Sprite {
    std::string name;
    Image image;
    Rect frame;   // x, y: where the image's top-left lies in the frame; width, height: the frame's full size

    static Sprite trimmed(std::string name, const Image& full);
    static Sprite untrimmed(std::string name, Image full);
};

}   // namespace assetc
