/*
 * Arranges rectangles on pages no larger than a given side. pack tries several widths and keeps
 * the cheapest layout that holds everything; packPages calls it on whatever is left and, when that
 * fails, fills one page of full size, repacks its members more tightly and goes on with the rest.
 * Both rely on packAtWidth, which runs stb_rect_pack and accounts for the padding. Placements stay
 * in the order of the sizes passed in.
 */
#include "assetc/RectPacker.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <numeric>

namespace assetc {

namespace {

std::vector<RectPacker::Size> select(const std::vector<RectPacker::Size>& sizes,
                                     const std::vector<std::size_t>& indices) {
    std::vector<RectPacker::Size> selected;
    selected.reserve(indices.size());
    for (const std::size_t index : indices) selected.push_back(sizes[index]);
    return selected;
}

}   // namespace

std::optional<RectPacker::Layout> RectPacker::pack(const std::vector<Size>& sizes, int padding, int maxSide) {
    // The longer side decides whether a page fits a GPU's texture limit, so it counts first, then the area.
    const auto cost = [](const Layout& layout) {
        // A 128 x 100 page beats one of 64 x 190 despite its larger area, because 128 is less than
        // 190.
        return std::pair(std::max(layout.width, layout.height), static_cast<long>(layout.width) * layout.height);
    };
    std::optional<Layout> best;
    for (int width = 64; width <= maxSide; width *= 2) {
        auto layout = packAtWidth(sizes, padding, width, maxSide);
        // The strict comparison keeps the narrower page on a tie, such as 64 x 128 against 128 x
        // 64.
        if (layout && (!best || cost(*layout) < cost(*best))) best = std::move(layout);
    }
    return best;
}

// The padding goes left of and above every rectangle and along the page's right and bottom edges.
bool RectPacker::fitsAPage(const Size& size, int padding, int maxSide) {
    return size.width + 2 * padding <= maxSide && size.height + 2 * padding <= maxSide;
}

std::optional<std::vector<RectPacker::Page>> RectPacker::packPages(const std::vector<Size>& sizes, int padding,
                                                                   int maxSide) {
    // A rectangle too big for an empty page would stay in the list for ever and the loop would not
    // end. With maxSide 2048 and padding 2 the limit is 2044.
    if (!std::all_of(sizes.begin(), sizes.end(), [&](const Size& size) { return fitsAPage(size, padding, maxSide); }))
        return std::nullopt;
    // Holds indices into the caller's sizes. If 0 and 2 of {0, 1, 2, 3} are placed, left becomes
    // {1, 3}, and position 1 of the next round means rectangle 3.
    std::vector<std::size_t> left(sizes.size());
    std::iota(left.begin(), left.end(), std::size_t{0});
    std::vector<Page> pages;
    do {
        const auto leftSizes = select(sizes, left);
        if (auto whole = pack(leftSizes, padding, maxSide)) {
            pages.push_back({left, std::move(*whole)});
            break;
        }
        // A full page takes what fits, the largest first; each rectangle fits an empty page, so some always do.
        std::vector<bool> placed(left.size());
        // Dereferencing is sound because packAtWidth returns a layout whenever placed is given,
        // even if some rectangles did not fit.
        const Layout full = *packAtWidth(leftSizes, padding, maxSide, maxSide, &placed);
        Page page{{}, {full.width, full.height, {}}};
        std::vector<std::size_t> rest;
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (!placed[i]) {
                rest.push_back(left[i]);
                continue;
            }
            page.members.push_back(left[i]);
            page.layout.placements.push_back(full.placements[i]);
        }
        // pack may find nothing, for instance when the members fit only at a maxSide that is no
        // power of two; the full-size layout then stays. Its placements match page.members either
        // way.
        if (auto squarer = pack(select(sizes, page.members), padding, maxSide)) page.layout = std::move(*squarer);
        pages.push_back(std::move(page));
        left = std::move(rest);
    } while (!left.empty());
    return pages;
}

std::optional<RectPacker::Layout> RectPacker::packAtWidth(const std::vector<Size>& sizes, int padding, int width,
                                                          int maxSide, std::vector<bool>* placed) {
    std::vector<stbrp_rect> rects(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        // Each rectangle reserves its padding once: with padding 2, a 10 x 10 one takes 12 x 12,
        // lands at (2, 2) when packed at the origin, and makes the page 14 high.
        rects[i].w = sizes[i].width + padding;
        rects[i].h = sizes[i].height + padding;
    }
    // The padding goes left of and above every rectangle; the page's right and bottom edges get theirs below.
    const int usable = maxSide - padding;
    // Having at least as many nodes as usable columns spares stb_rect_pack from rounding widths
    // up.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width - padding, usable, nodes.data(), static_cast<int>(nodes.size()));
    // Without placed the result is all or nothing; with it, a partial layout is returned and the
    // flags tell which placements count.
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) && !placed) return std::nullopt;

    Layout layout{width, 0, std::vector<Rect>(sizes.size())};
    for (const auto& rect : rects) {
        if (placed) (*placed)[static_cast<std::size_t>(rect.id)] = rect.was_packed != 0;
        if (!rect.was_packed) continue;
        layout.placements[static_cast<std::size_t>(rect.id)] = {rect.x + padding, rect.y + padding, rect.w - padding,
                                                                rect.h - padding};
        layout.height = std::max(layout.height, rect.y + rect.h + padding);
    }
    // Keeps the page at least one pixel high when there is nothing to place.
    layout.height = std::max(layout.height, 1);
    return layout;
}

}   // namespace assetc
