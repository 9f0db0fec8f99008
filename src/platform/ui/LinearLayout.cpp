/*
 * Computes every position as a distance along the axis and an offset across it, and fromAxes turns
 * the pair back into x and y. layout walks items of differing sizes with a cursor, while the
 * uniform methods reach the same places by multiplying an index by the stride.
 */
#include "platform/ui/LinearLayout.h"

#include "platform/scene/DisplayObjectContainer.h"
#include "platform/ui/Alignment.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

// For an unconstrained view of 0 the first term is zero or less with ordinary paddings, so the
// widest item decides.
double LinearLayout::crossRoom(double widestItem, Size view) const {
    return std::max(across(view) - paddingAcross(), widestItem);
}

Size LinearLayout::layout(const std::vector<scene::DisplayObject*>& items, Size view) const {
    double widest = 0;
    for (const scene::DisplayObject* item : items) widest = std::max(widest, across({item->width(), item->height()}));
    const double room = crossRoom(widest, view);
    double cursor = paddingBefore();
    for (scene::DisplayObject* item : items) {
        const Size size{item->width(), item->height()};
        const Size at = fromAxes(cursor, crossOffset(across(size), room));
        if (item->parent())
            moveBoundsTo(*item, *item->parent(), at.width, at.height);
        else
            item->setPosition(at.width, at.height);
        cursor += along(size) + _gap;
    }
    // Takes back the gap added after the last item: two items of 30 with a gap of 10 bring the
    // cursor to 80, and the content is 70 long.
    if (!items.empty()) cursor -= _gap;
    return fromAxes(cursor + paddingAfter(), room + paddingAcross());
}

Size LinearLayout::measureUniform(int count, Size item, Size view) const {
    const double items = count > 0 ? count * along(item) + (count - 1) * _gap : 0;
    return fromAxes(paddingBefore() + items + paddingAfter(), crossRoom(across(item), view) + paddingAcross());
}

scene::Point LinearLayout::positionOfUniform(int index, Size item, Size content) const {
    // Undoes the padding that measureUniform added across the axis, so content must come from that
    // method.
    const double room = across(content) - paddingAcross();
    const Size at = fromAxes(paddingBefore() + index * (along(item) + _gap), crossOffset(across(item), room));
    return {at.width, at.height};
}

Layout::IndexRange LinearLayout::visibleUniform(int count, Size item, const scene::Rectangle& view) const {
    const double stride = along(item) + _gap;
    if (stride <= 0) return {0, count};
    const double from = along({view.x, view.y}) - paddingBefore();
    const double to = from + along({view.width, view.height});
    // Item i covers [i * stride, i * stride + size) along the axis.
    const int first = static_cast<int>(std::floor((from - along(item)) / stride)) + 1;
    const int last = static_cast<int>(std::ceil(to / stride));
    return {std::clamp(first, 0, count), std::clamp(last, 0, count)};
}

}   // namespace platform::ui
