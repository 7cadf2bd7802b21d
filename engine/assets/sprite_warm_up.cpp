/*
 * Paints sprite pixels on one worker thread and hands them to the registry later. paintAhead
 * queues jobs holding copies of the paint functions, the worker moves them from waiting to
 * painted, and publish stores the results in their entries. Only the fields of Shared cross
 * threads, under its mutex; the registry and queued_ are used without it, so paintAhead and
 * publish must not run concurrently with each other or other registry use.
 */
#include "engine/assets/sprite_warm_up.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

#include "engine/assets/sprite.h"

namespace engine {

using Pixels = std::shared_ptr<const std::vector<std::uint8_t>>;

struct SpriteWarmUp::Shared {
    struct Job {
        Sprite sprite;
        std::weak_ptr<const SpriteData> entry; // the entry the paint function was taken from
        std::function<Pixels()> paint;
        Pixels pixels; // once painted
    };
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    // Guarded by mutex.
    std::deque<Job> waiting;
    std::vector<Job> painted; // not yet published
    bool busy = false;        // the worker is painting one
    bool stopping = false;    // the module goes: the worker ends after the paint it is on

    // A flag rather than the thread's stop token: the browser build's standard library cannot
    // wait on a condition and a stop token at once.
    void work() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stopping || !waiting.empty(); });
            if (stopping) return;
            Job job = std::move(waiting.front());
            waiting.pop_front();
            busy = true;
            // Painting runs unlocked, so queueing and publishing never wait for a paint to finish.
            lock.unlock();
            job.pixels = job.paint();
            job.paint = nullptr;
            lock.lock();
            busy = false;
            painted.push_back(std::move(job));
            // waitUntilIdle sleeps on this same condition.
            changed.notify_all();
        }
    }
};

SpriteWarmUp::SpriteWarmUp() : shared_(std::make_shared<Shared>()) {}

SpriteWarmUp::~SpriteWarmUp() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(shared_->mutex);
            // Set under the mutex, or the worker could test the flag, miss the notify and sleep
            // forever, hanging join. Jobs still waiting are dropped.
            shared_->stopping = true;
        }
        shared_->changed.notify_all();
        worker_.join();
    }
}

void SpriteWarmUp::paintAhead(const std::vector<std::string>& names) {
    if (!engine_) return;
    std::vector<Sprite> handles;
    handles.reserve(names.size());
    for (const std::string& name : names)
        handles.push_back(engine_->sprites().find(name));
    paintAhead(handles);
}

void SpriteWarmUp::paintAhead(std::span<const Sprite> wanted) {
    if (!engine_) return;
    SpriteRegistry& sprites = engine_->sprites();
    std::vector<Shared::Job> jobs;
    for (const Sprite s : wanted) {
        const SpriteData* d = sprites.get(s);
        // The insert comes last, so an index is recorded only when a job follows; a sprite listed
        // twice gets one job.
        if (!d || d->pixels || d->pixelsReleased || !d->paint || !queued_.insert(s.index()).second) continue;
        jobs.push_back({s, sprites.share(s), d->paint, nullptr});
    }
    if (jobs.empty()) return;
    {
        std::lock_guard lock(shared_->mutex);
        for (auto& job : jobs)
            shared_->waiting.push_back(std::move(job));
    }
    shared_->changed.notify_all();
    if (!worker_.joinable()) worker_ = std::jthread([shared = shared_] { shared->work(); });
}

std::size_t SpriteWarmUp::publish() {
    std::vector<Shared::Job> ready;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->painted.empty()) return 0;
        ready.swap(shared_->painted);
    }
    if (!engine_) return 0;
    SpriteRegistry& sprites = engine_->sprites();
    std::size_t handed = 0;
    for (auto& job : ready) {
        // Erased before the checks, so a sprite whose result is dropped can be queued again.
        queued_.erase(job.sprite.index());
        const std::shared_ptr<const SpriteData> now = sprites.share(job.sprite);
        // A replacement keeps its handle: if the entry changed during painting, now is the new one
        // while the weak pointer gives the old or null, so stale pixels are dropped. Pixels made
        // meanwhile by prepare() also win.
        if (!now || now != job.entry.lock() || now->pixels || !job.pixels) continue;
        SpriteData* d = sprites.edit(job.sprite);
        d->pixels = std::move(job.pixels);
        ++handed;
    }
    return handed;
}

void SpriteWarmUp::waitUntilIdle() const {
    std::unique_lock lock(shared_->mutex);
    // Idle means painted, not published; with nothing queued this returns at once.
    shared_->changed.wait(lock, [&] { return shared_->waiting.empty() && !shared_->busy; });
}

} // namespace engine
