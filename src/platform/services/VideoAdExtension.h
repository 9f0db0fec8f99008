#pragma once
#include "platform/services/NativeExtension.h"

#include <map>
#include <string>

namespace platform::services {

// The native side of the video-ad extension: "initialize" (app version, app id, zone ids), "finalize", "pause",
// "resume", "showVideoAd" (a zone; answered by the status VIDEO_AD_STARTED, then VIDEO_AD_FINISHED when the card
// closes, or VIDEO_AD_NOT_READY), "isVideoAdReady" and "getV4VCAmount" (the reward of the zone's last video).
class VideoAdExtension final : public NativeExtension {
public:
    using NativeExtension::NativeExtension;

    nlohmann::ordered_json call(std::string_view method, const CallArguments& args) override;

private:
    void initialize(const CallArguments& args);
    bool knowsZone(const std::string& zone) const { return _rewards.contains(zone); }
    bool isReady(const std::string& zone) const;
    long long rewardOf(const std::string& zone) const;
    void showVideoAd(const std::string& zone);

    bool _initialized = false;
    std::map<std::string, long long, std::less<>> _rewards;   // per zone, the reward of its last finished video
};

}   // namespace platform::services
