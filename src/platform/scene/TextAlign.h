#pragma once

namespace platform::scene {

// Where text lines sit inside a text field's box.
enum class HAlign { LEFT, CENTER, RIGHT };
enum class VAlign { TOP, CENTER, BOTTOM };

}   // namespace platform::scene
