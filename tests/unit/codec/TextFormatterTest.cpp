/*
 * Checks printf-style formatting with typed arguments: matching arguments are filled in, while a
 * mismatch gives back the raw text and reports it on stderr once per text. The tables hold
 * finished results, so the loops only compare.
 */
#include "platform/codec/TextFormatter.h"

#include <gtest/gtest.h>

#include <string>

using platform::codec::TextFormatter;

namespace {

// The format call is made while the table is built, because its arguments differ in number and
// type from row to row.
struct Case {
    std::string formatted;
    std::string expected;
};

}   // namespace

TEST(TextFormatter, FillsThePlaceholdersTheDataUses) {
    const std::string name = "Ann";
    // 61.25 is exact in binary, so "%.1f" meets a true tie and rounds to the even digit, 61.2.
    for (const Case& c : std::initializer_list<Case>{
             {TextFormatter::format("%s", "text"), "text"},
             {TextFormatter::format("%s", name), "Ann"},
             {TextFormatter::format("%d coins", 42), "42 coins"},
             {TextFormatter::format("%i", -7), "-7"},
             {TextFormatter::format("%f", 1.5), "1.500000"},
             {TextFormatter::format("%.2f", 3.14159), "3.14"},
             {TextFormatter::format("100%%"), "100%"},
             {TextFormatter::format("[%5d|%-5d|%05d|%+d]", 1, 2, 3, 4), "[    1|2    |00003|+4]"},
             {TextFormatter::format("[%8.3f|%6s]", 2.0, "ab"), "[   2.000|    ab]"},
             {TextFormatter::format("%s ran %d m in %.1f s", "Ann", 1200, 61.25), "Ann ran 1200 m in 61.2 s"},
             {TextFormatter::format("no placeholders"), "no placeholders"},
         })
        EXPECT_EQ(c.formatted, c.expected);
}

TEST(TextFormatter, ReturnsTheRawTextWhenFormatAndArgumentsDisagree) {
    // The text comes back whole, not half filled: "%s and %s" with one argument keeps both
    // placeholders.
    for (const Case& c : std::initializer_list<Case>{
             {TextFormatter::format("%d points", "many"), "%d points"},
             {TextFormatter::format("%s and %s", "one"), "%s and %s"},
             {TextFormatter::format("%q", 1), "%q"},
             {TextFormatter::format("50%", 1), "50%"},
             {TextFormatter::format("%f m", std::string("far")), "%f m"},
             {TextFormatter::format("%s m", 5), "%s m"},   // %s takes text only
         })
        EXPECT_EQ(c.formatted, c.expected);
}

TEST(TextFormatter, ReportsEachFaultyTextOnce) {
    testing::internal::CaptureStderr();
    // Reports are remembered by format text and not by argument, so "y" adds no line. These texts
    // must not be used by another test in the process, or their report would already be spent.
    TextFormatter::format("%d reported once", "x");
    TextFormatter::format("%d reported once", "y");
    TextFormatter::format("%d reported too", "z");
    const std::string log = testing::internal::GetCapturedStderr();
    // Equal first and last positions mean at most one occurrence; the next check rules out none at
    // all.
    EXPECT_EQ(log.find("%d reported once"), log.rfind("%d reported once"));
    EXPECT_NE(log.find("%d reported once"), std::string::npos);
    EXPECT_NE(log.find("%d reported too"), std::string::npos);
}
