/*
 * Ties the application's life cycle to the analytics sessions and offers the native quit dialog.
 * init only adds the listeners; initializeExtensions fetches the dialog's texts and opens the
 * first session, after which activation and deactivation open and close the later ones. The
 * player's answer leaves as an event, and the quitting itself is up to whoever listens.
 */
#include "tidewhistle/ext/ExtensionsManager.h"

#include "platform/services/NativeAlertPackage.h"
#include "tidewhistle/App.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/billing/BillingManager.h"
#include "tidewhistle/ext/AnalyticsExt.h"
#include "tidewhistle/util/GameTexts.h"

namespace tidewhistle {

void ExtensionsManager::init() {
    App& app = App::instance();
    app.addEventListener(App::EVENT_APP_ACTIVATED, this, &ExtensionsManager::onAppActivated);
    app.addEventListener(App::EVENT_APP_DEACTIVATED, this, &ExtensionsManager::onAppDeactivated);
}

void ExtensionsManager::initializeExtensions() {
    setupText();
    startAnalytics();
}

void ExtensionsManager::setupText() {
    static constexpr std::array<GameTexts::Key<>, 4> EXIT_TEXTS{"exit.t0001", "exit.t0002", "exit.t0003", "exit.t0004"};
    for (std::size_t i = 0; i < _exitTexts.size(); ++i) _exitTexts[i] = GameTexts::get(EXIT_TEXTS[i]);
}

void ExtensionsManager::startAnalytics() {
    // A second call must not set the key and open a session again.
    if (_analyticsStarted) return;
    AnalyticsExt::setKey(Constants::PLATFORM, Constants::FLURRY_ANALYTICS_API_KEY());
    AnalyticsExt::startSession();
    _analyticsStarted = true;
}

void ExtensionsManager::onAppActivated(platform::scene::Event&) {
    // An activation that comes before startAnalytics is ignored, since no key has been set by
    // then.
    if (_analyticsStarted) AnalyticsExt::startSession();
}

void ExtensionsManager::onAppDeactivated(platform::scene::Event&) {
    if (_analyticsStarted) AnalyticsExt::endSession();
}

void ExtensionsManager::showQuitConfirmationDialog() {
    auto& alert = platform::services::NativeAlertPackage::instance();
    // Nothing is shown and no event follows in this case, so a caller must not wait for an answer.
    // The texts must have been fetched by setupText before.
    if (Constants::PLATFORM != Constants::PLATFORM_ANDROID || !alert.isSupported()) return;
    alert.show(_exitTexts[0], _exitTexts[1], {_exitTexts[2], _exitTexts[3]},
               [this](int chosen) { onQuitAnswer(chosen); });
}

void ExtensionsManager::onQuitAnswer(int chosen) {
    // Choice 1 is the second button, labelled with _exitTexts[3]; any other answer is dropped.
    if (chosen == QUIT_CHOICE) dispatchEventWith(Constants::EVENT_QUIT_APPLICATION_CONFIRMED);
}

void ExtensionsManager::finalizeExtensions() {
    BillingManager::instance().finalize();
}

}   // namespace tidewhistle
