/*
 * Builds three ICU formatters for one locale and turns numbers into UTF-8 text with them. A
 * formatter that could not be made stays null, and the methods then fall back: prices to
 * formatNumber(), plain numbers and integers to std::to_string().
 */
#include "platform/runtime/NumberFormatter.h"

#include "platform/codec/Report.h"

#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>

namespace platform::runtime {
namespace {

std::unique_ptr<icu::NumberFormat> makeFormat(const icu::Locale& locale, UNumberFormatStyle style) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, style, status));
    // Only errors count: ICU's warnings, such as the one for using default locale data, still come
    // with a usable format.
    if (U_FAILURE(status)) {
        codec::report("number format", "no number format for locale '{}': {}", locale.getName(), u_errorName(status));
        return nullptr;
    }
    return format;
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

bool isCurrencyCode(std::string_view code) {
    // Checks the shape only, three letters of either case: "usd" passes, "US$" does not.
    return code.size() == 3 &&
           std::all_of(code.begin(), code.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

}   // namespace

NumberFormatter::NumberFormatter(std::string_view locale) : _locale(locale) {
    icu::Locale icuLocale(_locale.c_str());
    _integer = makeFormat(icuLocale, UNUM_DECIMAL);
    _number = makeFormat(icuLocale, UNUM_DECIMAL);
    _currency = makeFormat(icuLocale, UNUM_CURRENCY);
    if (_integer) _integer->setMaximumFractionDigits(0);
}

NumberFormatter::~NumberFormatter() = default;

std::string NumberFormatter::formatInt(std::int64_t value) const {
    icu::UnicodeString text;
    if (!_integer) return std::to_string(value);
    return toUtf8(_integer->format(static_cast<int64_t>(value), text));
}

std::string NumberFormatter::formatNumber(double value) const {
    icu::UnicodeString text;
    // std::to_string writes six decimals, so 0.5 becomes "0.500000".
    if (!_number) return std::to_string(value);
    return toUtf8(_number->format(value, text));
}

std::string NumberFormatter::formatCurrency(double amount, std::string_view isoCode) const {
    if (!isCurrencyCode(isoCode) || !_currency) {
        codec::report("number format", "'{}' is not a currency code; writing {} as a number", isoCode, amount);
        return formatNumber(amount);
    }
    std::string upper(isoCode);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return std::toupper(c); });
    // US_INV marks plain ASCII text; setCurrency() wants it as null-terminated UTF-16.
    icu::UnicodeString code(upper.c_str(), static_cast<int32_t>(upper.size()), US_INV);
    UErrorCode status = U_ZERO_ERROR;
    // The one currency formatter serves all calls and keeps the last code, so the code must be set
    // before each format.
    _currency->setCurrency(code.getTerminatedBuffer(), status);
    icu::UnicodeString text;
    return toUtf8(_currency->format(amount, text));
}

}   // namespace platform::runtime
