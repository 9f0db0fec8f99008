/*
 * Cuts text into views without copying, so the caller's buffer must outlive what trim, lines and
 * nextWord return; words() alone makes strings of its own.
 */
#include "platform/runtime/ScriptText.h"

#include <algorithm>

namespace platform::runtime {

bool ScriptText::isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r' || c == '\n';
}

std::string_view ScriptText::trim(std::string_view text) {
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    // base() is one past the last non-space character. In blank text it equals begin() while first
    // is end(), hence the comparison below.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    return first < last ? std::string_view(first, last) : std::string_view();
}

std::vector<std::string_view> ScriptText::lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        // "a\n" gives one line, "a\n\nb" gives three with an empty one between.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

std::string_view ScriptText::nextWord(std::string_view& text) {
    text = trim(text);
    const auto end = std::find_if(text.begin(), text.end(), isSpace);
    const std::string_view word(text.begin(), end);
    text = trim(std::string_view(end, text.end()));
    return word;
}

std::vector<std::string> ScriptText::words(std::string_view text) {
    std::vector<std::string> words;
    for (auto word = nextWord(text); !word.empty(); word = nextWord(text)) words.emplace_back(word);
    return words;
}

}   // namespace platform::runtime
