/*
 * Runs the interstitial and offer wall services against rule texts that choose how each request
 * ends, and compares the events that come back. Handlers are attached before the service is
 * started or connected, so its first answers are caught too. Answers arrive later, which is why a
 * frame() or settle() stands between a request and its check. Table cases begin with freshStart(),
 * while restart() stands for a later run in which the offer wall's ledger is still there.
 */
#include "ServicesFixture.h"

#include "platform/services/Interstitials.h"
#include "platform/services/OfferWall.h"

namespace platform::services::test {
namespace {

using InterstitialType = InterstitialEvent::Type;
using OfferType = OfferWallEvent::Type;

class InterstitialsFixture : public ServicesFixture {
protected:
    Interstitials& started() {
        auto& ads = Interstitials::instance();
        // Meant to run once per freshStart(): a second call on the same instance would add another
        // handler and record each event twice.
        ads.events().add([this](const InterstitialEvent& e) { events.push_back(e); });
        ads.start("app-id", "signature");
        return ads;
    }

    std::vector<InterstitialEvent> events;
};

TEST_F(InterstitialsFixture, ShowOutcomes) {
    struct Case {
        const char* rule;
        std::vector<InterstitialType> types;
        std::size_t cards;
    };
    // Only the ask rule puts a card before the player. A click is reported as Clicked and then
    // Closed, a dismissal as Dismissed alone, and none leaves no event although the cached one is
    // used up.
    const Case cases[] = {
        {"interstitial.show ask", {InterstitialType::Closed}, 1},
        {"interstitial.show close", {InterstitialType::Closed}, 0},
        {"interstitial.show click", {InterstitialType::Clicked, InterstitialType::Closed}, 0},
        {"interstitial.show dismiss", {InterstitialType::Dismissed}, 0},
        {"interstitial.show none", {}, 0},
    };
    for (const auto& c : cases) {
        freshStart();
        events.clear();
        rules(std::string(c.rule) + "\n");
        auto& ads = started();
        ads.cacheInterstitial("Level End");
        EXPECT_FALSE(ads.hasCachedInterstitial("Level End")) << "fetched on the next frame";
        frame();
        ASSERT_TRUE(ads.hasCachedInterstitial("Level End"));
        ads.showInterstitial("Level End");
        EXPECT_FALSE(ads.hasCachedInterstitial("Level End")) << "showing uses the cached one up";
        settle();
        std::vector<InterstitialType> types;
        for (const auto& e : events) {
            types.push_back(e.type);
            EXPECT_EQ(e.location, "Level End");
        }
        EXPECT_EQ(types, c.types) << c.rule;
        EXPECT_EQ(prompter->cards.size(), c.cards) << c.rule;
    }
}

TEST_F(InterstitialsFixture, NothingShowsWithoutACachedOneOrSupport) {
    struct Case {
        const char* rules;
        bool supported;
    };
    // Three ways to end up with nothing cached; in each of them showing must stay silent, with no
    // event and no card.
    for (const auto& c : {Case{"interstitial.cache fail\n", true}, Case{"interstitial.cache none\n", true},
                          Case{"interstitial.supported no\n", false}}) {
        freshStart();
        rules(c.rules);
        auto& ads = started();
        EXPECT_EQ(ads.isSupported(), c.supported);
        ads.cacheInterstitial("Main Menu");
        settle();
        EXPECT_FALSE(ads.hasCachedInterstitial("Main Menu")) << c.rules;
        ads.showInterstitial("Main Menu");
        settle();
        EXPECT_TRUE(events.empty()) << c.rules;
        EXPECT_TRUE(prompter->cards.empty()) << c.rules;
    }
}

class OfferWallFixture : public ServicesFixture {
protected:
    OfferWall& connected() {
        events.clear();
        auto& wall = OfferWall::sharedInstance();
        wall.events().add([this](const OfferWallEvent& e) { events.push_back(e); });
        wall.connect("tapjoy-app", "secret-key-123456789");
        // The frame lets the answer to connect arrive, so the list holds it on return; tests
        // interested only in later events clear it first.
        frame();
        return wall;
    }

    std::vector<OfferWallEvent> events;
};

TEST_F(OfferWallFixture, AVisitThatEarnsPointsAndTheirSpending) {
    rules("offers.show close 50\n");
    auto& wall = connected();
    events.clear();
    wall.showOffers();
    settle();
    EXPECT_EQ(typesOf(events), (std::vector{OfferType::ViewOpening, OfferType::ViewClosed, OfferType::PointsEarned}));
    EXPECT_EQ(events.back().earnedText, "50");
    EXPECT_EQ(wall.balance(), 50);

    events.clear();
    // The first spend takes the balance from 50 to 0, so one more point is refused and the balance
    // event reads 0. The answers keep the order of the requests.
    wall.spendPoints(50);
    wall.spendPoints(1);
    wall.getPoints();
    settle();
    EXPECT_EQ(typesOf(events),
              (std::vector{OfferType::PointsSpent, OfferType::PointsSpendFailed, OfferType::PointsBalance}));
    EXPECT_EQ(events.back().points, 0);
}

TEST_F(OfferWallFixture, TheLedgerPersistsSoPointsEarnedInOneRunAreCreditedInTheNext) {
    rules("offers.show ask 30\n");
    connected().showOffers();
    settle();
    // The visit asks through one card, and its 30 points are in the ledger before the run ends.
    EXPECT_EQ(prompter->cards.size(), 1u);
    restart();
    rules("offers.connect succeed 20\n");
    auto& wall = connected();
    EXPECT_EQ(wall.balance(), 50) << "30 kept from the last run, 20 earned while the game was closed";
    events.clear();
    wall.getPoints();
    frame();
    ASSERT_EQ(typesOf(events), std::vector{OfferType::PointsBalance});
    EXPECT_EQ(events[0].points, 50);
}

TEST_F(OfferWallFixture, FailuresAndAnUnconnectedWall) {
    // The points rule makes the silence below telling: a getPoints that got through would leave a
    // PointsBalanceFailed event, as it does in the second half of this test.
    rules("offers.connect fail\noffers.points fail\n");
    auto& wall = connected();
    EXPECT_EQ(typesOf(events), std::vector{OfferType::ConnectFailed});
    events.clear();
    wall.showOffers();
    wall.getPoints();
    settle();
    EXPECT_TRUE(events.empty()) << "an unconnected wall answers nothing";

    restart();
    rules("offers.points fail\noffers.spend fail\n");
    auto& again = connected();
    events.clear();
    again.getPoints();
    // Zero is more than no balance, so a shortage of points cannot be what makes this fail.
    again.spendPoints(0);
    settle();
    EXPECT_EQ(typesOf(events), (std::vector{OfferType::PointsBalanceFailed, OfferType::PointsSpendFailed}));
}

}   // namespace
}   // namespace platform::services::test
