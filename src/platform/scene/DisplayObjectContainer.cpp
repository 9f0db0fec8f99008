/*
 * Keeps an ordered list of children in step with each child's parent pointer, and announces
 * changes to that list as events. Adding links the child first and announces afterwards, while
 * removing announces first and unlinks afterwards, so listeners see the child in place both times.
 * Those listeners may move or destroy objects, so stage and index are looked up again after they
 * have run. List order is also drawing order, and hit testing walks it backwards.
 */
#include "platform/scene/DisplayObjectContainer.h"

#include "platform/scene/Stage.h"

#include <algorithm>

namespace platform::scene {

DisplayObjectContainer::~DisplayObjectContainer() {
    Stage* s = stage();
    for (DisplayObject* child : _children) {
        // The stage is told while the child still has its parent. No removal events are dispatched
        // from here.
        if (s) s->forgetSubtree(*child);
        child->_parent = nullptr;
    }
    _children.clear();
}

DisplayObject* DisplayObjectContainer::addChild(DisplayObject* child) {
    return addChildAt(child, numChildren());
}

DisplayObject* DisplayObjectContainer::addChildAt(DisplayObject* child, int index) {
    if (!child || child == this) return nullptr;
    // A child that already contains this container would close a loop of parents, and a walk up
    // the parents, such as the one in contains(), would then never end.
    if (DisplayObjectContainer* branch = child->asContainer(); branch && branch->contains(this)) return nullptr;
    if (child->_parent == this) {
        setChildIndex(child, index);
        return child;
    }
    child->removeFromParent();
    // Clamped only once the child has left its old parent, so the index is measured against the
    // list as it stands at the insert. With 3 children, 9 becomes 3 (append) and -2 becomes 0.
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, child);
    child->_parent = this;
    announceAdded(*child, stage());
    return child;
}

void DisplayObjectContainer::announceAdded(DisplayObject& child, Stage* stage) {
    child.dispatchEventWith(Event::ADDED, true);
    // Checked after the ADDED listeners have run: if one of them took the child off this stage,
    // the second event is not sent.
    if (stage && child.stage() == stage) stage->broadcastEvent(child, Event(Event::ADDED_TO_STAGE));
}

bool DisplayObjectContainer::announceRemoved(DisplayObject& child, Stage* stage) {
    // The watch must exist before the first dispatch. After each dispatch it tells whether the
    // child still lives, and the child is not touched again once it is gone.
    runtime::Lifeline::Watch watch(child.lifeline());
    child.dispatchEventWith(Event::REMOVED, true);
    if (watch.gone()) return false;
    if (stage && child.stage() == stage) stage->broadcastEvent(child, Event(Event::REMOVED_FROM_STAGE));
    return !watch.gone();
}

DisplayObject* DisplayObjectContainer::removeChild(DisplayObject* child) {
    const int index = getChildIndex(child);
    return index < 0 ? nullptr : removeChildAt(index);
}

DisplayObject* DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    DisplayObject* child = _children[index];
    // Listeners of the removal still see the child in place; it leaves once they have run. One that destroys
    // the child has taken it off this container already (a destroyed object leaves its parent).
    if (!announceRemoved(*child, stage())) return nullptr;
    if (Stage* s = stage()) s->forgetSubtree(*child);
    const int now = getChildIndex(child);   // listeners may have moved it
    // If a listener has already taken the child out, the parent pointer is left alone, since it
    // may name another container by now.
    if (now >= 0) {
        _children.erase(_children.begin() + now);
        child->_parent = nullptr;
    }
    return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
    if (endIndex < 0 || endIndex >= numChildren()) endIndex = numChildren() - 1;
    // Each removal shifts the next child into beginIndex, so that slot is emptied repeatedly while
    // i merely counts. With 5 children and the range 1 to 3, slot 1 is removed three times,
    // leaving the first and last. The second condition ends the loop when listeners have shortened
    // the list.
    for (int i = beginIndex; i <= endIndex && beginIndex < numChildren(); ++i) removeChildAt(beginIndex);
}

void DisplayObjectContainer::detachChild(DisplayObject* child) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
    child->_parent = nullptr;
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    return index >= 0 && index < numChildren() ? _children[index] : nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    auto it = std::find(_children.begin(), _children.end(), child);
    return it == _children.end() ? -1 : static_cast<int>(it - _children.begin());
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    const int old = getChildIndex(child);
    if (old < 0) return;
    // The index is the child's final position. Moving A to 2 in [A, B, C] erases it to give [B,
    // C], then inserts at 2 to give [B, C, A].
    index = std::clamp(index, 0, numChildren() - 1);
    _children.erase(_children.begin() + old);
    _children.insert(_children.begin() + index, child);
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    const int ia = getChildIndex(a);
    const int ib = getChildIndex(b);
    if (ia >= 0 && ib >= 0) std::swap(_children[ia], _children[ib]);
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (DisplayObject* child : _children)
        if (child->name() == name) return child;
    return nullptr;
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (; object; object = object->parent())
        if (object == this) return true;
    return false;
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    Rectangle bounds;
    bool any = false;
    for (const DisplayObject* child : _children) {
        const Rectangle r = child->getBounds(targetSpace);
        // The first child's bounds seed the union, so no starting value of its own can widen it.
        // Children (10, 10, 5, 5) and (20, 0, 10, 10) give (10, 0, 20, 15).
        if (!any) {
            bounds = r;
            any = true;
            continue;
        }
        const double l = std::min(bounds.x, r.x);
        const double t = std::min(bounds.y, r.y);
        bounds = {l, t, std::max(bounds.right(), r.right()) - l, std::max(bounds.bottom(), r.bottom()) - t};
    }
    if (any) return bounds;
    // Without children the result is a zero-size rectangle at this container's own origin,
    // expressed in the target space.
    const Point origin = getTransformationMatrix(targetSpace).transformPoint(0, 0);
    return {origin.x, origin.y, 0, 0};
}

// Indexed loops: a child's dispose or draw may add or remove children, which an iterator would not survive.
void DisplayObjectContainer::dispose() {
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->dispose();   // NOLINT(modernize-loop-convert)
    DisplayObject::dispose();
}

void DisplayObjectContainer::draw(Painter& painter, const RenderState& state) {
    for (std::size_t i = 0; i < _children.size(); ++i)   // NOLINT(modernize-loop-convert)
        _children[i]->render(painter, state);
}

DisplayObject* DisplayObjectContainer::hitTestContent(Point local) {
    // The last child is drawn on top, so it is asked first and the first hit wins.
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* child = _children[i];
        Matrix toChild = child->transformationMatrix();
        toChild.invert();
        if (DisplayObject* hit = child->hitTest(toChild.transformPoint(local))) return hit;
    }
    return nullptr;
}

}   // namespace platform::scene
