#include "platform/ui/Slider.h"

#include "platform/ui/Alignment.h"

#include <algorithm>

namespace platform::ui {

void Slider::setTrackSkin(const Skin& skin) {
    if (_shownTrack) _shownTrack->removeFromParent();
    _track.set(SkinSet::Slot::UP, skin);
    _shownTrack = _track.look(SkinSet::Slot::UP).object;
    if (_shownTrack) addChildAt(_shownTrack, 0);
    invalidate(INVALIDATION_SKIN);
}

void Slider::commit() {
    const bool horizontal = direction() == Direction::HORIZONTAL;
    const SkinSet::Look& track = _track.look(SkinSet::Slot::UP);
    const double thumbW = thumb().width(), thumbH = thumb().height();
    const auto [width, height] = resolveSize({std::max(track.width, thumbW), std::max(track.height, thumbH)});
    setActualSize(width, height);
    if (_shownTrack) {
        // Stretched along the axis, its own thickness across it, centred.
        _shownTrack->setWidth(horizontal ? width : track.width);
        _shownTrack->setHeight(horizontal ? track.height : height);
        moveBoundsTo(*_shownTrack, *this, horizontal ? 0 : (width - track.width) / 2,
                     horizontal ? (height - track.height) / 2 : 0);
    }
    const double position = thumbPosition();
    if (horizontal)
        thumb().setPosition(position, (height - thumbH) / 2);
    else
        thumb().setPosition((width - thumbW) / 2, position);
}

RangeControl::Travel Slider::thumbTravel() const {
    const double length = along(actualWidth(), actualHeight()) - along(thumb().width(), thumb().height());
    return {0, std::max(0.0, length)};
}

} // namespace platform::ui
