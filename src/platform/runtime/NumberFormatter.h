#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class NumberFormat;
U_NAMESPACE_END

namespace platform::runtime {

// Locale-aware numbers and prices on ICU, for one locale fixed at construction ("en": "1,234", "1,234.5",
// "$0.99"). The formatters are made once and reused for every call.
class NumberFormatter {
public:
    explicit NumberFormatter(std::string_view locale = "en");
    ~NumberFormatter();
    NumberFormatter(const NumberFormatter&) = delete;
    NumberFormatter& operator=(const NumberFormatter&) = delete;

    std::string formatInt(std::int64_t value) const;   // grouped, no fraction
    std::string formatNumber(double value) const;      // the locale's default fraction digits
    // An amount in the currency of that ISO 4217 code ("USD"); a malformed code is reported and the amount is
    // written as a plain number.
    std::string formatCurrency(double amount, std::string_view isoCode) const;

private:
    std::string _locale;
    std::unique_ptr<icu::NumberFormat> _integer;
    std::unique_ptr<icu::NumberFormat> _number;
    std::unique_ptr<icu::NumberFormat> _currency;
};

}   // namespace platform::runtime
