#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace assetc {

// The placeholders of a printf-style text as the game's formatter fills them, one letter each in order: 's' a
// text (%s), 'd' a whole number (%d, %i, %u, %x, %o), 'f' a real (%f, %.2f, %e, %g); flags, widths and precisions
// are allowed, "%%" is a percent sign.
class PrintfPlaceholders {
public:
    // None when a '%' starts no placeholder the formatter can fill.
    static std::optional<std::string> of(std::string_view text);
    // "a text, then a whole number" for "sd"; "nothing" for "".
    static std::string describe(std::string_view kinds);
};

}   // namespace assetc
