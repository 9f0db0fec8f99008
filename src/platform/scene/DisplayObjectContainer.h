#pragma once
#include "platform/scene/DisplayObject.h"

#include <string_view>
#include <vector>

namespace platform::scene {

// A display object that draws, bounds and hit-tests an ordered list of children (last drawn on top).
// Children are not owned: the container keeps plain pointers, a destroyed child leaves its container, and a
// destroyed container leaves its children parentless.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    // Adds at the end or at an index (clamped to 0..numChildren); a child of another container moves here,
    // one already here moves to the index. Adding null, this container or one of its ancestors is refused.
    DisplayObject* addChild(DisplayObject* child);
    DisplayObject* addChildAt(DisplayObject* child, int index);
    DisplayObject* removeChild(DisplayObject* child);   // null when it is not a child
    DisplayObject* removeChildAt(int index);   // null when the index is out of range or a listener destroyed it
    void removeChildren(int beginIndex = 0, int endIndex = -1);   // inclusive; -1: to the last child

    int numChildren() const { return static_cast<int>(_children.size()); }
    DisplayObject* getChildAt(int index) const;
    int getChildIndex(const DisplayObject* child) const;   // -1 when it is not a child
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    DisplayObject* getChildByName(std::string_view name) const;   // direct children only
    bool contains(const DisplayObject* object) const;             // itself or any descendant

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void dispose() override;
    DisplayObjectContainer* asContainer() override { return this; }

protected:
    void draw(Painter& painter, const RenderState& state) override;
    DisplayObject* hitTestContent(Point local) override;

    const std::vector<DisplayObject*>& children() const { return _children; }

private:
    friend class DisplayObject;
    friend class Stage;

    void detachChild(DisplayObject* child);   // a child being destroyed: no events
    static void announceAdded(DisplayObject& child, Stage* stage);
    static bool announceRemoved(DisplayObject& child, Stage* stage);   // false when a listener destroyed the child

    std::vector<DisplayObject*> _children;
};

}   // namespace platform::scene
