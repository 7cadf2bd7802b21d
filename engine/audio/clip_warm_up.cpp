#include "engine/audio/clip_warm_up.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {

using Recipe = std::function<ClipSamples(const ClipSynthesis&)>;

struct ClipWarmUp::Job {
    enum class State { Waiting, Running, Ready, Taken };
    // Fixed before the worker starts; run by whichever thread moved the job out of Waiting.
    Recipe recipe;
    AudioClip handle;
    std::string name;
    bool atOnce = false;                      // wanted as soon as the device opens
    std::atomic<bool> waitedFor{false};       // a play waits for the worker to finish it
    std::weak_ptr<const AudioClipData> entry; // the entry the recipe was taken from
    // Guarded by Shared::mutex.
    State state = State::Waiting;
    ClipSamples samples; // while Ready
};

struct ClipWarmUp::Shared {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<std::shared_ptr<Job>> jobs; // fixed before the worker starts
    // Guarded by mutex.
    std::vector<std::shared_ptr<Job>> delivered; // Ready, not yet published
    bool workerDone = false;

    // The entry's recipe from now on (main thread, from AudioClipData::prepare): the samples
    // the worker made, or made here.
    ClipSamples claim(Job& job, const ClipSynthesis& how) {
        std::unique_lock lock(mutex);
        if (job.state == Job::State::Running) {
            job.waitedFor.store(true, std::memory_order_relaxed);
            log::debug("clip '" + job.name + "' played while the warm-up makes it: waiting for it");
            changed.wait(lock, [&] { return job.state != Job::State::Running; });
        }
        const bool ready = job.state == Job::State::Ready;
        job.state = Job::State::Taken;
        if (ready) return std::move(job.samples);
        lock.unlock();
        log::debug("clip '" + job.name + "' played before the warm-up reached it: made on the frame");
        return job.recipe(how);
    }

    void work(const std::stop_token& stop) {
        for (auto& job : jobs) {
            if (stop.stop_requested()) break;
            {
                std::lock_guard lock(mutex);
                if (job->state != Job::State::Waiting) continue; // a play took it first
                job->state = Job::State::Running;
            }
            ClipSamples samples = job->recipe(ClipSynthesis{stop, !job->atOnce, &job->waitedFor});
            {
                std::lock_guard lock(mutex);
                if (stop.stop_requested()) {
                    // Maybe cut short: a later play makes it whole.
                    job->state = Job::State::Waiting;
                } else {
                    job->samples = std::move(samples);
                    job->state = Job::State::Ready;
                    delivered.push_back(job);
                }
            }
            changed.notify_all();
        }
        {
            std::lock_guard lock(mutex);
            workerDone = true;
        }
        changed.notify_all();
    }
};

ClipWarmUp::ClipWarmUp(AudioClipRegistry& clips) : shared_(std::make_shared<Shared>()) {
    std::vector<std::pair<std::pair<bool, int>, AudioClip>> order;
    clips.forEach([&](AudioClip h, const AudioClipData& d) {
        if (!d.made()) order.push_back({{!d.wantedAtOnce, d.warmUpOrder}, h});
    });
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [rank, h] : order) {
        AudioClipData* d = clips.edit(h);
        auto job = std::make_shared<Job>();
        job->recipe = std::move(d->synthesise);
        job->handle = h;
        job->name = d->name;
        job->atOnce = d->wantedAtOnce;
        job->entry = clips.share(h);
        d->synthesise = [shared = shared_, job](const ClipSynthesis& how) {
            return shared->claim(*job, how);
        };
        shared_->jobs.push_back(std::move(job));
    }
    if (shared_->jobs.empty()) {
        shared_->workerDone = true;
        return;
    }
    worker_ = std::jthread([shared = shared_](const std::stop_token& stop) { shared->work(stop); });
}

ClipWarmUp::~ClipWarmUp() {
    cancel();
}

std::size_t ClipWarmUp::publish(AudioClipRegistry& clips) {
    std::vector<std::shared_ptr<Job>> ready;
    {
        std::lock_guard lock(shared_->mutex);
        ready.swap(shared_->delivered);
    }
    std::size_t handed = 0;
    for (auto& job : ready) {
        SharedClip now = clips.share(job->handle);
        if (now && now == job->entry.lock() && !now->made()) {
            clips.prepared(job->handle); // its recipe is claim(): takes the samples at once
            ++handed;
            continue;
        }
        // The entry was replaced, cleared or made otherwise: nobody will take these.
        std::lock_guard lock(shared_->mutex);
        if (job->state == Job::State::Ready) {
            job->state = Job::State::Taken;
            job->samples = {};
        }
    }
    return handed;
}

void ClipWarmUp::cancel() {
    if (!worker_.joinable()) return;
    worker_.request_stop();
    worker_.join();
}

void ClipWarmUp::waitUntilIdle() const {
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait(lock, [&] { return shared_->workerDone; });
}

bool ClipWarmUp::finished() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->workerDone && shared_->delivered.empty();
}

std::size_t ClipWarmUp::clipCount() const {
    return shared_->jobs.size();
}

} // namespace engine
