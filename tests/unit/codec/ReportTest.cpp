/*
 * Checks that report() writes one line per call to stderr, starting with the place, or with the
 * program name before it once one is set.
 */
#include "platform/codec/Report.h"

#include <gtest/gtest.h>

using platform::codec::report;

TEST(Report, WritesOneLineNamedByTheProgramAndThePlace) {
    testing::internal::CaptureStderr();
    report("cfg/windows.xml", "no element for \"{}\"", "main");
    platform::codec::setReportProgram("tidewhistle");
    report("dat10", "left out");
    // The name outlasts the call, so it is cleared for later tests.
    platform::codec::setReportProgram("");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "cfg/windows.xml: no element for \"main\"\ntidewhistle: dat10: left out\n");
}
