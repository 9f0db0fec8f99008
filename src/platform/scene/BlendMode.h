#pragma once

namespace platform::scene {

// How an object's pixels combine with what is already drawn. AUTO takes the parent's mode; the stage
// starts from NORMAL. SCREEN needs a custom blend function; renderers without one draw it as ADD.
enum class BlendMode { AUTO, NORMAL, ADD, NONE, MULTIPLY, SCREEN };

}   // namespace platform::scene
