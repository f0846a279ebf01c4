// Work off the main thread: one worker runs the tasks handed to it, one after another. The
// main thread asks each frame whether a task is done and takes its result then; it never
// blocks on a task that is still running unless it asks to wait. Destroying the runner waits
// for every task handed to it, so nothing runs on after the objects it feeds are gone.
//
// Made for the synthesis of instrument samples: a task must share nothing with the main thread
// while it runs; it works on its own data and hands it over as its result.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace fellnest {

// The result of one task, to be polled from the main thread.
template <class T>
class Task {
public:
    Task() = default;

    // False for a task never started or already taken.
    bool valid() const { return _future.valid(); }
    // The task has finished (with a result or an exception); never blocks.
    bool done() const {
        return _future.valid() && _future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    // Blocks until the task has finished.
    void wait() const {
        if (_future.valid()) _future.wait();
    }
    // Waits if need be and hands over the result (or rethrows what the task threw); the task is
    // not valid afterwards.
    T take() { return _future.get(); }

private:
    friend class TaskRunner;
    explicit Task(std::future<T> f) : _future(std::move(f)) {}
    std::future<T> _future;
};

class TaskRunner {
public:
    TaskRunner();
    // Waits for every task handed over, running or still queued.
    ~TaskRunner();
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // Queues `fn` to run on the worker.
    template <class F>
    auto run(F fn) -> Task<decltype(fn())> {
        using T = decltype(fn());
        auto job = std::make_shared<std::packaged_task<T()>>(std::move(fn));
        Task<T> task(job->get_future());
        _push([job] { (*job)(); });
        return task;
    }

    // Blocks until every task handed over so far has finished.
    void wait_all();
    // Tasks queued or running.
    std::size_t pending() const;

private:
    void _push(std::function<void()> job);
    void _work();

    mutable std::mutex _mutex;
    std::condition_variable _wake;  // a job arrived or the runner shuts down
    std::condition_variable _idle;  // the queue ran empty
    std::deque<std::function<void()>> _queue;
    std::size_t _running = 0;
    bool _stopping = false;
    std::thread _worker;  // last: starts after the members it uses exist
};

}  // namespace fellnest
