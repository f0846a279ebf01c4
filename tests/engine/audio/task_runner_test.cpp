/*
 * Checks that work handed to a TaskRunner runs on one worker thread in the order given, and that
 * its result or exception comes back through the Task. The main thread can poll with done(), block
 * with wait() or wait_all(), or let the runner's destructor wait. Gates and short sleeps hold
 * tasks at known points so that the states in between can be observed.
 */
#include "engine/audio/task_runner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

namespace fellnest {
namespace {

using namespace std::chrono_literals;

// A gate the test opens when it wants the task to go on.
struct Gate {
    std::promise<void> open;
    // Must stay below open: members are initialised in the order they are declared, and this one
    // calls get_future() on the promise.
    std::shared_future<void> opened = open.get_future().share();
};

TEST(AudioTaskRunner, TheMainThreadPollsUntilTheResultIsThere) {
    TaskRunner runner;
    Gate gate;
    Task<std::map<std::string, int>> task = runner.run([opened = gate.opened] {
        opened.wait();
        return std::map<std::string, int>{{"mus_box_69", 69}};
    });
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(task.done());
        std::this_thread::sleep_for(2ms);
    }
    // A task that is already running, here held at the gate, still counts as pending.
    EXPECT_EQ(runner.pending(), 1u);
    gate.open.set_value();
    // The deadline turns a result that never arrives into a failed check instead of an endless
    // loop.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!task.done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(task.done());
    EXPECT_EQ(task.take().at("mus_box_69"), 69);
    // take() uses the task up: afterwards it is neither valid nor done.
    EXPECT_FALSE(task.valid());
    EXPECT_FALSE(task.done());
}

TEST(AudioTaskRunner, ShuttingDownWaitsForTheRunningTaskAndTheQueuedOnes) {
    std::atomic<int> finished{0};
    Gate started;
    {
        TaskRunner runner;
        runner.run([&] {
            started.open.set_value();
            std::this_thread::sleep_for(50ms);
            ++finished;
        });
        runner.run([&] { ++finished; });
        // Without this wait the scope could end before the worker has picked up the first task,
        // and the case of a running task would go untested.
        started.opened.wait();
        EXPECT_EQ(finished.load(), 0);
    }  // the runner goes out of scope while the first task sleeps
    EXPECT_EQ(finished.load(), 2);
}

TEST(AudioTaskRunner, TasksRunInOrderOnOneWorkerAndWaitAllBlocksUntilAllAreDone) {
    TaskRunner runner;
    std::vector<int> order;  // touched by the worker only until wait_all returns
    std::thread::id worker;
    for (int i = 0; i < 20; ++i) {
        runner.run([&, i] {
            if (i == 0) worker = std::this_thread::get_id();
            EXPECT_EQ(std::this_thread::get_id(), worker);
            order.push_back(i);
        });
    }
    runner.wait_all();
    EXPECT_EQ(runner.pending(), 0u);
    ASSERT_EQ(order.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(order[std::size_t(i)], i);
    EXPECT_NE(worker, std::this_thread::get_id());
}

TEST(AudioTaskRunner, WhatATaskThrowsComesBackWithItsResult) {
    TaskRunner runner;
    // The return type is spelled out because a lambda that only throws would be deduced as void,
    // not int.
    Task<int> task = runner.run([]() -> int { throw std::runtime_error("synthesis failed"); });
    // wait() returns normally even though the task threw; the exception is kept until take().
    task.wait();
    EXPECT_TRUE(task.done());
    EXPECT_THROW(task.take(), std::runtime_error);
    // The worker lives on.
    EXPECT_EQ(runner.run([] { return 7; }).take(), 7);
}

}  // namespace
}  // namespace fellnest
