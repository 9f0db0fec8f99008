#include "platform/codec/TextFormatter.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace platform::codec {

void TextFormatter::reportOnce(std::string_view text, const char* fault) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    const std::lock_guard lock(mutex);
    if (!reported.emplace(text).second) return;
    std::fprintf(stderr, "TextFormatter: the text \"%.*s\" does not fit its arguments (%s); shown unformatted\n",
                 static_cast<int>(text.size()), text.data(), fault);
}

} // namespace platform::codec
