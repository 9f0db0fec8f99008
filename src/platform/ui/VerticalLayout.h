#pragma once
#include "platform/scene/TextAlign.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/LinearLayout.h"

namespace platform::ui {

// Items from top to bottom, aligned left, centred or right in the width.
class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(true) {}

    void setHorizontalAlign(scene::HAlign align) { setCrossAlign(alignFraction(align)); }
};

}   // namespace platform::ui
