/*
 * Turns changes among the direct children into a layout pass. Each child's RESIZE listener is
 * attached when it is added and detached when it is removed, and these events only raise the
 * layout flag, so several changes share one commit.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/UiEvent.h"

namespace platform::ui {

using scene::DisplayObject;

LayoutGroup::LayoutGroup() {
    addEventListener(scene::Event::ADDED, this, &LayoutGroup::onAdded);
    addEventListener(scene::Event::REMOVED, this, &LayoutGroup::onRemoved);
}

LayoutGroup::~LayoutGroup() {
    // A child can outlive the group, and its listener would then call into a destroyed object.
    for (DisplayObject* child : children())
        child->removeEventListener(UiEvent::RESIZE, this, &LayoutGroup::onChildResized);
}

void LayoutGroup::setLayout(std::unique_ptr<Layout> layout) {
    _layout = std::move(layout);
    invalidate(INVALIDATION_LAYOUT);
}

void LayoutGroup::onAdded(scene::Event& event) {
    auto* child = static_cast<DisplayObject*>(event.target());
    if (child->parent() != this) return;   // deeper in the tree
    child->addEventListener(UiEvent::RESIZE, this, &LayoutGroup::onChildResized);
    invalidate(INVALIDATION_LAYOUT);
}

void LayoutGroup::onRemoved(scene::Event& event) {
    auto* child = static_cast<DisplayObject*>(event.target());
    // Relies on the child still naming its parent while REMOVED is dispatched.
    if (child->parent() != this) return;
    child->removeEventListener(UiEvent::RESIZE, this, &LayoutGroup::onChildResized);
    invalidate(INVALIDATION_LAYOUT);
}

void LayoutGroup::onChildResized(scene::Event&) {
    invalidate(INVALIDATION_LAYOUT);
}

void LayoutGroup::commit() {
    if (!_layout) {
        Component::commit();
        return;
    }
    // Reading a child's size can validate it and raise RESIZE here, which asks for another pass.
    _items.assign(children().begin(), children().end());
    setActualSize(resolveSize(_layout->layout(_items, _view)));
}

}   // namespace platform::ui
