#include "assetc/PrintfPlaceholders.h"

#include <gtest/gtest.h>

namespace assetc::test {
namespace {

TEST(PrintfPlaceholders, ReadsWhatTheFormatterFillsInOrder) {
    struct Case {
        const char* text;
        std::optional<std::string> kinds;
    };
    for (const auto& c : {Case{"Ahoy", ""}, Case{"%s earned %d gold", "sd"}, Case{"%i and %u", "dd"},
                          Case{"%.2f knots", "f"}, Case{"%-5.1f%%", "f"}, Case{"%+03d", "d"}, Case{"%e %g", "ff"},
                          Case{"100%% sure", ""}, Case{"100%!", std::nullopt}, Case{"%q", std::nullopt},
                          Case{"ends in %", std::nullopt}, Case{"%1$s", std::nullopt}, Case{"%c", std::nullopt}})
        EXPECT_EQ(PrintfPlaceholders::of(c.text), c.kinds) << c.text;
    // A lone percent sign before a space and a letter is a placeholder with the space flag, as printf reads it.
    EXPECT_EQ(PrintfPlaceholders::of("100% sure"), "s");
}

TEST(PrintfPlaceholders, DescribesKindsInWords) {
    EXPECT_EQ(PrintfPlaceholders::describe(""), "nothing");
    EXPECT_EQ(PrintfPlaceholders::describe("sdf"), "a text, then a whole number, then a real");
}

}   // namespace
}   // namespace assetc::test
