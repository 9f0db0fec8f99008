/*
 * Holds a points balance that is read from its file at construction and written back as it
 * changes, while the script decides how each request is answered. Until connect has been answered
 * with success, showing offers, asking for points and spending them are logged and then dropped
 * without an event. Changes are stored before the event that announces them, so listeners see a
 * balance that has already been written.
 */
#include "platform/services/OfferWall.h"

#include "platform/services/ServiceHub.h"

#include <limits>

namespace platform::services {

using Type = OfferWallEvent::Type;

OfferWall::OfferWall(Lock) {
    ServiceHub::instance().files().read(FILE_NAME, [this](const codec::DataReader& state) {
        _balance = state.integerIn("balance", 0, std::numeric_limits<int>::max(), 0);
    });
}

void OfferWall::connect(std::string_view appId, std::string_view secretKey, OfferWallTexts texts) {
    auto& hub = ServiceHub::instance();
    _texts = std::move(texts);
    // Registered before the log entry below, which contains the key.
    hub.secrets().add(secretKey);
    hub.log().record("offers.connect", {std::string(appId), std::string(secretKey)});
    hub.answer("offers.connect", {}, _lifeline, [this](const ServiceOutcome& outcome) {
        // A failed reconnect also ends an earlier connection.
        _connected = outcome.is("succeed");
        if (!_connected) {
            _events.emit({Type::ConnectFailed});
            return;
        }
        // Points that come with the connection are announced by Connected itself, not by
        // PointsEarned: a balance of 50 and an argument of 20 give Connected with 70.
        _balance += int(outcome.intArg(0));
        store();
        _events.emit({Type::Connected, _balance});
    });
}

void OfferWall::showOffers() {
    auto& hub = ServiceHub::instance();
    hub.log().record("offers.show");
    if (!_connected) return;
    // Queued before the card is requested, so that ViewOpening comes ahead of ViewClosed.
    hub.emitLater(_lifeline, _events, OfferWallEvent{Type::ViewOpening});
    const ServicePrompt card{ServicePrompt::Kind::Card, _texts.title, _texts.message, {{"Close", "close"}}};
    hub.answer("offers.show", card, _lifeline, [this](const ServiceOutcome& outcome) {
        _events.emit({Type::ViewClosed});
        earn(int(outcome.intArg(0)));
    });
}

// A visit that earns nothing writes no file and sends no event. From a balance of 30, earning 20
// sends 50 as the points and "20" as the text.
void OfferWall::earn(int points) {
    if (points <= 0) return;
    _balance += points;
    store();
    _events.emit({Type::PointsEarned, _balance, std::to_string(points)});
}

void OfferWall::getPoints() {
    auto& hub = ServiceHub::instance();
    hub.log().record("offers.points");
    if (!_connected) return;
    // A failed answer still carries the balance known here.
    hub.answer("offers.points", {}, _lifeline, [this](const ServiceOutcome& outcome) {
        _events.emit({outcome.is("succeed") ? Type::PointsBalance : Type::PointsBalanceFailed, _balance});
    });
}

void OfferWall::spendPoints(int points) {
    auto& hub = ServiceHub::instance();
    hub.log().record("offers.spend", {std::to_string(points)});
    if (!_connected) return;
    // Taken here because the balance changes at once; the same outcome is then handed to
    // hub.answer, so one spend uses one scripted answer.
    const auto outcome = hub.script().next("offers.spend");
    // With 30 points, spending 30 leaves 0 and spending 31 is refused. A negative amount is
    // refused because subtracting it would add points.
    const bool spent = outcome.is("succeed") && points >= 0 && points <= _balance;
    if (spent) {
        _balance -= points;   // the server books the spend at once; its answer comes later
        store();
    }
    // The verdict is fixed now but the balance is read on delivery: two spends of 10 from 50, both
    // made before the first answer, each report 30.
    hub.answer("offers.spend", outcome, {}, _lifeline, [this, spent](const ServiceOutcome&) {
        _events.emit({spent ? Type::PointsSpent : Type::PointsSpendFailed, _balance});
    });
}

void OfferWall::store() const {
    ServiceHub::instance().files().write(FILE_NAME, {{"balance", _balance}});
}

}   // namespace platform::services
