#pragma once

namespace platform::ui {

// The touch state of a button: idle, pressed with the finger inside, under an unpressed pointer, or
// switched off.
enum class ButtonState { UP, DOWN, HOVER, DISABLED };

}   // namespace platform::ui
