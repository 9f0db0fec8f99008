#pragma once

namespace platform::scene {

// The phase of a touch: pressed, moved while pressed, held still, released, or a pointer moving unpressed.
enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, HOVER };

}   // namespace platform::scene
