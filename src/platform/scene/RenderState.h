#pragma once
#include "platform/scene/BlendMode.h"
#include "platform/scene/Matrix.h"
#include "platform/scene/Rectangle.h"

namespace platform::scene {

// What an object inherits when it is drawn: the transform to the render target, the product of the
// alphas above it, the resolved blend mode and the clip rectangle of the masks above it.
struct RenderState {
    Matrix matrix;
    double alpha = 1;
    BlendMode blendMode = BlendMode::NORMAL;
    bool clipped = false;
    Rectangle clip;   // in target pixels; used when clipped
};

}   // namespace platform::scene
