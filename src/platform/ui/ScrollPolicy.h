#pragma once

namespace platform::ui {

// Whether a scroller scrolls along an axis: only when the content is larger than the view (AUTO),
// always, even when the content fits (ON), or never (OFF).
enum class ScrollPolicy { AUTO, ON, OFF };

}   // namespace platform::ui
