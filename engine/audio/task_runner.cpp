#include "engine/audio/task_runner.h"

namespace fellnest {

TaskRunner::TaskRunner() : _worker([this] { _work(); }) {}

TaskRunner::~TaskRunner() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _worker.join();
}

void TaskRunner::_push(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(job));
    }
    _wake.notify_one();
}

void TaskRunner::wait_all() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _queue.empty() && _running == 0; });
}

std::size_t TaskRunner::pending() const {
    std::lock_guard lock(_mutex);
    return _queue.size() + _running;
}

void TaskRunner::_work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        // Shutting down still drains the queue: the destructor promises every task has run.
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_queue.empty()) return;
        std::function<void()> job = std::move(_queue.front());
        _queue.pop_front();
        ++_running;
        lock.unlock();
        job();  // a packaged task: what it throws lands in its future
        lock.lock();
        --_running;
        if (_queue.empty() && _running == 0) _idle.notify_all();
    }
}

}  // namespace fellnest
