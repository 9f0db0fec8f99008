/*
 * Reduces a printf-style text to one letter per placeholder, so that texts can be compared by the
 * arguments they take, and puts such letters into words for messages.
 */
#include "assetc/PrintfPlaceholders.h"

namespace assetc {

std::optional<std::string> PrintfPlaceholders::of(std::string_view text) {
    std::string kinds;
    // For "%d%% of %.2f", %d adds 'd', %% is skipped and %.2f adds 'f', giving "df".
    for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at)) {
        ++at;
        if (at < text.size() && text[at] == '%') {
            ++at;
            continue;
        }
        at = text.find_first_not_of("-+ #0", at);
        at = text.find_first_not_of("0123456789", at);
        if (at < text.size() && text[at] == '.') at = text.find_first_not_of("0123456789", at + 1);
        // When the text ends inside a placeholder, as in "50%", the searches above return npos,
        // which passes through the later ones and lands here.
        if (at >= text.size()) return std::nullopt;
        // Length modifiers are not skipped, so "%ld" is refused at the 'l'.
        const char conversion = text[at++];
        if (std::string_view("diuxXo").find(conversion) != std::string_view::npos)
            kinds += 'd';
        else if (std::string_view("fFeEgG").find(conversion) != std::string_view::npos)
            kinds += 'f';
        else if (conversion == 's')
            kinds += 's';
        else
            return std::nullopt;
    }
    return kinds;
}

std::string PrintfPlaceholders::describe(std::string_view kinds) {
    if (kinds.empty()) return "nothing";
    std::string words;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        words += std::string(i == 0 ? "" : ", then ") + (kinds[i] == 's'   ? "a text"
                                                         : kinds[i] == 'd' ? "a whole number"
                                                         : kinds[i] == 'f' ? "a real"
                                                                           : "?");
    return words;
}

}   // namespace assetc
