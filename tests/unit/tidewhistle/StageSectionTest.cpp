/*
 * Checks how a placed stage section shows, tests and drops its token groups and ropes as the view
 * and the player move. The fixture enables one section, listens for collisions on the shared level
 * manager and keeps the tokens met in order of arrival. A test fills a layout, starts the section
 * and then calls move, which aims the camera, reports the player and so sends one event through
 * the section. Results are read from the section's lists, the action container and the factory's
 * pools, whose free counts are compared with a count taken before the first move.
 */
#include "../../support/RunView.h"
#include "SectionFixture.h"

#include "platform/scene/Event.h"
#include "platform/scene/MovieClip.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/level/Rope.h"

#include <algorithm>
#include <numbers>

namespace {

using platform::scene::Rectangle;
using tidewhistle::HazardSlot;
using tidewhistle::Rope;
using tidewhistle::StageSection;
using tidewhistle::Token;
using tidewhistle::TokenGroup;
using Constants = tidewhistle::Constants;

// A placed section at the world's corner, switched on as the course does once the view meets it, with the tokens
// that the player meets announced by the level in order.
class StageSectionTest : public SectionFixture {
protected:
    // The level manager is shared and outlives a test, while the listener is a member of the
    // fixture. Without this removal a collision in a later test would call into a destroyed
    // object.
    void TearDown() override {
        tidewhistle::LevelManager::instance().removeEventListener(Constants::EVENT_TOKEN_COLLISION, &met,
                                                                  &Met::onCollision);
        SectionFixture::TearDown();
    }

    // Tests set the layout and the content switches before this call. Listening begins last, so
    // the list holds only what the moves cause.
    StageSection& start(const Build& layout) {
        load(layout);
        StageSection& section = place();
        section.setEnabled(true);
        tidewhistle::LevelManager::instance().addEventListener(Constants::EVENT_TOKEN_COLLISION, &met,
                                                               &Met::onCollision);
        return section;
    }
    // The player at the middle of the bounds, seen through the view.
    void move(const Rectangle& view, const Rectangle& bounds) {
        // The camera comes first: the report of the player is then handled with the new view
        // already in place.
        testsupport::aim(gameplay().camera(), view);
        player = bounds;
        testsupport::reportPlayer(gameplay(), bounds.center().x, bounds.center().y, player);
    }
    // The container answers -1 for a graphic it does not hold and 0 for its first child, so 0
    // counts as displayed.
    bool onDisplay(const Token& token) const {
        return gameplay().actionContainer().getChildIndex(token.graphic()) >= 0;
    }

    struct Met {
        void onCollision(platform::scene::Event& event) { tokens.push_back(event.data<Token>()); }
        std::vector<Token*> tokens;
    } met;
    Rectangle player;
    const Rectangle screen{0, 0, 1136, 640};
    // A move with these bounds changes the view but meets no token. Even the group at x 5000 is
    // out of reach, as it lies at y 100.
    const Rectangle nowhere{5000, 5000, 1, 1};
};

TEST_F(StageSectionTest, AHazardIsMetAtEveryEventWhileSwitchedOnACollectableOnlyOnce) {
    Build layout = build();
    layout.hazards = {HazardSlot{100, 100, Constants::TOKEN_HAZARD_PIRATE_1}};
    layout.parrots = {{200, 100}};
    content.hazards = content.parrots = true;
    StageSection& section = start(layout);
    ASSERT_EQ(section.tokenGroups().size(), 1u);
    TokenGroup& group = *section.tokenGroups()[0];
    const std::vector<Token*> tokens = group.tokens();
    // The order of the two tokens inside their group is not assumed, so the hazard is found by its
    // type.
    Token* hazard = tokens[0]->targetType() == Constants::TOKEN_TYPE_HAZARD ? tokens[0] : tokens[1];
    Token* parrot = tokens[0] == hazard ? tokens[1] : tokens[0];
    const int freeParrots = factory().tokenPool(Constants::TOKEN_COIN_PARROT)->available();

    // Spans x 50 to 250 and y 50 to 150, which covers both the hazard at 100 and the parrot at
    // 200.
    const Rectangle both{50, 50, 200, 100};
    move(screen, both);
    EXPECT_TRUE(group.enabled()) << "shown and tested in the same event";
    EXPECT_EQ(met.tokens.size(), 2u);
    EXPECT_EQ(group.tokens(), std::vector<Token*>{hazard});
    EXPECT_EQ(parrot->group(), nullptr);
    EXPECT_FALSE(onDisplay(*parrot));
    EXPECT_EQ(factory().tokenPool(Constants::TOKEN_COIN_PARROT)->available(), freeParrots + 1);

    // Two more events bring the hazard to three meetings, while the parrot has left its group and
    // stays at one. That makes four entries, the count that must not grow below.
    move(screen, both);
    move(screen, both);
    EXPECT_EQ(std::count(met.tokens.begin(), met.tokens.end(), hazard), 3);
    EXPECT_EQ(std::count(met.tokens.begin(), met.tokens.end(), parrot), 1);
    EXPECT_TRUE(onDisplay(*hazard)) << "a hazard stays where it is";

    hazard->setEnabled(false);   // it struck, or the second chance took it
    move(screen, both);
    EXPECT_EQ(met.tokens.size(), 4u);
}

TEST_F(StageSectionTest, TwoTokensMetInOneEventAreBothCollectedTheLaterOfTheGroupFirstAndTheBoxStays) {
    Build layout = build();
    layout.coins = {{{100, 300}, {220, 300}, {340, 300}}};
    content.coins = true;
    StageSection& section = start(layout);
    ASSERT_EQ(section.tokenGroups().size(), 1u);
    TokenGroup& group = *section.tokenGroups()[0];
    // A copy, since the group's own list shrinks on collection. The iterators found below point
    // into this copy and so keep the original order.
    const std::vector<Token*> tokens = group.tokens();
    ASSERT_EQ(tokens.size(), 3u);
    const Rectangle box = group.boundingBox();
    auto metFirst = std::find_if(tokens.begin(), tokens.end(), [](const Token* t) { return t->x() == 100; });
    auto metSecond = std::find_if(tokens.begin(), tokens.end(), [](const Token* t) { return t->x() == 220; });
    ASSERT_TRUE(metFirst != tokens.end() && metSecond != tokens.end());
    // The expected order follows positions in the group, not places on screen: the token with the
    // higher index is reported first, as in a walk from the back.
    const std::vector<Token*> expected =
        metFirst > metSecond ? std::vector{*metFirst, *metSecond} : std::vector{*metSecond, *metFirst};

    // Spans x 90 to 230, so the coins at 100 and 220 are met and the one at 340 is not.
    move(screen, {90, 290, 140, 20});
    EXPECT_EQ(met.tokens, expected);
    ASSERT_EQ(group.tokens().size(), 1u);
    EXPECT_EQ(group.tokens()[0]->x(), 340);
    EXPECT_EQ(group.boundingBox(), box) << "the collected places stay inside it until the group is dropped";
    move(screen, {90, 290, 140, 20});
    EXPECT_EQ(met.tokens.size(), 2u);
}

TEST_F(StageSectionTest, AGroupThatLeftTheViewIsDroppedForGoodAndOneNeverSeenWaits) {
    Build layout = build(6000);
    layout.parrots = {{200, 100}, {5000, 100}};
    content.parrots = true;
    stage.parrotsQuantity = 2;
    StageSection& section = start(layout);
    ASSERT_EQ(section.tokenGroups().size(), 2u);
    const auto groupAt = [&section](double x) {
        return *std::find_if(section.tokenGroups().begin(), section.tokenGroups().end(),
                             [x](const TokenGroup* g) { return g->tokens()[0]->x() == x; });
    };
    TokenGroup* near = groupAt(200);
    // Taken while the group still holds it, so the graphic can be looked up after the group is
    // dropped.
    Token* parrot = near->tokens()[0];
    TokenGroup* far = groupAt(5000);
    const int freeGroups = factory().tokenGroupPool().available();

    move(screen, nowhere);
    EXPECT_TRUE(onDisplay(*parrot));
    EXPECT_FALSE(far->enabled());
    // The view now covers y 2000 to 2640. Both groups are outside it, but only the near one has
    // been shown, and only a shown group is dropped.
    move({0, 2000, 1136, 640}, nowhere);   // the camera went down: the group is above the view
    EXPECT_EQ(section.tokenGroups(), std::vector<TokenGroup*>{far}) << "the waiting group stays";
    EXPECT_FALSE(onDisplay(*parrot));
    EXPECT_EQ(factory().tokenGroupPool().available(), freeGroups + 1);

    move(screen, nowhere);
    EXPECT_EQ(section.tokenGroups(), std::vector<TokenGroup*>{far}) << "a dropped group never comes back";
    EXPECT_FALSE(onDisplay(*parrot));
}

TEST_F(StageSectionTest, RopesAreShownAsTheViewMeetsThemDroppedOnceTheyLeaveItAndOnlyShownOnesSwing) {
    Build layout = build(8000);
    layout.ropes = {{300, 0}, {2000, 0}, {7600, 0}};
    StageSection& section = start(layout);
    // A copy, so ropes[0] still names the first rope after the section has removed it from its
    // list.
    const std::vector<Rope*> ropes = section.ropes();
    const Rectangle& box = section.boundingBox();   // the section's own rectangle and the swings beside it
    // The box runs from about -465.7 to 8365.7, since the outer ropes swing past both ends of the
    // section.
    EXPECT_NEAR(box.x, 300 - 765.685425, 1e-6);
    EXPECT_NEAR(box.right(), 7600 + 765.685425, 1e-6);
    EXPECT_EQ(box.y, 0);
    EXPECT_EQ(box.height, 1024);
    const int freeRopes = factory().ropePool().available();

    // With the same reach of 765.7 the rope at 2000 begins at about 1234, just right of the view's
    // edge at 1136.
    move(screen, nowhere);
    EXPECT_TRUE(ropes[0]->enabled());
    EXPECT_EQ(gameplay().actionContainer().getChildIndex(ropes[0]->longSegment()), 0);
    EXPECT_FALSE(ropes[1]->enabled()) << "not yet in view: it waits";

    // The first rope reaches only to about 1065.7, left of the view's start at 1500, so it goes
    // back to the pool. The third begins near 6834 and still waits.
    move({1500, 0, 1136, 640}, nowhere);
    EXPECT_EQ(section.ropes(), (std::vector<Rope*>{ropes[1], ropes[2]})) << "the indexes shift down";
    // The rope keeps its id 1 although it now stands at index 0.
    EXPECT_EQ(section.ropes()[0]->id(), 1);
    EXPECT_EQ(factory().ropePool().available(), freeRopes + 1);
    EXPECT_TRUE(ropes[1]->enabled());
    EXPECT_EQ(gameplay().actionContainer().getChildIndex(ropes[0]->longSegment()), -1);

    // Read just before the update, so the check of the waiting rope needs no assumption about its
    // starting angle.
    const double waiting = ropes[2]->currentAngle();
    section.update(1.2, 0.1);
    EXPECT_NE(ropes[1]->currentAngle(), -std::numbers::pi / 4);
    EXPECT_EQ(ropes[2]->currentAngle(), waiting) << "a rope out of view does not swing";
}

}   // namespace
