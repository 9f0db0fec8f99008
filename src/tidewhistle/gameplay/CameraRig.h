#pragma once

namespace tidewhistle {

class Camera;

// How the run's camera sits on the screen: the screen-fit factor, the zoom from the level's schedule and from the
// play state, the offsets from the player to the camera target, and the view's sizes in world units that the
// offsets and the camera's height range are made of. Recomputed every sub-step from the screen and the zoom.
class CameraRig final {
public:
    // Fits the camera to a stage of w x h pixels: zoom 1, target at the stage's centre, the values recomputed.
    void fit(Camera& camera, double stageWidth, double stageHeight, double zoomMultiplier, bool running);
    // The zoom from the level's zoom multiplier and the two factors, never below the one that shows the world's
    // full height; the offsets and the height range follow. Running lets a little more sea show below the water.
    void adjust(Camera& camera, double zoomMultiplier, bool running);
    // Both zoom factors back to 1.
    void resetScales();

    double scaleFactor() const { return _scaleFactor; }
    double halfStageWidth() const { return _stageWidth / 2; }
    double halfStageHeight() const { return _stageHeight / 2; }
    double cameraScaleA() const { return _cameraScaleA; }
    void setCameraScaleA(double scale) { _cameraScaleA = scale; }
    double cameraScaleB() const { return _cameraScaleB; }
    void setCameraScaleB(double scale) { _cameraScaleB = scale; }
    double cameraOffsetX() const { return _cameraOffsetX; }
    void setCameraOffsetX(double offset) { _cameraOffsetX = offset; }
    double cameraOffsetY() const { return _cameraOffsetY; }
    void setCameraOffsetY(double offset) { _cameraOffsetY = offset; }

    // The offsets of each kind of play and the view's half sizes, in world units.
    double cb() const { return _cb; }     // plain play, x
    double cb2() const { return _cb2; }   // chased, x
    double cb3() const { return _cb3; }   // flying, x
    double cc() const { return _cc; }     // swinging and running, y
    double cc3() const { return 0; }      // flying, y
    double ce() const { return _ce; }     // half the visible height
    double cameraMinY() const { return _cameraMinY; }
    double cameraMaxY() const { return _cameraMaxY; }
    double spanCameraY() const { return _cameraMaxY - _cameraMinY; }
    double clampY(double y) const;
    double minimumCameraScale() const { return _minimumCameraScale; }
    double aspectRatioCameraScaleAdjustment() const { return _aspectRatioCameraScaleAdjustment; }

    static constexpr double PLAYER_CAMERA_OFFSET_X_FACTOR = 0.35;
    static constexpr double PLAYER_CAMERA_OFFSET_X_FACTOR_CHASED = 0.1;
    static constexpr double PLAYER_CAMERA_OFFSET_X_FACTOR_FLYING = 0.45;
    static constexpr double PLAYER_CAMERA_OFFSET_Y_FACTOR = -0.08;
    static constexpr double GLOBAL_CAMERA_SCALE_ADJUSTMENT = 0.97;
    static constexpr double BASE_WIDTH = 1136;
    static constexpr double BASE_HEIGHT = 640;
    static constexpr double WORLD_HEIGHT = 1024;   // from the top of the world to the water line
    // While running the camera may sit half this many stage pixels lower, so a strip of sea shows below the water.
    static constexpr double RUNNING_SEA_PIXELS = 50;

private:
    double _stageWidth = BASE_WIDTH;
    double _stageHeight = BASE_HEIGHT;
    double _scaleFactor = 1;
    double _minimumCameraScale = 1;
    double _aspectRatioCameraScaleAdjustment = 1;
    double _cameraScaleA = 1;
    double _cameraScaleB = 1;
    double _cameraOffsetX = 0;
    double _cameraOffsetY = 0;
    double _cb = 0;
    double _cb2 = 0;
    double _cb3 = 0;
    double _cc = 0;
    double _ce = 0;
    double _cameraMinY = 0;
    double _cameraMaxY = 0;
};

}   // namespace tidewhistle
