#pragma once
#include <fmt/printf.h>

#include <exception>
#include <string>
#include <string_view>

namespace platform::codec {

// Fills printf-style texts that come from data ("%s", "%d", "%i", "%f", "%.2f", "%%", widths and flags) on
// fmt::sprintf. A format that does not fit its arguments yields the text as it stands and is reported once.
class TextFormatter {
public:
    template <class... Args>
    static std::string format(std::string_view text, const Args&... args) {
        try {
            return fmt::sprintf(text, args...);
        } catch (const std::exception& fault) {
            reportOnce(text, fault.what());
            return std::string(text);
        }
    }

private:
    // Writes the fault to stderr the first time this format text fails.
    static void reportOnce(std::string_view text, const char* fault);
};

}   // namespace platform::codec
