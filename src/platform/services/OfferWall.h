#pragma once
#include "platform/runtime/Lifeline.h"
#include "platform/runtime/Singleton.h"
#include "platform/services/Signal.h"

#include <string>
#include <string_view>

namespace platform::services {

// A notification of the offer wall. PointsEarned carries the amount as text, as the wall sends it; the balance
// and spend answers carry the points left.
struct OfferWallEvent {
    enum class Type {
        Connected,
        ConnectFailed,
        ViewOpening,
        ViewClosed,
        PointsEarned,
        PointsBalance,
        PointsBalanceFailed,
        PointsSpent,
        PointsSpendFailed
    };

    Type type;
    int points = 0;
    std::string earnedText{};
};

// The title and message of the offer wall's card, in the application's words.
struct OfferWallTexts {
    std::string title = "Offers";
    std::string message = "Complete an offer to earn points.";
};

// The offer-wall package: connected with an app id and a secret key, it shows its offers as a full-screen card,
// and keeps the player's points in a ledger persisted under the data dir, so points earned in one run are asked
// for and spent in a later one.
class OfferWall : public runtime::Singleton<OfferWall> {
public:
    explicit OfferWall(Lock);

    static OfferWall& sharedInstance() { return instance(); }

    void connect(std::string_view appId, std::string_view secretKey, OfferWallTexts texts = {});   // "offers.connect"
    void showOffers();              // by "offers.show": what the card's visit earns is its argument
    void getPoints();               // by "offers.points": answers PointsBalance
    void spendPoints(int points);   // by "offers.spend": answers PointsSpent or PointsSpendFailed

    int balance() const { return _balance; }
    Signal<OfferWallEvent>& events() { return _events; }

private:
    static constexpr std::string_view FILE_NAME = "offerwall.json";

    void earn(int points);
    void store() const;

    bool _connected = false;
    int _balance = 0;
    OfferWallTexts _texts;
    Signal<OfferWallEvent> _events;
    runtime::Lifeline _lifeline;   // answers still queued for this package
};

}   // namespace platform::services
