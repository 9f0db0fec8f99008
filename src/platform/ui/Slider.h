#pragma once
#include "platform/ui/RangeControl.h"
#include "platform/ui/SkinSet.h"

namespace platform::ui {

// A range control with one track skin stretched along its length and the thumb centred on the track;
// a vertical slider has its minimum at the bottom.
class Slider : public RangeControl {
public:
    void setTrackSkin(const Skin& skin);

protected:
    void commit() override;
    Travel thumbTravel() const override;
    bool minimumAtEnd() const override { return direction() == Direction::VERTICAL; }

private:
    SkinSet _track;   // the up look only, a child while set
};

}   // namespace platform::ui
