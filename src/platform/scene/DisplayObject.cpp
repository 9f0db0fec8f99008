/*
 * Implements placement, coordinate conversion, masking, event bubbling and the shared part of
 * drawing for objects in the display tree. Setters only mark the cached matrix dirty;
 * transformationMatrix rebuilds it on the next request, and conversions chain these matrices along
 * the parent links. Drawing goes from render to renderWithMatrix, which combines the parent's
 * state with the object's own and passes the result to the subclass's draw. Mask links are kept on
 * both objects and must change together.
 */
#include "platform/scene/DisplayObject.h"

#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Stage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform::scene {

namespace {

// Counts the object itself, so a root has depth 1 and null has 0.
int depthOf(const DisplayObject* object) {
    int depth = 0;
    for (; object; object = object->parent()) ++depth;
    return depth;
}

// Brings both objects to the same depth, then climbs in step until they meet. Objects of different
// trees run out of parents together, and the result is null.
const DisplayObject* commonAncestor(const DisplayObject* a, const DisplayObject* b) {
    int da = depthOf(a);
    int db = depthOf(b);
    for (; da > db; --da) a = a->parent();
    for (; db > da; --db) b = b->parent();
    while (a != b) {
        a = a->parent();
        b = b->parent();
    }
    return a;
}

// The transform from an object's space into the space of `stop`, one of its ancestors (null: past the root).
Matrix matrixUpTo(const DisplayObject* object, const DisplayObject* stop) {
    Matrix m;
    for (; object && object != stop; object = object->parent()) m.concat(object->transformationMatrix());
    return m;
}

}   // namespace

DisplayObject::~DisplayObject() {
    if (_mask) _mask->_maskedObject = nullptr;
    if (_maskedObject) _maskedObject->_mask = nullptr;
    if (!_parent) return;
    // The stage is found through the parent links, so it has to be told before detachChild cuts
    // them.
    if (Stage* s = stage()) s->forget(this);
    _parent->detachChild(this);
}

void DisplayObject::place(double& field, double value) {
    field = value;
    _matrixDirty = true;
}

void DisplayObject::setX(double value) {
    place(_x, value);
}
void DisplayObject::setY(double value) {
    place(_y, value);
}
void DisplayObject::setPivotX(double value) {
    place(_pivotX, value);
}
void DisplayObject::setPivotY(double value) {
    place(_pivotY, value);
}
void DisplayObject::setScaleX(double value) {
    place(_scaleX, value);
}
void DisplayObject::setScaleY(double value) {
    place(_scaleY, value);
}

void DisplayObject::setPosition(double x, double y) {
    place(_x, x);
    place(_y, y);
}

void DisplayObject::setScale(double value) {
    place(_scaleX, value);
    place(_scaleY, value);
}

void DisplayObject::setRotation(double radians) {
    constexpr double PI = std::numbers::pi;
    // Takes off whole turns to the nearest equivalent angle: 3*pi/2 becomes -pi/2.
    if (radians < -PI || radians > PI) radians = std::remainder(radians, 2 * PI);
    place(_rotation, radians);
}

void DisplayObject::setAlpha(double value) {
    _alpha = std::clamp(value, 0.0, 1.0);
}

double DisplayObject::width() const {
    return getBounds(_parent).width;
}
double DisplayObject::height() const {
    return getBounds(_parent).height;
}

// Measures the width at a scale of 1 or -1 and derives the factor from it, so the old size does
// not matter and mirroring is kept: a natural width of 50 set to 100 gives 2, or -2 when mirrored.
// An object without width stays at 1 or -1, as there is nothing to divide by.
void DisplayObject::setWidth(double value) {
    const double sign = _scaleX < 0 ? -1 : 1;
    setScaleX(sign);
    const double natural = width();
    if (natural != 0) setScaleX(sign * value / natural);
}

void DisplayObject::setHeight(double value) {
    const double sign = _scaleY < 0 ? -1 : 1;
    setScaleY(sign);
    const double natural = height();
    if (natural != 0) setScaleY(sign * value / natural);
}

DisplayObject* DisplayObject::root() {
    DisplayObject* object = this;
    while (object->_parent) object = object->_parent;
    return object;
}

Stage* DisplayObject::stage() {
    return root()->asStage();
}

void DisplayObject::removeFromParent() {
    if (_parent) _parent->removeChild(this);
}

// A mask serves one object at a time. Setting it here takes it away from the object it masked
// before, and the mask this object had is released; null just clears.
void DisplayObject::setMask(DisplayObject* mask) {
    if (_mask == mask) return;
    if (_mask) _mask->_maskedObject = nullptr;
    if (mask && mask->_maskedObject) mask->_maskedObject->_mask = nullptr;
    _mask = mask;
    if (mask) mask->_maskedObject = this;
}

const Matrix& DisplayObject::transformationMatrix() const {
    if (_matrixDirty) {
        _matrix.identity();
        // The order matters: the pivot moves to the origin first, so scaling and rotation happen
        // around it, and it ends up at (x, y). With pivot x 10, scale 2 and x 100, local 10 lands
        // on 100 and local 15 on 110.
        _matrix.translate(-_pivotX, -_pivotY);
        _matrix.scale(_scaleX, _scaleY);
        if (_rotation != 0) _matrix.rotate(_rotation);
        _matrix.translate(_x, _y);
        _matrixDirty = false;
    }
    return _matrix;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return Matrix{};
    if (targetSpace && targetSpace == _parent) return transformationMatrix();
    if (!targetSpace) return matrixUpTo(this, nullptr);
    // Climbs to the common ancestor and goes back down through the inverse of the target's path.
    // If the target is itself an ancestor, that path is the identity; with no common ancestor,
    // both paths run past their roots and the roots' outer spaces are taken as the same.
    const DisplayObject* common = commonAncestor(this, targetSpace);
    Matrix result = matrixUpTo(this, common);
    Matrix back = matrixUpTo(targetSpace, common);
    back.invert();
    result.concat(back);
    return result;
}

Point DisplayObject::localToGlobal(Point local) const {
    return getTransformationMatrix(nullptr).transformPoint(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    Matrix m = getTransformationMatrix(nullptr);
    m.invert();
    return m.transformPoint(global);
}

bool DisplayObject::insideMask(Point local) const {
    // A detached mask is its own root, so its bounds with a null target include just its own
    // placement, which is read as lying in this object's space. Callers must have checked that
    // there is a mask.
    const Rectangle bounds = _mask->_parent ? _mask->getBounds(this) : _mask->getBounds(nullptr);
    return bounds.contains(local);
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!_visible || !_touchable || _maskedObject) return nullptr;
    if (_mask && !insideMask(local)) return nullptr;
    return hitTestContent(local);
}

void DisplayObject::dispose() {
    removeEventListeners();
}

void DisplayObject::dispatchEvent(Event& event) {
    // The target is set only once, so an event passed on by a listener keeps the object it was
    // first dispatched on.
    if (!event._target) event._target = this;
    if (event.bubbles() && _parent)
        bubble(event);
    else
        invokeListeners(event);
}

void DisplayObject::bubble(Event& event) {
    // The chain is fixed before the first listener runs. On a stage it lives in the stage's target list,
    // where objects that leave the stage meanwhile are blanked out instead of left dangling.
    if (Stage* s = stage()) {
        // Listeners may dispatch further events, which append to the same list and can reallocate
        // it. The loop therefore uses indexes and an end fixed beforehand, and reads no member of
        // this object, which a listener may have destroyed.
        const std::size_t begin = s->pushTargets();
        for (DisplayObject* o = this; o; o = o->_parent) s->_targets.push_back(o);
        const std::size_t end = s->_targets.size();
        for (std::size_t i = begin; i < end && !event.propagationStopped(); ++i)
            if (DisplayObject* o = s->_targets[i]) o->invokeListeners(event);
        s->popTargets(begin);
        return;
    }
    // Off the stage the chain lives in a local array without allocation, so the event reaches this
    // object and at most 63 ancestors.
    static constexpr std::size_t MAX_DEPTH = 64;
    std::array<DisplayObject*, MAX_DEPTH> chain{};
    std::size_t count = 0;
    for (DisplayObject* o = this; o && count < MAX_DEPTH; o = o->_parent) chain[count++] = o;
    for (std::size_t i = 0; i < count && !event.propagationStopped(); ++i) chain[i]->invokeListeners(event);
}

void DisplayObject::render(Painter& painter, const RenderState& parentState) {
    if (_maskedObject) return;   // a mask shapes its object and is not drawn itself
    Matrix matrix = transformationMatrix();
    matrix.concat(parentState.matrix);
    renderWithMatrix(painter, parentState, matrix);
}

void DisplayObject::renderWithMatrix(Painter& painter, const RenderState& parentState, const Matrix& matrix) {
    // The object's own scale is tested even when the matrix was supplied from outside.
    if (!_visible || _alpha <= 0 || _scaleX == 0 || _scaleY == 0) return;
    RenderState state;
    state.matrix = matrix;
    // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25.
    state.alpha = parentState.alpha * _alpha;
    state.blendMode = _blendMode == BlendMode::AUTO ? parentState.blendMode : _blendMode;
    state.clipped = parentState.clipped;
    state.clip = parentState.clip;
    if (_mask) {
        const Rectangle clip = maskClip(parentState.matrix, matrix);
        // Clips only shrink on the way down: a nested mask is cut to the area the parent already
        // allows.
        state.clip = state.clipped ? clip.intersection(state.clip) : clip;
        state.clipped = true;
        if (state.clip.isEmpty()) return;
    }
    draw(painter, state);
}

Rectangle DisplayObject::maskClip(const Matrix& parentMatrix, const Matrix& ownMatrix) const {
    // The bounds are taken in the parent's space so that this object's own rotation does not
    // inflate the box. For an upright 10 by 10 mask on an object turned by 45 degrees, going
    // through the object's space would give a box of about 14.1 and then 20 instead of 10.
    if (_mask->_parent && _parent) return parentMatrix.transformBounds(_mask->getBounds(_parent));
    // Reached when the mask is detached or this object has no parent. The bounds are then in this
    // object's space and need its full matrix.
    const Rectangle local = _mask->_parent ? _mask->getBounds(this) : _mask->getBounds(nullptr);
    return ownMatrix.transformBounds(local);
}

}   // namespace platform::scene
