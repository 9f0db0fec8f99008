/*
 * Checks a logger that keeps a bounded list of entries and recycles them. log() returns a
 * reference to the entry held in the list, so the tests compare addresses to tell a reused entry
 * from a new one. Each test runs on a virtual clock, started before the logger's init().
 */
#include "tidewhistle/log/Logger.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Singletons.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using tidewhistle::LogEntry;
using tidewhistle::Logger;

namespace {

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::Clock::instance().startVirtual();
        logger.init();
    }
    void TearDown() override { platform::runtime::Singletons::destroyAll(); }

    void logNumbered(int from, int to) {
        for (int i = from; i <= to; ++i) logger.log(Logger::INFO, "id", std::to_string(i));
    }

    // The fixture is built anew for each test, so this reference is taken again after the previous
    // test's destroyAll().
    Logger& logger = Logger::instance();
};

}   // namespace

TEST_F(LoggerTest, FillsAnEntryStampedWithTheRuntimeClock) {
    platform::runtime::Clock::instance().advance(1500);
    LogEntry& entry = logger.log(Logger::WARN, "billing", "no answer", {{"product", 3}});
    EXPECT_EQ(entry.level, "WARN");
    EXPECT_EQ(entry.id, "billing");
    EXPECT_EQ(entry.message, "no answer");
    EXPECT_EQ(entry.data, (nlohmann::ordered_json{{"product", 3}}));
    EXPECT_EQ(entry.timestamp, platform::runtime::Clock::instance().epochMilliseconds());
    EXPECT_TRUE(logger.log(Logger::INFO, "id", "plain").data.is_null());
}

TEST_F(LoggerTest, TheEntryAfterTheLimitReusesTheOldest) {
    logNumbered(1, 1000);
    // Both pointers have to be taken before the next log() call, which refills the front entry and
    // moves it to the back.
    LogEntry* oldest = logger.entries().front();
    LogEntry* second = logger.entries()[1];

    LogEntry& newest = logger.log(Logger::ERROR, "id", "1001");
    EXPECT_EQ(&newest, oldest);
    EXPECT_EQ(newest.message, "1001");
    EXPECT_EQ(logger.entries().size(), Logger::ENTRY_LIMIT);
    EXPECT_EQ(logger.entries().front(), second);
    EXPECT_EQ(logger.entries().back(), &newest);
}

TEST_F(LoggerTest, ClearReturnsTheEntriesForReuse) {
    logNumbered(1, 3);
    const std::set<LogEntry*> cleared(logger.entries().begin(), logger.entries().end());
    logger.clear();
    EXPECT_TRUE(logger.entries().empty());
    // Any of the three cleared entries may come back; the order of reuse is left open.
    EXPECT_TRUE(cleared.contains(&logger.log(Logger::DEBUG, "id", "again")));
}
