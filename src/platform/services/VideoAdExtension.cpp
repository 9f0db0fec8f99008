/*
 * Simulates a video-ad package whose calls arrive by method name in call(). initialize() fills
 * _rewards, whose keys double as the list of known zones; showVideoAd() reports the status and
 * stores the reward once the card is answered, and rewardOf() reads it back.
 */
#include "platform/services/VideoAdExtension.h"

#include "platform/services/ServiceHub.h"

namespace platform::services {

nlohmann::ordered_json VideoAdExtension::call(std::string_view method, const CallArguments& args) {
    if (method == "initialize")
        initialize(args);
    else if (method == "finalize")
        _initialized = false;
    else if (method == "isVideoAdReady")
        return isReady(args.text(0));
    else if (method == "getV4VCAmount")
        return rewardOf(args.text(0));
    else if (method == "showVideoAd")
        showVideoAd(args.text(0));
    // Methods without a result and unknown names give JSON null.
    return nullptr;
}

void VideoAdExtension::initialize(const CallArguments& args) {
    _initialized = true;
    _rewards.clear();
    // Zones start at argument 2, and repeated ones share an entry, so "a", "b", "a" counts as 2
    // zones.
    for (std::size_t zone = 2; zone < args.size(); ++zone) _rewards[args.text(zone)] = 0;
    report("LOG", "configured " + std::to_string(_rewards.size()) + " zones");
}

long long VideoAdExtension::rewardOf(const std::string& zone) const {
    const auto reward = _rewards.find(zone);
    return _initialized && reward != _rewards.end() ? reward->second : 0;
}

bool VideoAdExtension::isReady(const std::string& zone) const {
    // peek() leaves the rule queued for showVideoAd(), which takes it.
    return _initialized && knowsZone(zone) && ServiceHub::instance().script().peek("video.ready").is("yes");
}

void VideoAdExtension::showVideoAd(const std::string& zone) {
    auto& hub = ServiceHub::instance();
    // The rule is taken before the checks, so a refused call can use one up too.
    const auto ready = hub.script().next("video.ready");
    if (!_initialized || !knowsZone(zone) || !ready.is("yes")) return report("VIDEO_AD_NOT_READY", zone);
    report("VIDEO_AD_STARTED", zone);
    const ServicePrompt card{
        ServicePrompt::Kind::Card, "Video", "Watch the video to earn your reward.", {{"Close", "finish"}}};
    // The amount comes from the "video.ready" rule; the outcome of "video.show" is ignored.
    hub.answer("video.show", card, lifeline(), [this, zone, reward = ready.intArg(0)](const ServiceOutcome&) {
        _rewards[zone] = reward;
        report("VIDEO_AD_FINISHED", zone);
    });
}

}   // namespace platform::services
