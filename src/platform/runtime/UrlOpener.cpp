/*
 * Checks an address by its text alone, then passes it to SDL_OpenURL if _browserEnabled is set;
 * each refusal or failure is reported.
 */
#include "platform/runtime/UrlOpener.h"

#include "platform/codec/Report.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace platform::runtime {
namespace {

// The prefix must be lower case, because only the text's characters are folded.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char wanted, char got) { return std::tolower(static_cast<unsigned char>(got)) == wanted; });
}

bool hasSpaceOrControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes above 0x7f would be negative and count as control characters
        // without this cast.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

}   // namespace

UrlOpener::UrlOpener(Lock) {}

bool UrlOpener::isOpenable(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (startsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    return !rest.empty() && rest.front() != '/' && !hasSpaceOrControl(url);
}

bool UrlOpener::open(std::string_view url) {
    if (!isOpenable(url)) {
        codec::report("url", "refused to open '{}' (only http and https addresses open)", url);
        return false;
    }
    if (!_browserEnabled) {
        codec::report("url", "not opening {} (no window)", url);
        // Counts as success, so callers behave the same with or without a browser.
        return true;
    }
    // A string_view need not end in a null character; the string copy supplies it.
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        codec::report("url", "the browser did not open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}   // namespace platform::runtime
