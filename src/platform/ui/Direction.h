#pragma once

namespace platform::ui {

// The axis along which a tab bar stacks its tabs or a slider or scroll bar moves its thumb.
enum class Direction { HORIZONTAL, VERTICAL };

}   // namespace platform::ui
