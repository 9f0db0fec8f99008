/*
 * Pins down how a formatter made for "en" writes integers, decimals and prices, comparing tables
 * of values with their exact text. A malformed currency code gives a plain number and a message on
 * stderr.
 */
#include "platform/runtime/NumberFormatter.h"

#include <gtest/gtest.h>

namespace platform::runtime {
namespace {

TEST(NumberFormatter, EnglishIntegersGroupThousands) {
    NumberFormatter format("en");
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The last value is 2^53 + 1, which a double cannot hold: a detour through one would end in
    // 992.
    for (auto c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{-1234567, "-1,234,567"},
                   Case{9007199254740993, "9,007,199,254,740,993"}})
        EXPECT_EQ(format.formatInt(c.value), c.text) << c.value;
}

TEST(NumberFormatter, EnglishNumbersKeepUpToThreeFractionDigits) {
    NumberFormatter format("en");
    struct Case {
        double value;
        const char* text;
    };
    // Rounding happens at the third digit, so 0.0004 becomes a bare "0".
    for (auto c : {Case{0, "0"}, Case{1.5, "1.5"}, Case{2, "2"}, Case{1234.5678, "1,234.568"}, Case{-0.25, "-0.25"},
                   Case{0.0004, "0"}})
        EXPECT_EQ(format.formatNumber(c.value), c.text) << c.value;
}

TEST(NumberFormatter, EnglishPricesInTheirCurrency) {
    NumberFormatter format("en");
    struct Case {
        double amount;
        const char* code;
        const char* text;
    };
    // The currency decides the fraction digits: 1999 dollars get ".00", 120 yen get none.
    for (auto c : {Case{0.99, "USD", "$0.99"}, Case{1999, "USD", "$1,999.00"}, Case{4.5, "usd", "$4.50"},
                   Case{2.99, "EUR", "€2.99"}, Case{120, "JPY", "¥120"}})
        EXPECT_EQ(format.formatCurrency(c.amount, c.code), c.text) << c.amount << " " << c.code;
}

TEST(NumberFormatter, AMalformedCurrencyCodeFallsBackToANumber) {
    NumberFormatter format("en");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(format.formatCurrency(1.5, "dollars"), "1.5");
    auto err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("'dollars' is not a currency code"), std::string::npos) << err;
}

}   // namespace
}   // namespace platform::runtime
