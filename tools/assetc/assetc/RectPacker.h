#pragma once
#include "assetc/Image.h"

#include <optional>
#include <string>
#include <vector>

namespace assetc {

// Places rectangles on one page with stb_rect_pack, leaving `padding` free pixels around each. It tries page
// widths from 64 to the maximum and keeps the squarest layout; the page height is as tall as the layout needs.
class RectPacker {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    struct Layout {
        int width = 0;
        int height = 0;
        std::vector<Rect> placements;   // one per input size, in input order
    };

    // nullopt when the rectangles do not fit on a page of maxSide x maxSide.
    static std::optional<Layout> pack(const std::vector<Size>& sizes, int padding, int maxSide);

private:
    static std::optional<Layout> packAtWidth(const std::vector<Size>& sizes, int padding, int width, int maxSide);
};

} // namespace assetc
