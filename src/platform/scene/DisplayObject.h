#pragma once
#include "platform/scene/BlendMode.h"
#include "platform/scene/EventDispatcher.h"
#include "platform/scene/Matrix.h"
#include "platform/scene/Point.h"
#include "platform/scene/Rectangle.h"
#include "platform/scene/RenderState.h"

#include <string>

namespace platform::scene {

class DisplayObjectContainer;
class Painter;
class Stage;

// Base of everything in the display tree: placement (position, pivot, scale, rotation), alpha, visibility,
// touchability, blend mode and a rectangle mask, with bounds and coordinate conversion between any two
// objects of a tree. Objects have one owner outside the tree; destroying one detaches it from its parent
// (without events). Bubbling events travel from the object up through its parents.
class DisplayObject : public EventDispatcher {
public:
    ~DisplayObject() override;

    double x() const { return _x; }
    void setX(double value);
    double y() const { return _y; }
    void setY(double value);
    void setPosition(double x, double y);
    double pivotX() const { return _pivotX; }
    void setPivotX(double value);
    double pivotY() const { return _pivotY; }
    void setPivotY(double value);
    double scaleX() const { return _scaleX; }
    void setScaleX(double value);   // negative mirrors
    double scaleY() const { return _scaleY; }
    void setScaleY(double value);
    void setScale(double value);   // both axes
    double rotation() const { return _rotation; }
    void setRotation(double radians);   // kept within [-pi, pi]
    double alpha() const { return _alpha; }
    void setAlpha(double value);   // clamped to [0, 1]

    bool visible() const { return _visible; }
    void setVisible(bool value) { _visible = value; }
    bool touchable() const { return _touchable; }
    void setTouchable(bool value) { _touchable = value; }
    const std::string& name() const { return _name; }
    void setName(std::string value) { _name = std::move(value); }
    BlendMode blendMode() const { return _blendMode; }
    void setBlendMode(BlendMode mode) { _blendMode = mode; }

    // Size of the bounds in the parent's space; setting scales the object to reach it.
    virtual double width() const;
    virtual void setWidth(double value);
    virtual double height() const;
    virtual void setHeight(double value);

    DisplayObjectContainer* parent() const { return _parent; }
    DisplayObject* root();   // topmost ancestor (the object itself when detached)
    Stage* stage();          // the stage this object is on, or null
    void removeFromParent();

    // Rectangle mask: only the part of this object inside the mask's bounds is drawn and touchable. A mask on
    // the display list is placed by its own position in the tree and is not drawn itself; a detached mask is
    // placed in this object's space. The mask is not owned and must outlive its use or be cleared.
    DisplayObject* mask() const { return _mask; }
    void setMask(DisplayObject* mask);
    bool isMask() const { return _maskedObject != nullptr; }

    const Matrix& transformationMatrix() const;   // into the parent's space
    // From this object's space into the target's; a null target means this object's root (including the
    // root's own transform).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const = 0;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // The topmost visible, touchable object under a point of this object's space, or null.
    DisplayObject* hitTest(Point local);

    // Releases what the object holds besides its placement (listeners; containers also dispose children).
    virtual void dispose();

    void dispatchEvent(Event& event) override;   // bubbles up the parents when the event bubbles

    // Draws the object with its parent's state (skipped when invisible, transparent or scaled to nothing).
    void render(Painter& painter, const RenderState& parentState);
    // Draws the object with a given final transform instead of its own placement (render textures).
    void renderWithMatrix(Painter& painter, const RenderState& parentState, const Matrix& matrix);

    virtual Stage* asStage() { return nullptr; }
    virtual DisplayObjectContainer* asContainer() { return nullptr; }

protected:
    DisplayObject() = default;

    // Draws the content with the object's final state.
    virtual void draw(Painter& painter, const RenderState& state) = 0;
    // Whether a point of the object's space hits it, and what it hits (containers answer a child).
    virtual DisplayObject* hitTestContent(Point local) = 0;

private:
    friend class DisplayObjectContainer;

    void place(double& field, double value);   // a placement field changed: the matrix must be rebuilt
    Rectangle maskClip(const Matrix& parentMatrix, const Matrix& ownMatrix) const;   // in target pixels
    bool insideMask(Point local) const;
    void bubble(Event& event);

    double _x = 0, _y = 0, _pivotX = 0, _pivotY = 0, _scaleX = 1, _scaleY = 1, _rotation = 0, _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    BlendMode _blendMode = BlendMode::AUTO;
    std::string _name;
    DisplayObjectContainer* _parent = nullptr;
    DisplayObject* _mask = nullptr;           // not owned
    DisplayObject* _maskedObject = nullptr;   // set on a mask: the object it masks
    mutable Matrix _matrix;
    mutable bool _matrixDirty = false;
};

}   // namespace platform::scene
