/*
 * Draws a slider from one track skin and a thumb. commit() measures both, stretches the track
 * along the axis and centres track and thumb across it; thumbTravel() is the length left over for
 * the thumb.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/Alignment.h"

#include <algorithm>

namespace platform::ui {

using scene::DisplayObject;

void Slider::setTrackSkin(const Skin& skin) {
    _track.set(SkinSet::Slot::UP, skin);   // takes the old track off
    // Index 0 keeps the track behind the thumb.
    if (DisplayObject* track = _track.look(SkinSet::Slot::UP).object) addChildAt(track, 0);
    invalidate(INVALIDATION_SKIN);
}

void Slider::commit() {
    const bool horizontal = direction() == Direction::HORIZONTAL;
    const SkinSet::Look& track = _track.look(SkinSet::Slot::UP);
    const double thumbW = thumb().width(), thumbH = thumb().height();
    const auto [width, height] = resolveSize({std::max(track.width, thumbW), std::max(track.height, thumbH)});
    setActualSize(width, height);
    if (DisplayObject* shown = track.object) {
        // Stretched along the axis, its own thickness across it, centred.
        shown->setWidth(horizontal ? width : track.width);
        shown->setHeight(horizontal ? track.height : height);
        // A track 10 thick in a horizontal slider 40 high starts at 15.
        moveBoundsTo(*shown, *this, horizontal ? 0 : (width - track.width) / 2,
                     horizontal ? (height - track.height) / 2 : 0);
    }
    const double position = thumbPosition();
    if (horizontal)
        thumb().setPosition(position, (height - thumbH) / 2);
    else
        thumb().setPosition((width - thumbW) / 2, position);
}

RangeControl::Travel Slider::thumbTravel() const {
    // Uses the actual size, which commit() therefore sets before it asks for the thumb's position.
    // A length of 200 and a thumb of 30 leave 170.
    const double length = along(actualWidth(), actualHeight()) - along(thumb().width(), thumb().height());
    return {0, std::max(0.0, length)};
}

}   // namespace platform::ui
