/*
 * Checks a pool that owns its objects and lends them out as plain pointers. A pool makes its
 * objects either from a class with fixed constructor arguments or through a factory that is also
 * told of returns and disposals. getObject takes a free object or grows the pool when there is
 * none, and returnObject makes the object free again.
 */
#include "ostrane/ObjectPool.h"
#include "ostrane/ExtButton.h"
#include "platform/runtime/Singletons.h"
#include "platform/scene/Stage.h"
#include "platform/ui/UiEvent.h"
#include "support/EventCounter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using ostrane::IObjectFactory;
using ostrane::ObjectPool;

namespace {

// Has a virtual destructor because a pool of Token may hold objects of a derived class such as
// Coin.
struct Token {
    explicit Token(std::string kind = "plain") : kind(std::move(kind)) {}
    virtual ~Token() = default;
    std::string kind;
    int value = 0;
};
struct Coin : Token {
    Coin() : Token("coin") {}
};

// The types after Token are those of the creation arguments, which the pool keeps and passes for
// every object it makes. The counters show when the pool calls each method.
struct TokenFactory : IObjectFactory<Token, std::string, int> {
    std::unique_ptr<Token> createObject(const std::string& kind, const int& value) override {
        auto token = std::make_unique<Token>(kind);
        token->value = value;
        ++created;
        return token;
    }
    void resetObject(Token&) override { ++reset; }
    void disposeObject(Token&) override { ++disposed; }
    int created = 0, reset = 0, disposed = 0;
};

}   // namespace

TEST(ObjectPool, MakesTheFirstCountAtOnceAndGrowsByTheGrowthCountWhenDry) {
    auto pool = ObjectPool<Token>::createClassPool(3, 2);
    EXPECT_EQ(pool.size(), 3);
    std::set<Token*> taken;
    // The first three takes empty the pool; the fourth grows it by 2, to 5 objects with one left
    // free. size() counts the lent objects too.
    for (int i = 0; i < 4; ++i) taken.insert(pool.getObject());
    EXPECT_EQ(taken.size(), 4u);
    EXPECT_EQ(taken.count(nullptr), 0u);
    EXPECT_EQ(pool.size(), 5);
    EXPECT_EQ(pool.available(), 1);
}

TEST(ObjectPool, HandsObjectsBackAsTheyWereReturned) {
    // With a single object in the pool, the next take after a return has to hand out that same
    // one.
    auto pool = ObjectPool<Token>::createClassPool<Coin>(1, 1);
    Token* token = pool.getObject();
    EXPECT_EQ(token->kind, "coin");
    token->value = 17;
    pool.returnObject(token);
    Token* again = pool.getObject();
    EXPECT_EQ(again, token);
    EXPECT_EQ(again->value, 17) << "no reset on the way out";
}

TEST(ObjectPool, ClassPoolPassesConstructorArguments) {
    auto pool = ObjectPool<Token>::createClassPool(1, 1, std::string("pearl"));
    EXPECT_EQ(pool.getObject()->kind, "pearl");
    EXPECT_EQ(pool.getObject()->kind, "pearl") << "grown objects get the same arguments";
}

TEST(ObjectPool, FactoryPoolUsesCreationArgumentsAndTellsTheFactory) {
    // Declared outside the block because the pool calls the factory when it is destroyed, so the
    // factory has to outlive it.
    TokenFactory factory;
    {
        auto pool = ObjectPool<Token>::createFactoryPool(factory, 2, 3, std::string("gem"), 5);
        EXPECT_EQ(factory.created, 2);
        Token* a = pool.getObject();
        EXPECT_EQ(a->kind, "gem");
        EXPECT_EQ(a->value, 5);
        pool.getObject();
        // The third take finds the first two objects gone and grows the pool by 3, to 5 created.
        pool.getObject();
        EXPECT_EQ(factory.created, 5);
        pool.returnObject(a);
        EXPECT_EQ(factory.reset, 1);
    }
    // One object was returned and two are still out when the pool ends, so pointers taken from a
    // pool must not be used after it.
    EXPECT_EQ(factory.disposed, 5) << "every object, in the pool or out, is disposed with the pool";
}

TEST(ObjectPool, ForeignAndRepeatedReturnsAreReportedAndIgnored) {
    auto pool = ObjectPool<Token>::createClassPool(1, 1);
    Token stranger;
    Token* token = pool.getObject();
    pool.returnObject(token);
    testing::internal::CaptureStderr();
    // A second entry for the same object would let two takers hold it at once, so the count of
    // free objects has to stay at 1.
    pool.returnObject(token);
    pool.returnObject(&stranger);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("already returned"), std::string::npos);
    EXPECT_NE(err.find("foreign"), std::string::npos);
    EXPECT_EQ(pool.available(), 1);
    EXPECT_EQ(pool.getObject(), token);
}

TEST(ObjectPool, AGrowthCountBelowOneStillGrows) {
    // Starts empty and with a growth count of 0, yet the first take must yield an object.
    auto pool = ObjectPool<Token>::createClassPool(0, 0);
    EXPECT_NE(pool.getObject(), nullptr);
}

// A window returns its pooled buttons and then disposes itself, with everything still among its children.
TEST(ObjectPool, AButtonReturnedBeforeItsParentIsDisposedTriggersOnItsNextUse) {
    // One object in the pool means that the second round gets the button used in the first.
    auto pool = ObjectPool<ostrane::ExtButton>::createClassPool(1, 1);
    platform::scene::Stage stage(400, 300);
    testsupport::EventCounter triggers;
    for (int use = 1; use <= 2; ++use) {
        platform::scene::Sprite window;
        stage.addChild(&window);
        ostrane::ExtButton* button = pool.getObject();
        button->setSize(100, 40);
        button->addEventListener(platform::ui::UiEvent::TRIGGERED, &triggers, &testsupport::EventCounter::onEvent);
        window.addChild(button);
        stage.handleTouch(platform::scene::TouchPhase::BEGAN, 50, 20);
        stage.handleTouch(platform::scene::TouchPhase::ENDED, 50, 20);
        // Exactly one trigger per round: the button still reacts to touches in its second use, and
        // the listener from its first does not add another count.
        EXPECT_EQ(triggers.count, use) << "use " << use;
        // Returning the button takes it off the window, so the dispose below no longer finds it
        // among the children and it stays fit for the next round.
        pool.returnObject(button);
        EXPECT_EQ(button->parent(), nullptr) << "in the pool it is on no display list";
        window.dispose();
    }
    platform::runtime::Singletons::destroyAll();
}
