/*
 * Forwards each call to the platform's analytics service and keeps no state, so the caller has to
 * pair the start and end of sessions.
 */
#include "tidewhistle/ext/AnalyticsExt.h"

#include "platform/services/Analytics.h"
#include "tidewhistle/Constants.h"

namespace tidewhistle {

using platform::services::Analytics;

// Any platform other than Android and iOS falls through both tests and sets no key.
void AnalyticsExt::setKey(int platform, std::string_view key) {
    if (platform == Constants::PLATFORM_ANDROID) Analytics::instance().setAndroidKey(key);
    if (platform == Constants::PLATFORM_IOS) Analytics::instance().setIosKey(key);
}

void AnalyticsExt::startSession() {
    Analytics::instance().startSession();
}

void AnalyticsExt::endSession() {
    Analytics::instance().endSession();
}

void AnalyticsExt::logEvent(std::string_view name, const nlohmann::ordered_json& params) {
    Analytics::instance().logEvent(name, params);
}

}   // namespace tidewhistle
