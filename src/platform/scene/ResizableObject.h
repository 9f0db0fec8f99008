#pragma once
#include "platform/scene/DisplayObject.h"

namespace platform::scene {

// A display object with a box of its own size (text fields, three-slice images): setting its width or
// height resizes the box instead of scaling the object, and the box is its bounds and its touch area.
class ResizableObject : public DisplayObject {
public:
    double width() const override;
    void setWidth(double value) override;
    double height() const override;
    void setHeight(double value) override;

    Rectangle getBounds(const DisplayObject* targetSpace) const override;

protected:
    ResizableObject(double width, double height) : _boxWidth(width), _boxHeight(height) {}

    DisplayObject* hitTestContent(Point local) override;
    virtual void boxResized() = 0;   // the box changed size; relayout

    double boxWidth() const { return _boxWidth; }
    double boxHeight() const { return _boxHeight; }
    void setBoxSize(double width, double height);

private:
    double _boxWidth;
    double _boxHeight;
};

}   // namespace platform::scene
