/*
 * Lets a layout group measure itself for the view, and marks the scroller for a new commit when
 * the group or a direct child changes.
 */
#include "platform/ui/ScrollContainer.h"

#include "platform/ui/UiEvent.h"

namespace platform::ui {

ScrollContainer::ScrollContainer() {
    addEventListener(scene::Event::ADDED, this, &ScrollContainer::onContentChanged);
    addEventListener(scene::Event::REMOVED, this, &ScrollContainer::onContentChanged);
    _content.addEventListener(UiEvent::RESIZE, this, &ScrollContainer::onContentChanged);
}

void ScrollContainer::invalidate(std::uint32_t flags) {
    Scroller::invalidate(flags);
    if (flags & ~INVALIDATION_SCROLL) _content.invalidate(INVALIDATION_LAYOUT);   // scrolling moves, not re-measures
}

Size ScrollContainer::measureContent(Size view) {
    // The view size goes in before validating, as the sizes read below depend on it.
    _content.setViewSize(view);
    _content.validate();
    return {_content.actualWidth(), _content.actualHeight()};
}

void ScrollContainer::onContentChanged(scene::Event& event) {
    auto* target = static_cast<scene::DisplayObject*>(event.target());
    // Calls the base version, because the override would invalidate the group again in answer to
    // its own resize.
    if (target == &_content || target->parent() == &_content) Scroller::invalidate(INVALIDATION_LAYOUT);
}

}   // namespace platform::ui
