/*
 * Derives the camera's fit, zoom, offsets and height range from the stage size and the level's
 * zoom. fit() comes first, because it stores the stage size, fit factor and minimum scale that
 * each adjust() reads.
 */
#include "tidewhistle/gameplay/CameraRig.h"

#include "tidewhistle/gameplay/Camera.h"

#include <algorithm>

namespace tidewhistle {

void CameraRig::fit(Camera& camera, double stageWidth, double stageHeight, double zoomMultiplier, bool running) {
    _stageWidth = stageWidth;
    _stageHeight = stageHeight;
    // The larger of the two stage-to-base ratios wins: a 2272 x 1536 stage gives 2 and 2.4, so the
    // factor is 2.4.
    _scaleFactor = 1 / std::min(BASE_WIDTH / stageWidth, BASE_HEIGHT / stageHeight);
    camera.init(stageWidth, stageHeight, _scaleFactor);
    camera.setScaleX(1);
    camera.setScaleY(1);
    _minimumCameraScale = stageHeight / WORLD_HEIGHT / camera.baseScaleX();
    _aspectRatioCameraScaleAdjustment = (stageWidth / stageHeight) / (16.0 / 9.0);
    camera.setTargetX(stageWidth / 2);
    camera.setTargetY(stageHeight / 2);
    adjust(camera, zoomMultiplier, running);
}

void CameraRig::adjust(Camera& camera, double zoomMultiplier, bool running) {
    const double minimum = _minimumCameraScale;
    // A multiplier of 1 gives 1 and larger ones approach the minimum: with 0.625, a multiplier of
    // 2 gives 0.8125.
    _cameraScaleA = minimum + (1 - minimum) / zoomMultiplier;
    const double zoom = std::max(minimum, _cameraScaleA * _cameraScaleB * _aspectRatioCameraScaleAdjustment *
                                              GLOBAL_CAMERA_SCALE_ADJUSTMENT);
    camera.setScaleX(zoom);
    camera.setScaleY(zoom);
    const double worldPerPixel = 1 / (_scaleFactor * zoom);
    _cb = _stageWidth * PLAYER_CAMERA_OFFSET_X_FACTOR * worldPerPixel;
    _cb2 = _stageWidth * PLAYER_CAMERA_OFFSET_X_FACTOR_CHASED * worldPerPixel;
    _cb3 = _stageWidth * PLAYER_CAMERA_OFFSET_X_FACTOR_FLYING * worldPerPixel;
    _cc = _stageHeight * PLAYER_CAMERA_OFFSET_Y_FACTOR * worldPerPixel;
    _ce = _stageHeight * worldPerPixel * 0.5;
    const double ce2 = (_stageHeight - RUNNING_SEA_PIXELS) * worldPerPixel * 0.5;
    _cameraMinY = _ce;
    _cameraMaxY = WORLD_HEIGHT - (running ? ce2 : _ce);
}

void CameraRig::resetScales() {
    _cameraScaleA = _cameraScaleB = 1;
}

double CameraRig::clampY(double y) const {
    // At the minimum zoom, when not running, both limits come to 512, and rounding could swap
    // them; std::clamp is undefined for a lower limit above the upper.
    return std::clamp(y, _cameraMinY, std::max(_cameraMinY, _cameraMaxY));
}

}   // namespace tidewhistle
