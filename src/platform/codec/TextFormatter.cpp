/*
 * Remembers each text already reported in a set guarded by a mutex, so a text that fails on every
 * call writes its fault once.
 */
#include "platform/codec/TextFormatter.h"

#include "platform/codec/Report.h"
#include <mutex>
#include <set>

namespace platform::codec {

void TextFormatter::reportOnce(std::string_view text, const char* fault) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    const std::lock_guard lock(mutex);
    if (!reported.emplace(text).second) return;
    report("TextFormatter", "the text \"{}\" does not fit its arguments ({}); shown unformatted", text, fault);
}

}   // namespace platform::codec
