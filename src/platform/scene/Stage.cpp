/*
 * Gathers enter-frame listeners, builds each frame's draw list for the backend and routes one
 * pointer's input to a target. Walks share _targets as a stack: each notes the size, pushes above
 * it and shrinks back to it, so one may start during another's delivery. In handleTouch the new
 * coordinates go in first, as touchTarget hit-tests with them, and the press is cleared only after
 * its release is delivered.
 */
#include "platform/scene/Stage.h"

#include "platform/scene/Painter.h"
#include "platform/scene/RenderBackend.h"
#include "platform/scene/TouchEvent.h"

#include <algorithm>

namespace platform::scene {

Stage::Stage(double width, double height, std::uint32_t color) : _width(width), _height(height), _color(color) {}

Stage::~Stage() {
    // Children leave without events; nothing is being delivered any more.
    _targets.clear();
    _pressTarget = _hoverTarget = nullptr;
}

void Stage::setSize(double width, double height) {
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    dispatchEventWith(Event::RESIZE);
}

void Stage::advanceTime(double seconds) {
    _enterFrame.passedTime = seconds;
    broadcastEvent(*this, Event(Event::ENTER_FRAME, &_enterFrame));
}

void Stage::render(RenderBackend& backend) {
    _frame.clear();
    if (visible()) {
        Painter painter(_frame);
        draw(painter, RenderState{});
    }
    backend.render(_frame, _color, _width, _height);
}

void Stage::collectListeners(DisplayObject& object, std::string_view type) {
    if (object.hasEventListener(type)) _targets.push_back(&object);
    if (auto* container = object.asContainer())
        for (DisplayObject* child : container->children()) collectListeners(*child, type);
}

void Stage::broadcastEvent(DisplayObject& subtree, const Event& prototype) {
    // Listeners are gathered first, so changes to the tree during delivery do not disturb the walk.
    const std::size_t begin = pushTargets();
    collectListeners(subtree, prototype.type());
    // The end is fixed before delivery, as a handler that starts another walk pushes above it and
    // pops back; indexes, unlike iterators, survive the list growing.
    const std::size_t end = _targets.size();
    for (std::size_t i = begin; i < end; ++i) {
        if (DisplayObject* target = _targets[i]) {
            // Each listener gets a fresh copy, so what one delivery changes in the event does not
            // carry over to the next.
            Event event = prototype;
            target->dispatchEvent(event);
        }
    }
    popTargets(begin);
}

void Stage::forget(DisplayObject* object) {
    // Entries are blanked, not erased, so the positions a running broadcast counts by stay put.
    std::replace(_targets.begin(), _targets.end(), object, static_cast<DisplayObject*>(nullptr));
    if (_pressTarget == object) _pressTarget = nullptr;
    if (_hoverTarget == object) _hoverTarget = nullptr;
    if (_touch._target == object) _touch._target = this;   // the touch now concerns the stage alone
}

void Stage::forgetSubtree(DisplayObject& object) {
    forget(&object);
    if (auto* container = object.asContainer())
        for (DisplayObject* child : container->children()) forgetSubtree(*child);
}

DisplayObject* Stage::hitTestContent(Point local) {
    // Children win over the stage, and empty ground within the edges, both ends included, hits the
    // stage: at width 320, x = 320 is in and 321 is not.
    if (DisplayObject* hit = DisplayObjectContainer::hitTestContent(local)) return hit;
    const bool inside = local.x >= 0 && local.y >= 0 && local.x <= _width && local.y <= _height;
    return inside ? this : nullptr;
}

DisplayObject* Stage::touchTarget(TouchPhase phase) {
    DisplayObject* hit = hitTest({_touch._globalX, _touch._globalY});
    if (!hit) hit = this;
    switch (phase) {
    case TouchPhase::BEGAN: _touchDown = true; return _pressTarget = hit;
    case TouchPhase::HOVER: return hit;
    default:
        // A press whose object left the stage meanwhile ends on the stage itself.
        return _touchDown ? (_pressTarget ? _pressTarget : this) : hit;
    }
}

void Stage::handleTouch(TouchPhase phase, double x, double y) {
    // A press, or a hover with no object hovered before, has no earlier point to move from, so it
    // reports no movement. After a hover at (10, 10), a press at (50, 50) gets previous (50, 50);
    // a move to (53, 50) then shows 3 across.
    const bool fresh = phase == TouchPhase::BEGAN || (phase == TouchPhase::HOVER && !_hoverTarget);
    _touch._previousX = fresh ? x : _touch._globalX;
    _touch._previousY = fresh ? y : _touch._globalY;
    _touch._globalX = x;
    _touch._globalY = y;
    _touch._phase = phase;
    DisplayObject* target = touchTarget(phase);
    _touch._target = target;

    DisplayObject* previousHover = _hoverTarget;
    if (phase == TouchPhase::HOVER) _hoverTarget = target;
    dispatchTouch(target);
    // The object the pointer left learns it through a touch that no longer concerns it.
    if (phase == TouchPhase::HOVER && previousHover && previousHover != target && reachable(*previousHover))
        dispatchTouch(previousHover);
    if (phase == TouchPhase::ENDED) {
        _touchDown = false;
        _pressTarget = nullptr;
    }
}

void Stage::dispatchTouch(DisplayObject* target) {
    if (!target) return;
    TouchEvent payload(_touch);
    Event event(Event::TOUCH, &payload, true);
    target->dispatchEvent(event);
}

bool Stage::reachable(const DisplayObject& object) const {
    for (const DisplayObject* o = &object; o; o = o->parent()) {
        if (o == this) return true;
        // The stage's own flags are not asked, and an object whose parents end before the stage
        // counts as unreachable.
        if (!o->visible() || !o->touchable()) return false;
    }
    return false;
}

std::optional<Point> Stage::findTouchableByName(std::string_view name) {
    // Depth first over the tree; the stack lives in the targets list like any other walk.
    const std::size_t begin = pushTargets();
    _targets.push_back(this);
    std::optional<Point> found;
    while (_targets.size() > begin && !found) {
        DisplayObject* object = _targets.back();
        _targets.pop_back();
        // Skipping an object skips its whole subtree, since its children are never pushed.
        if (!object || !object->visible() || !object->touchable()) continue;
        if (object != this && object->name() == name) {
            found = object->getBounds(this).center();
            break;
        }
        // Pushed last to first so that the first child is popped next: children A, B go on as B,
        // A, and A's subtree is searched before B.
        if (auto* container = object->asContainer())
            for (auto it = container->children().rbegin(); it != container->children().rend(); ++it)
                _targets.push_back(*it);
    }
    popTargets(begin);
    return found;
}

}   // namespace platform::scene
