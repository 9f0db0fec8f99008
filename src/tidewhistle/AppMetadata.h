#pragma once
#include "platform/codec/DataReader.h"
#include "platform/runtime/FileStore.h"
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"

#include <optional>
#include <string>

namespace tidewhistle {

// What the device remembers of this installation, apart from the save game: an install id, the activations and
// the total up-time over all launches, kept in the device-local record "AppMetadata" and stored on deactivation.
class AppMetadata : public platform::runtime::Singleton<AppMetadata> {
public:
    explicit AppMetadata(Lock) {}

    // Reads the record (a new install id when it holds none), then listens to the application root's activation
    // events as their first listener. The root is a dispatcher that declares the two event names.
    template <class AppRoot>
    void init(platform::runtime::FileStore storage, AppRoot& app) {
        readRecord(std::move(storage));
        app.addEventListener(AppRoot::EVENT_APP_ACTIVATED, this, &AppMetadata::onAppActivated);
        app.addEventListener(AppRoot::EVENT_APP_DEACTIVATED, this, &AppMetadata::onAppDeactivated);
    }

    const std::string& uuid() const { return _uuid; }
    int totalActivations() const { return _totalActivations; }
    int sessionActivations() const { return _sessionActivations; }
    double totalUpTime() const { return _totalUpTime + sessionUpTime(); }   // ms
    double sessionUpTime() const;                                           // ms since the application started

private:
    void readRecord(platform::runtime::FileStore storage);
    void adopt(const std::string& text);
    void reportRecord(std::string_view fault) const;
    // Reports every fault of the reader with its consequence; true when there was none.
    bool reportFaults(const platform::codec::DataReader& reader, std::string_view consequence) const;
    void onAppActivated(platform::scene::Event& event);
    void onAppDeactivated(platform::scene::Event& event);

    std::string _uuid;
    int _totalActivations = 0;
    int _sessionActivations = 0;
    double _totalUpTime = 0;                                // of earlier launches, as read at start
    std::optional<platform::runtime::FileStore> _storage;   // set by init
};

}   // namespace tidewhistle
