#pragma once
#include "platform/ui/Component.h"
#include "platform/ui/Layout.h"

#include <memory>
#include <vector>

namespace platform::scene {
class Event;
}

namespace platform::ui {

// A container whose children a layout places (or that keep their own places without one); it measures
// as its content, from its top-left corner to the children's farthest edges. It lays out again when a
// child comes or goes or a child component changes size; after moving a plain child, invalidate it.
class LayoutGroup : public Component {
public:
    LayoutGroup();
    ~LayoutGroup() override;

    void setLayout(std::unique_ptr<Layout> layout);
    // The view the layout fits the children into (0: unconstrained); a scroller sets it.
    void setViewSize(Size view) { change(_view, view, INVALIDATION_LAYOUT); }

protected:
    void commit() override;

private:
    void onAdded(scene::Event& event);
    void onRemoved(scene::Event& event);
    void onChildResized(scene::Event& event);

    std::unique_ptr<Layout> _layout;
    Size _view;
    std::vector<scene::DisplayObject*> _items;   // scratch list of the children for the layout
};

}   // namespace platform::ui
