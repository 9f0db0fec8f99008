/*
 * Lays out a scroll bar made of a thumb alone. commit() settles the bar's size, derives the
 * thumb's length from page and range and then places it, while thumbTravel() gives the start and
 * length of its path inside the paddings.
 */
#include "platform/ui/SimpleScrollBar.h"

#include <algorithm>

namespace platform::ui {

SimpleScrollBar::SimpleScrollBar() {
    setDirection(Direction::VERTICAL);
}

double SimpleScrollBar::thumbLength(double trackLength, double thickness) const {
    const double range = maximum() - minimum();
    if (range <= 0 || page() <= 0) return trackLength;
    // Range plus page is the whole content: a track of 200 with page 100 and range 300 gives 50.
    // The lower bound is capped at the track because clamp needs its bounds in order.
    return std::clamp(trackLength * page() / (range + page()), std::min(thickness, trackLength), trackLength);
}

void SimpleScrollBar::commit() {
    const bool vertical = direction() == Direction::VERTICAL;
    Button& bar = thumb();
    if (!explicitWidth() || !explicitHeight()) bar.clearExplicitSize();   // measure the thumb's own look
    const auto [width, height] = resolveSize({bar.width() + _padding.horizontal(), bar.height() + _padding.vertical()});
    setActualSize(width, height);

    const double thickness = vertical ? width - _padding.horizontal() : height - _padding.vertical();
    const double track = vertical ? height - _padding.vertical() : width - _padding.horizontal();
    const double length = thumbLength(std::max(track, 0.0), thickness);
    // thumbTravel() reads the bar's actual size and the thumb's size, so both are set before the
    // position is asked for.
    bar.setSize(vertical ? thickness : length, vertical ? length : thickness);
    bar.setVisible(maximum() > minimum());
    const double position = thumbPosition();
    bar.setPosition(vertical ? _padding.left : position, vertical ? position : _padding.top);
}

RangeControl::Travel SimpleScrollBar::thumbTravel() const {
    const bool vertical = direction() == Direction::VERTICAL;
    const double start = vertical ? _padding.top : _padding.left;
    const double track = vertical ? actualHeight() - _padding.vertical() : actualWidth() - _padding.horizontal();
    const double thumb = vertical ? this->thumb().height() : this->thumb().width();
    return {start, std::max(0.0, track - thumb)};
}

}   // namespace platform::ui
