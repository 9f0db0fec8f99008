#pragma once
#include "platform/scene/Rectangle.h"
#include "platform/ui/Size.h"

#include <vector>

namespace platform::scene {
class DisplayObject;
}

namespace platform::ui {

// Places a sequence of items inside a view and tells how large their content is. The uniform forms serve
// lists whose items all have one size: they place an item by its index alone and tell which indices a
// view rectangle meets, so a list makes only the items in sight.
class Layout {
public:
    struct IndexRange {
        int first = 0;   // inclusive
        int last = 0;    // exclusive

        bool operator==(const IndexRange&) const = default;
    };

    virtual ~Layout() = default;

    // Positions the items in their parent's space for a view of that size (0: unconstrained) and returns
    // the content's size.
    virtual Size layout(const std::vector<scene::DisplayObject*>& items, Size view) const = 0;

    virtual Size measureUniform(int count, Size item, Size view) const = 0;
    // Top-left corner of item `index` inside content of the size that measureUniform gave.
    virtual scene::Point positionOfUniform(int index, Size item, Size content) const = 0;
    // The items that meet the rectangle (in content space).
    virtual IndexRange visibleUniform(int count, Size item, const scene::Rectangle& view) const = 0;
};

}   // namespace platform::ui
