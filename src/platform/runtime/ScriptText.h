#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform::runtime {

// The lines and words of a script file (--input, --services): every kind of white space (blank, tab, form feed,
// vertical tab, carriage return) separates words alike, so a line of odd white space is as blank as an empty one.
class ScriptText {
public:
    ScriptText() = delete;

    static bool isSpace(char c);
    static std::string_view trim(std::string_view text);
    // The text's lines, split at each '\n'; a last line without one counts, an empty text has none.
    static std::vector<std::string_view> lines(std::string_view text);
    // Cuts the next word off the front of `text` and leaves the rest trimmed.
    static std::string_view nextWord(std::string_view& text);
    static std::vector<std::string> words(std::string_view text);
};

}   // namespace platform::runtime
