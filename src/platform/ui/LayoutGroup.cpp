#include "platform/ui/LayoutGroup.h"

#include "platform/ui/UiEvent.h"

#include <algorithm>

namespace platform::ui {

using scene::DisplayObject;

LayoutGroup::LayoutGroup() {
    addEventListener(scene::Event::ADDED, this, &LayoutGroup::onAdded);
    addEventListener(scene::Event::REMOVED, this, &LayoutGroup::onRemoved);
}

LayoutGroup::~LayoutGroup() {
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
    if (child->parent() != this) return;
    child->removeEventListener(UiEvent::RESIZE, this, &LayoutGroup::onChildResized);
    invalidate(INVALIDATION_LAYOUT);
}

void LayoutGroup::onChildResized(scene::Event&) { invalidate(INVALIDATION_LAYOUT); }

Size LayoutGroup::childExtent() const {
    Size extent;
    for (const DisplayObject* child : children()) {
        const scene::Rectangle bounds = child->getBounds(this);
        extent.width = std::max(extent.width, bounds.right());
        extent.height = std::max(extent.height, bounds.bottom());
    }
    return extent;
}

void LayoutGroup::commit() {
    Size content;
    if (_layout) {
        _items.assign(children().begin(), children().end());
        content = _layout->layout(_items, _view);
    } else {
        content = childExtent();
    }
    setActualSize(resolveSize(content));
}

} // namespace platform::ui
