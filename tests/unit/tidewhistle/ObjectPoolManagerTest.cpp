/*
 * Checks the numbered slots of the object pool manager: how a slot is registered with a class or a
 * factory, how objects are taken and returned, and how misuse ends. Shape is the pooled type,
 * while Tile and TileFactory leave a tag and a count that show where an object came from.
 */
#include "tidewhistle/pooling/ObjectPoolManager.h"

#include "platform/runtime/Singletons.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using tidewhistle::ObjectPoolManager;

namespace {

// The destructor is virtual because a Tile is owned and deleted through a pointer to Shape.
struct Shape {
    virtual ~Shape() = default;
    std::string tag = "shape";
};
struct Tile : Shape {
    explicit Tile(const std::string& texture) { tag = "tile:" + texture; }
};

struct TileFactory : ostrane::IObjectFactory<Shape, std::string> {
    std::unique_ptr<Shape> createObject(const std::string& texture) override {
        ++made;
        return std::make_unique<Tile>(texture);
    }
    int made = 0;
};

class ObjectPoolManagerTest : public ::testing::Test {
protected:
    void TearDown() override { platform::runtime::Singletons::destroyAll(); }
    TileFactory factory;   // outlives the pools, which go in TearDown
    ObjectPoolManager& pools = ObjectPoolManager::instance();
};

}   // namespace

TEST_F(ObjectPoolManagerTest, TheFirstRegistrationOfASlotStays) {
    pools.registerPoolClass<Shape, Tile>(0, 2, std::string("first"));
    // Neither this call nor the next replaces the pool: the tag still comes from the first one,
    // and the factory is never asked for an object.
    pools.registerPoolClass<Shape>(0, 50);
    pools.registerPoolFactory<Shape, std::string>(0, factory, 3, "factory");
    EXPECT_EQ(pools.getObject<Shape>(0)->tag, "tile:first");
    EXPECT_EQ(factory.made, 0);
}

TEST_F(ObjectPoolManagerTest, PoolsGrowByTheirCountAndHandObjectsBackUnreset) {
    pools.registerPoolClass<Shape>(1, 2);
    std::set<Shape*> taken;
    // The third request exceeds the two objects registered; the set shows that none is handed out
    // twice.
    for (int i = 0; i < 3; ++i) taken.insert(pools.getObject<Shape>(1));
    EXPECT_EQ(taken.size(), 3u);

    Shape* reused = *taken.begin();
    reused->tag = "moved";
    pools.returnObject(1, reused);
    // The object just returned is the next one out and still has its changed tag, so resetting it
    // is up to the user of the pool.
    EXPECT_EQ(pools.getObject<Shape>(1), reused);
    EXPECT_EQ(reused->tag, "moved");
}

TEST_F(ObjectPoolManagerTest, AFactoryPoolMakesItsObjectsFromTheCreationArgument) {
    pools.registerPoolFactory<Shape, std::string>(99, factory, 4, "water");
    // All four objects are made at registration, before the first request.
    EXPECT_EQ(factory.made, 4);
    EXPECT_EQ(pools.getObject<Shape>(99)->tag, "tile:water");
}

TEST_F(ObjectPoolManagerTest, MisuseIsRefusedOrEndsWithAMessageNamingTheSlot) {
    // Registering outside the slots returns quietly; asking for an object there ends the process,
    // which the death tests run in a child.
    pools.registerPoolClass<Shape>(100);
    pools.registerPoolClass<Shape>(-1);
    pools.registerPoolClass<Shape>(2);
    EXPECT_DEATH(pools.getObject<Shape>(100), "slot 100 \\(no such slot\\)");
    EXPECT_DEATH(pools.getObject<Shape>(3), "slot 3 \\(the slot is empty\\)");
    EXPECT_DEATH(pools.getObject<std::string>(2), "slot 2 \\(it pools another type\\)");
}
