#include "platform/runtime/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::runtime {
namespace {

std::vector<std::string> destroyed;

class Alpha : public Singleton<Alpha> {
public:
    explicit Alpha(Lock) {}
    ~Alpha() { destroyed.push_back("alpha"); }
    int value = 0;
};

// Uses Alpha while it is built, so Alpha must outlive it.
class Beta : public Singleton<Beta> {
public:
    explicit Beta(Lock) { Alpha::instance(); }
    ~Beta() { destroyed.push_back("beta"); }
};

// Asks for Alpha while it is torn down.
class Gamma : public Singleton<Gamma> {
public:
    explicit Gamma(Lock) {}
    ~Gamma() {
        destroyed.push_back("gamma");
        Alpha::instance();
    }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singletons::destroyAll();
        destroyed.clear();
    }
    void TearDown() override { Singletons::destroyAll(); }
};

TEST_F(SingletonTest, CreatesOnFirstUseAndKeepsOneInstance) {
    EXPECT_FALSE(Alpha::exists());
    Alpha::instance().value = 7;
    EXPECT_TRUE(Alpha::exists());
    EXPECT_EQ(&Alpha::instance(), &Alpha::instance());
    EXPECT_EQ(Alpha::instance().value, 7);
}

TEST_F(SingletonTest, DestroyAllTearsDownNewestFirstAndAllowsAFreshInstance) {
    Gamma::instance();
    Beta::instance();   // creates Alpha inside, so Alpha is older than Beta
    Singletons::destroyAll();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"beta", "alpha", "gamma", "alpha"}));
    EXPECT_FALSE(Alpha::exists());
    EXPECT_FALSE(Beta::exists());
    EXPECT_TRUE(Singletons::empty());
    EXPECT_EQ(Alpha::instance().value, 0);
}

}   // namespace
}   // namespace platform::runtime
