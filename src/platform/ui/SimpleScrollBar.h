#pragma once
#include "platform/ui/Padding.h"
#include "platform/ui/RangeControl.h"

namespace platform::ui {

// A scroll bar that is only a thumb: the thumb's length shows how much of the content the page (the
// view) covers, at least as long as it is thick, and it is hidden while there is nothing to scroll. The
// paddings keep it off the bar's ends and sides. Vertical unless told otherwise.
class SimpleScrollBar : public RangeControl {
public:
    SimpleScrollBar();

    const Padding& padding() const { return _padding; }
    void setPadding(const Padding& padding) { change(_padding, padding, INVALIDATION_LAYOUT); }

protected:
    void commit() override;
    Travel thumbTravel() const override;

private:
    double thumbLength(double trackLength, double thickness) const;

    Padding _padding;
};

}   // namespace platform::ui
