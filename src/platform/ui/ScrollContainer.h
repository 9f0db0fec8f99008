#pragma once
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Scroller.h"

namespace platform::ui {

// A scroller over a layout group: add the children to `content()`; the group measures them (or its
// layout places them within the view's size) and the container scrolls over the result. Children that
// come or go, or child components that change size, are measured again by themselves; after moving a
// plain child, invalidate the container.
class ScrollContainer : public Scroller {
public:
    ScrollContainer();

    LayoutGroup& content() { return _content; }
    void setLayout(std::unique_ptr<Layout> layout) { _content.setLayout(std::move(layout)); }

    void invalidate(std::uint32_t flags = INVALIDATION_ALL) override;

protected:
    scene::DisplayObject& viewPort() override { return _content; }
    Size measureContent(Size view) override;

private:
    void onContentChanged(scene::Event& event);

    LayoutGroup _content;
};

}   // namespace platform::ui
