// The bank's frame must not allocate: while the instruments are built it only asks whether
// they are done, and once they are merged it does nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "game/services/sounds.h"
#include "support/temp_dir.h"
#include "tests/support/alloc_counter.h"

namespace fellnest {
namespace {

TEST(SoundBankAlloc, FramesBeforeAndAfterTheInstrumentsArriveAllocateNothing) {
    testing::TempDir dir;
    RealFileSystem files;
    // Log lines are thrown away, so the test's own log sink stores nothing that would count as an
    // allocation.
    const Log log([](LogLevel, std::string_view) {});
    TaskRunner tasks;
    std::atomic<bool> release{false};
    SoundsOptions options;
    options.seed = 1;
    options.synth.names = {"tick", "mus_tone"};
    options.synth.effects = [] {
        return std::vector<NamedSample>{{"tick", SampleBuffer{RATE, false, std::vector<float>(100, 0.5f)}}};
    };
    // Holds the worker until the test sets the flag, which keeps the build pending for the whole
    // first measurement however fast the machine is.
    options.synth.instruments = [&release] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::vector<NamedSample>{{"mus_tone", SampleBuffer{RATE, false, std::vector<float>(100, 0.25f)}}};
    };
    Sounds bank(files, log, tasks, SoundsPaths{dir.path(), dir.path()}, options);
    bank.start();

    // Counting begins after start(), which is free to allocate; only the 200 frames below are
    // measured.
    const std::size_t waiting = testing::allocation_count();
    for (int i = 0; i < 200; ++i) bank.update();
    EXPECT_EQ(testing::allocation_count() - waiting, 0u) << "polling the build";
    // Confirms that those frames really polled an unfinished build.
    ASSERT_TRUE(bank.instruments_pending());

    release = true;
    // The updates that take over the finished samples lie outside both measurements. The deadline
    // turns a build that never arrives into a failure after ten seconds instead of an endless
    // loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (bank.instruments_pending() && std::chrono::steady_clock::now() < deadline) bank.update();
    ASSERT_FALSE(bank.instruments_pending());

    const std::size_t merged = testing::allocation_count();
    for (int i = 0; i < 200; ++i) bank.update();
    EXPECT_EQ(testing::allocation_count() - merged, 0u) << "after the merge";
}

}  // namespace
}  // namespace fellnest
