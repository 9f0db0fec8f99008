#pragma once
#include "platform/ui/Layout.h"
#include "platform/ui/Padding.h"

namespace platform::ui {

// Items one after another along an axis with a gap between neighbours, inside paddings, each aligned
// across the axis in the room that the view or the widest item leaves. The vertical and horizontal
// layouts are its two orientations.
class LinearLayout : public Layout {
public:
    double gap() const { return _gap; }
    void setGap(double gap) { _gap = gap; }
    const Padding& padding() const { return _padding; }
    void setPadding(const Padding& padding) { _padding = padding; }

    Size layout(const std::vector<scene::DisplayObject*>& items, Size view) const override;
    Size measureUniform(int count, Size item, Size view) const override;
    scene::Point positionOfUniform(int index, Size item, Size content) const override;
    IndexRange visibleUniform(int count, Size item, const scene::Rectangle& view) const override;

protected:
    explicit LinearLayout(bool vertical) : _vertical(vertical) {}
    void setCrossAlign(double fraction) { _crossAlign = fraction; }

private:
    // Sizes and points seen along and across the axis.
    double along(Size s) const { return _vertical ? s.height : s.width; }
    double across(Size s) const { return _vertical ? s.width : s.height; }
    Size fromAxes(double along, double across) const { return _vertical ? Size{across, along} : Size{along, across}; }
    double paddingBefore() const { return _vertical ? _padding.top : _padding.left; }
    double paddingAfter() const { return _vertical ? _padding.bottom : _padding.right; }
    double paddingAcrossBefore() const { return _vertical ? _padding.left : _padding.top; }
    double paddingAcross() const { return _vertical ? _padding.horizontal() : _padding.vertical(); }
    // The room across the axis: what the view leaves inside the paddings, or the widest item.
    double crossRoom(double widestItem, Size view) const;
    double crossOffset(double item, double room) const { return paddingAcrossBefore() + (room - item) * _crossAlign; }

    bool _vertical;
    double _gap = 0;
    Padding _padding;
    double _crossAlign = 0;
};

}   // namespace platform::ui
