#pragma once
#include "platform/runtime/Singleton.h"

#include <string_view>

namespace platform::runtime {

// Opens web pages in the system browser, through SDL (no shell), and only for http and https addresses.
// Until the runtime opens a window (and always headless) an accepted address is logged instead of opened.
class UrlOpener : public Singleton<UrlOpener> {
public:
    explicit UrlOpener(Lock);

    // True when the address was accepted and handed to the browser (or logged).
    bool open(std::string_view url);
    void setBrowserEnabled(bool enabled) { _browserEnabled = enabled; }

    // An http or https scheme (any case), "://", a host, and no spaces or control characters.
    static bool isOpenable(std::string_view url);

private:
    bool _browserEnabled = false;
};

}   // namespace platform::runtime
