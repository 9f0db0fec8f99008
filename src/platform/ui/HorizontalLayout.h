#pragma once
#include "platform/scene/TextAlign.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/LinearLayout.h"

namespace platform::ui {

// Items from left to right, aligned to the top, the middle or the bottom of the height.
class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(false) {}

    void setVerticalAlign(scene::VAlign align) { setCrossAlign(alignFraction(align)); }
};

}   // namespace platform::ui
