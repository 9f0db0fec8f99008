/*
 * Checks two ordering promises of the main-thread queue: tasks from one thread run in the order
 * that thread posted them, and a task posted by a running task waits for the next drain. Both
 * tests use the queue's shared instance, which the fixture destroys afterwards so that the next
 * test starts with a new one.
 */
#include "platform/runtime/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace platform::runtime {
namespace {

class MainThreadQueueTest : public ::testing::Test {
protected:
    void TearDown() override { Singletons::destroyAll(); }
};

TEST_F(MainThreadQueueTest, RunsTasksFromManyThreadsInTheOrderEachPostedThem) {
    auto& queue = MainThreadQueue::instance();
    constexpr int THREADS = 4;
    constexpr int TASKS = 500;
    std::vector<std::vector<int>> seen(THREADS);   // touched on this thread only, by the drained tasks
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t)
        workers.emplace_back([&queue, &seen, t] {
            for (int i = 0; i < TASKS; ++i) queue.post([&seen, t, i] { seen[t].push_back(i); });
        });
    // Drains while the workers are still posting, so both sides overlap, until 4 x 500 = 2000
    // tasks have run.
    while (seen[0].size() + seen[1].size() + seen[2].size() + seen[3].size() <
           static_cast<std::size_t>(THREADS) * TASKS)
        queue.drain();
    for (auto& worker : workers) worker.join();
    std::vector<int> inOrder(TASKS);
    for (int i = 0; i < TASKS; ++i) inOrder[i] = i;
    for (int t = 0; t < THREADS; ++t) EXPECT_EQ(seen[t], inOrder) << "thread " << t;
}

TEST_F(MainThreadQueueTest, TasksPostedWhileDrainingWaitForTheNextDrain) {
    auto& queue = MainThreadQueue::instance();
    std::vector<int> order;
    queue.post([&] {
        order.push_back(1);
        queue.post([&] { order.push_back(3); });
    });
    queue.post([&] { order.push_back(2); });
    queue.drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    queue.drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}   // namespace
}   // namespace platform::runtime
