/*
 * Moves each location through two sets: a cache request puts it in _caching, a successful answer
 * moves it to _cached, and showing takes it out again. One caching thus pays for one showing.
 * Until start has run on a supported device, cache and show requests are logged and then dropped
 * without an event.
 */
#include "platform/services/Interstitials.h"

#include "platform/services/ServiceHub.h"

namespace platform::services {

Interstitials::Interstitials(Lock)
    : _supported(ServiceHub::instance().script().next("interstitial.supported").is("yes")) {}

void Interstitials::start(std::string_view appId, std::string_view appSignature) {
    auto& hub = ServiceHub::instance();
    // The signature has to be registered before the next line, since the log redacts an entry as
    // it records it.
    hub.secrets().add(appSignature);
    hub.log().record("interstitial.start", {std::string(appId), std::string(appSignature)});
    _started = _supported;
}

bool Interstitials::hasCachedInterstitial(std::string_view location) const {
    return _cached.contains(location);
}

void Interstitials::cacheInterstitial(std::string_view location) {
    auto& hub = ServiceHub::instance();
    hub.log().record("interstitial.cache", {std::string(location)});
    // A location that is ready or already on its way is not requested twice.
    if (!_started || _cached.contains(location) || _caching.contains(location)) return;
    _caching.emplace(location);
    hub.answer("interstitial.cache", {}, _lifeline,
               [this, place = std::string(location)](const ServiceOutcome& outcome) {
                   // Erased on failure too; otherwise the check in cacheInterstitial would block
                   // that location from ever being requested again.
                   _caching.erase(place);
                   if (outcome.is("succeed")) _cached.insert(place);
               });
}

void Interstitials::showInterstitial(std::string_view location) {
    auto& hub = ServiceHub::instance();
    hub.log().record("interstitial.show", {std::string(location)});
    const auto cached = _cached.find(location);
    if (!_started || cached == _cached.end()) return;
    // Removed before the card is answered, so a second show of the same location does nothing in
    // the meantime, and a listener to the closing event can cache it again.
    _cached.erase(cached);
    const ServicePrompt card{ServicePrompt::Kind::Card, "Advertisement", std::string(location), {{"Close", "close"}}};
    hub.answer("interstitial.show", card, _lifeline,
               [this, place = std::string(location)](const ServiceOutcome& outcome) { finish(outcome.word, place); });
}

// Any word other than "click" and "dismiss" counts as a plain close, including the "close" of the
// card's own button. A dismissal sends Dismissed alone, without Closed.
void Interstitials::finish(const std::string& outcome, const std::string& location) {
    if (outcome == "click") {
        _events.emit({InterstitialEvent::Type::Clicked, location});
        _events.emit({InterstitialEvent::Type::Closed, location});
    } else if (outcome == "dismiss") {
        _events.emit({InterstitialEvent::Type::Dismissed, location});
    } else {
        _events.emit({InterstitialEvent::Type::Closed, location});
    }
}

}   // namespace platform::services
