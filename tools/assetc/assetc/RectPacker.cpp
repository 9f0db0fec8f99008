#include "assetc/RectPacker.h"

#include <stb_rect_pack.h>

#include <algorithm>

namespace assetc {

std::optional<RectPacker::Layout> RectPacker::pack(const std::vector<Size>& sizes, int padding, int maxSide) {
    // The longer side decides whether a page fits a GPU's texture limit, so it counts first, then the area.
    const auto cost = [](const Layout& layout) {
        return std::pair(std::max(layout.width, layout.height), static_cast<long>(layout.width) * layout.height);
    };
    std::optional<Layout> best;
    for (int width = 64; width <= maxSide; width *= 2) {
        auto layout = packAtWidth(sizes, padding, width, maxSide);
        if (layout && (!best || cost(*layout) < cost(*best)))
            best = std::move(layout);
    }
    return best;
}

std::optional<RectPacker::Layout> RectPacker::packAtWidth(const std::vector<Size>& sizes, int padding, int width,
                                                          int maxSide) {
    std::vector<stbrp_rect> rects(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = sizes[i].width + padding;
        rects[i].h = sizes[i].height + padding;
    }
    // The padding goes left of and above every rectangle; the page's right and bottom edges get theirs below.
    const int usable = maxSide - padding;
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width - padding, usable, nodes.data(), static_cast<int>(nodes.size()));
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())))
        return std::nullopt;

    Layout layout{width, 0, std::vector<Rect>(sizes.size())};
    for (const auto& rect : rects) {
        layout.placements[static_cast<std::size_t>(rect.id)] = {rect.x + padding, rect.y + padding,
                                                                rect.w - padding, rect.h - padding};
        layout.height = std::max(layout.height, rect.y + rect.h + padding);
    }
    layout.height = std::max(layout.height, 1);
    return layout;
}

} // namespace assetc
