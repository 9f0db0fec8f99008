#pragma once
#include "assetc/Image.h"

#include <optional>
#include <string>
#include <vector>

namespace assetc {

// Places rectangles on pages with stb_rect_pack, leaving `padding` free pixels around each. For one page it tries
// widths from 64 to the maximum and keeps the squarest layout; the page height is as tall as the layout needs.
// What does not fit on one page goes on as many as it takes, each filled as far as it goes before the next.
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

    struct Page {
        std::vector<std::size_t> members;   // indices of the input sizes on this page
        Layout layout;                      // placements in the order of members
    };

    // Whether the rectangle with its padding fits an empty page of maxSide x maxSide.
    static bool fitsAPage(const Size& size, int padding, int maxSide);
    // nullopt when the rectangles do not fit on a page of maxSide x maxSide.
    static std::optional<Layout> pack(const std::vector<Size>& sizes, int padding, int maxSide);
    // Every rectangle on one of the pages, each page at most maxSide x maxSide; nullopt when one rectangle is too
    // large for any page.
    static std::optional<std::vector<Page>> packPages(const std::vector<Size>& sizes, int padding, int maxSide);

private:
    // Given `placed`, the rectangles that fit are placed, flagged there, and the others left out.
    static std::optional<Layout> packAtWidth(const std::vector<Size>& sizes, int padding, int width, int maxSide,
                                             std::vector<bool>* placed = nullptr);
};

}   // namespace assetc
