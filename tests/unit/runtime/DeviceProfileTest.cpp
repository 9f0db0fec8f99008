/*
 * Looks up device profiles by name and compares what they report about system, screen and
 * accelerometer with a table; an unknown or empty name must give no profile.
 */
#include "platform/runtime/DeviceProfile.h"

#include <gtest/gtest.h>

namespace platform::runtime {
namespace {

TEST(DeviceProfile, ProfilesByName) {
    struct Case {
        const char* name;
        // Only the start of this text and of the manufacturer is compared, so the table need not
        // follow changes in the rest.
        const char* osStart;
        const char* manufacturerStart;
        int width, height;
        bool accelerometer;
    };
    for (auto c :
         {Case{"desktop", "Linux", "Linux", 1136, 640, false},
          Case{"android-small", "Android ", "Android", 800, 480, true},
          Case{"android-hd", "Android ", "Android", 1280, 720, true},
          Case{"iphone", "iPhone OS ", "iOS", 1136, 640, true}, Case{"ipad", "iPhone OS ", "iOS", 2048, 1536, true}}) {
        auto profile = DeviceProfile::byName(c.name);
        // Stops the test here, as the checks below dereference the profile.
        ASSERT_TRUE(profile) << c.name;
        EXPECT_EQ(profile->name(), c.name);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the text begins with the prefix.
        EXPECT_EQ(profile->osDescription().rfind(c.osStart, 0), 0u) << profile->osDescription();
        EXPECT_EQ(profile->manufacturer().rfind(c.manufacturerStart, 0), 0u) << profile->manufacturer();
        EXPECT_EQ(profile->screenWidth(), c.width) << c.name;
        EXPECT_EQ(profile->screenHeight(), c.height) << c.name;
        EXPECT_EQ(profile->accelerometerSupported(), c.accelerometer) << c.name;
    }
    EXPECT_FALSE(DeviceProfile::byName("nokia"));
    EXPECT_FALSE(DeviceProfile::byName(""));
}

// The game picks an iOS frame rate by finding the model identifier in the OS description.
TEST(DeviceProfile, AppleProfilesNameTheirModel) {
    EXPECT_NE(DeviceProfile::byName("iphone")->osDescription().find("iPhone5,1"), std::string::npos);
    EXPECT_NE(DeviceProfile::byName("ipad")->osDescription().find("iPad3,1"), std::string::npos);
}

}   // namespace
}   // namespace platform::runtime
