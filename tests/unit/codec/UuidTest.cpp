/*
 * Checks that generated UUIDs are lower case with the version 4 and variant digits in place, and
 * that two in a row differ.
 */
#include "platform/codec/Uuid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using platform::codec::Uuid;

TEST(Uuid, GeneratesDistinctLowerCaseRandomUuids) {
    const std::string first = Uuid::generate();
    EXPECT_THAT(first, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(Uuid::generate(), first);
}
