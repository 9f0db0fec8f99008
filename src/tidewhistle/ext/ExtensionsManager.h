#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"

#include <array>
#include <string>

namespace tidewhistle {

// Starts the outside services once the framework is up, follows the application into and out of the background
// for those that need it, asks the player to confirm quitting on Android, and shuts the services down before the
// application exits. Each service starts at most once.
class ExtensionsManager final : public platform::scene::EventDispatcher,
                                public platform::runtime::Singleton<ExtensionsManager> {
public:
    explicit ExtensionsManager(Lock) {}

    void init();                   // listens to the application's activation and deactivation, after the app metadata
    void initializeExtensions();   // the texts, then the services of the build
    // On Android, where native alerts exist, the quit alert; choosing to quit sends EVENT_QUIT_APPLICATION_CONFIRMED.
    void showQuitConfirmationDialog();
    void finalizeExtensions();

private:
    void setupText();
    void startAnalytics();
    void onAppActivated(platform::scene::Event& event);
    void onAppDeactivated(platform::scene::Event& event);
    void onQuitAnswer(int chosen);

    static constexpr int QUIT_CHOICE = 1;

    std::array<std::string, 4> _exitTexts;   // title, message, stay, quit
    bool _analyticsStarted = false;
};

}   // namespace tidewhistle
