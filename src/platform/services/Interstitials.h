#pragma once
#include "platform/runtime/Lifeline.h"
#include "platform/runtime/Singleton.h"
#include "platform/services/Signal.h"

#include <set>
#include <string>
#include <string_view>

namespace platform::services {

// A notification of the interstitial package, with the location of the interstitial it concerns.
struct InterstitialEvent {
    enum class Type { Clicked, Dismissed, Closed };

    Type type;
    std::string location;
};

// The interstitial-ad package: started with an app id and a signature, it caches one interstitial per location
// and shows a cached one as a full-screen card. Closing it sends Closed; a click sends Clicked, then Closed.
class Interstitials : public runtime::Singleton<Interstitials> {
public:
    explicit Interstitials(Lock);

    bool isSupported() const { return _supported; }   // "interstitial.supported", read at creation
    void start(std::string_view appId, std::string_view appSignature);
    bool hasCachedInterstitial(std::string_view location) const;
    void cacheInterstitial(std::string_view location);   // cached on the next frame, by "interstitial.cache"
    void showInterstitial(std::string_view location);    // a cached one only; by "interstitial.show"

    Signal<InterstitialEvent>& events() { return _events; }

private:
    void finish(const std::string& outcome, const std::string& location);

    bool _supported;
    bool _started = false;
    std::set<std::string, std::less<>> _cached;
    std::set<std::string, std::less<>> _caching;
    Signal<InterstitialEvent> _events;
    runtime::Lifeline _lifeline;   // answers still queued for this package
};

}   // namespace platform::services
