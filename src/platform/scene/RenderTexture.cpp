/*
 * Records objects as geometry in pixel space and leaves the pixels to the backend, which reads the
 * pending list and then calls markApplied. Later changes to a drawn object do not alter what was
 * captured.
 */
#include "platform/scene/RenderTexture.h"

#include "platform/scene/DisplayObject.h"
#include "platform/scene/Painter.h"

#include <algorithm>
#include <cmath>

namespace platform::scene {

namespace {

int pixels(double points, double scale) {
    // Rounds up so that no part is cut off: 10.2 points at scale 2 need 21 pixels. A zero size
    // still gets one.
    return std::max(1, static_cast<int>(std::ceil(points * (scale > 0 ? scale : 1))));
}

}   // namespace

RenderTexture::RenderTexture(double width, double height, bool persistent, double scale)
    : ConcreteTexture(pixels(width, scale), pixels(height, scale), scale > 0 ? scale : 1), _persistent(persistent) {}

void RenderTexture::drawObject(DisplayObject& object, const Matrix* matrix, double alpha) {
    if (!_persistent) clear();
    RenderState base;
    base.matrix.scale(scale(), scale());
    base.alpha = alpha;
    base.clipped = true;
    base.clip = {0, 0, static_cast<double>(pixelWidth()), static_cast<double>(pixelHeight())};
    Matrix placement = matrix ? *matrix : object.transformationMatrix();
    placement.concat(base.matrix);
    Painter painter(_pending);
    object.renderWithMatrix(painter, base, placement);
}

void RenderTexture::clear() {
    // Draws not yet applied would be wiped anyway; the flag keeps the texture pending even with no
    // batches.
    _pending.clear();
    _clearPending = true;
}

void RenderTexture::markApplied() {
    _pending.clear();
    _clearPending = false;
}

}   // namespace platform::scene
