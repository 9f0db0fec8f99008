#pragma once
#include "platform/ui/Slider.h"

namespace ostrane {

// The framework's slider: the UI kit's, with its minimum, maximum, step, page, value and UiEvent::CHANGE.
class ExtSlider : public platform::ui::Slider {
public:
    using Slider::Slider;
};

}   // namespace ostrane
