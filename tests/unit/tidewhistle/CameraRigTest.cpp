/*
 * Checks how a rig fits a camera to a stage and limits its view, then how a camera alone turns a
 * target and a zoom into a world rectangle. Each stage size runs one sequence on the same rig and
 * camera: a fit, then two adjustments that build on the state left before them. Limits are
 * expected in world units, so shares of the stage in pixels are divided by the camera's total
 * scale.
 */
#include "tidewhistle/gameplay/CameraRig.h"
#include "tidewhistle/gameplay/Camera.h"

#include <gtest/gtest.h>

using tidewhistle::Camera;
using tidewhistle::CameraRig;

namespace {

// The expected values follow from the stage size. For 2048 x 1536 the factor is 1536 / 640 = 2.4,
// the adjustment (2048 / 1536) / (16 / 9) = 0.75 and the minimum zoom 1536 / (2.4 * 1024) = 0.625;
// the zoom is 0.97 times the adjustment.
struct Fit {
    double width;
    double height;
    double scaleFactor;
    double aspectAdjustment;
    double minimumZoom;
    double zoom;   // with both zoom factors and the level's zoom at 1
};

class CameraRigTest : public ::testing::TestWithParam<Fit> {};

TEST_P(CameraRigTest, FitsTheStageAndZoomsByTheScheduleAndTheState) {
    const Fit& fit = GetParam();
    Camera camera;
    CameraRig rig;
    rig.fit(camera, fit.width, fit.height, 1, false);
    EXPECT_NEAR(rig.scaleFactor(), fit.scaleFactor, 1e-9);
    EXPECT_NEAR(rig.aspectRatioCameraScaleAdjustment(), fit.aspectAdjustment, 1e-9);
    EXPECT_NEAR(rig.minimumCameraScale(), fit.minimumZoom, 1e-9);
    EXPECT_NEAR(camera.scaleX(), fit.scaleFactor * fit.zoom, 1e-6) << "the zoom multiplies the fit factor";
    EXPECT_EQ(camera.targetX(), fit.width / 2) << "the target starts at the stage's centre";

    // Reused after the running adjustment below, so that check also relies on the zoom staying the
    // same.
    const double worldPerPixel = 1 / camera.scaleX();
    EXPECT_NEAR(rig.cb(), fit.width * 0.35 * worldPerPixel, 1e-6);
    EXPECT_NEAR(rig.cb2(), fit.width * 0.1 * worldPerPixel, 1e-6);
    EXPECT_NEAR(rig.cb3(), fit.width * 0.45 * worldPerPixel, 1e-6);
    EXPECT_NEAR(rig.cc(), fit.height * -0.08 * worldPerPixel, 1e-6);
    EXPECT_NEAR(rig.ce(), fit.height * worldPerPixel / 2, 1e-6);
    EXPECT_NEAR(rig.cameraMinY(), rig.ce(), 1e-9);
    EXPECT_NEAR(rig.cameraMaxY(), 1024 - rig.ce(), 1e-9);

    rig.adjust(camera, 1, true);
    // On the 1136 x 640 stage the limit moves from about 693.6 to 719.4.
    EXPECT_NEAR(rig.cameraMaxY(), 1024 - (fit.height - 50) * worldPerPixel / 2, 1e-6) << "more sea while running";

    // However far the schedule and the state zoom out, the view never shows more than the world's height.
    rig.setCameraScaleB(0.1);
    rig.adjust(camera, 5, false);
    // On the smaller stage the floor gives 640 / 0.625 = 1024, exactly the world's height.
    EXPECT_NEAR(camera.scaleY(), fit.scaleFactor * fit.minimumZoom, 1e-9);
    EXPECT_NEAR(camera.rect().height, 1024, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Devices, CameraRigTest,
                         ::testing::Values(Fit{1136, 640, 1, 0.9984375, 0.625, 0.968484},
                                           Fit{2048, 1536, 2.4, 0.75, 0.625, 0.7275}));

TEST(CameraTest, TheViewMovesWithTheTargetAndGrowsWithTheZoomFromItsOrigin) {
    Camera camera;
    camera.init(1000, 500, 2);
    camera.setTargetX(300);
    camera.setTargetY(200);
    EXPECT_EQ(camera.rect(), (platform::scene::Rectangle{-200, -50, 1000, 500}));
    camera.setScaleX(0.25);
    camera.setScaleY(0.25);
    EXPECT_EQ(camera.harness().scaleX(), 0.5) << "the base scale times the zoom";
    EXPECT_EQ(camera.rect(), (platform::scene::Rectangle{-200, -50, 2000, 1000})) << "a zoom alone keeps the origin";
    camera.setTargetX(300);
    camera.setTargetY(200);
    // Half of the new 2000 x 1000 view is taken off the target: 300 - 1000 and 200 - 500.
    EXPECT_EQ(camera.rect(), (platform::scene::Rectangle{-700, -300, 2000, 1000})) << "the next target recentres it";
}

}   // namespace
