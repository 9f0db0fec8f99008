/*
 * Checks two start-up choices that App derives from the device: the frame rate and the graphics
 * library with its scale.
 */
#include "tidewhistle/App.h"

#include "platform/runtime/DeviceProfile.h"
#include "tidewhistle/Constants.h"

#include <gtest/gtest.h>

#include <string>

using platform::runtime::DeviceProfile;
using tidewhistle::App;
using tidewhistle::Constants;

// Only the Android cases vary with the screen's short side: 480 gives 50, 640 gives 55 and 720
// gives 60. The same small profile gives 60 on iOS and Linux.
TEST(AppFrameRate, FollowsTheDeviceProfileOnTheBuildsPlatform) {
    struct Case {
        int platform;
        std::string device;
        int rate;
    };
    const Case cases[] = {
        {Constants::PLATFORM_ANDROID, "android-small", 50},   // short side 480
        {Constants::PLATFORM_ANDROID, "android-hd", 60},      // 720
        {Constants::PLATFORM_ANDROID, "desktop", 55},         // 640
        {Constants::PLATFORM_IOS, "iphone", 60},              // iPhone5,1
        {Constants::PLATFORM_IOS, "ipad", 60},                // iPad3,1
        {Constants::PLATFORM_IOS, "android-small", 60},       // no model of the table
        {Constants::PLATFORM_LINUX, "android-small", 60},
    };
    // The looked-up profile is dereferenced unchecked, so each device name in the table must be
    // one DeviceProfile knows.
    for (const Case& c : cases)
        EXPECT_EQ(App::chooseFrameRate(c.platform, *DeviceProfile::byName(c.device)), c.rate) << c.device;
}

TEST(AppGraphicsSize, TakesTheLowLibraryBelow480PixelsHigh) {
    struct Case {
        int height;
        std::string_view suffix;
        double scale;
    };
    // Heights 479 and 480 pin the switch: 480 itself already takes "_med" at full scale.
    for (const Case c : {Case{320, "_low", 0.5}, Case{479, "_low", 0.5}, Case{480, "_med", 1}, Case{1536, "_med", 1}}) {
        const App::GraphicsSize size = App::graphicsSizeFor(c.height);
        EXPECT_EQ(size.libSuffix, c.suffix) << c.height;
        EXPECT_EQ(size.contentScaleFactor, c.scale) << c.height;
    }
}
