/*
 * Collects the timing of frames and turns it into the text printed at exit. GameApp::frame calls
 * begin, then lap as each phase ends, then end; these share current_ and the clock mark, so their
 * order matters. The finished frame goes to add, which updates the counts, the worst frames, the
 * capped lists and the per-scene histograms that summary reads. A frame that is begun but never
 * ended leaves no trace in the totals.
 */
#include "app/frame_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace app {

namespace {

// Indexed by FrameReport::Phase, so the order must match that enum.
constexpr const char* kPhaseNames[] = {"events", "script", "update", "draw", "wait"};

std::string ms(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f ms", v);
    return buf;
}

} // namespace

double FrameReport::Frame::total() const {
    double t = 0;
    // Inside Frame, ms is the array of phase times and hides the function above. Wait is part of
    // this sum; work() takes it out again.
    for (double v : ms)
        t += v;
    return t;
}

void FrameReport::begin(const engine::Preferences* prefs, std::string scene) {
    current_ = {};
    current_.scene = std::move(scene);
    if (prefs) {
        // Snapshots that end() compares with, to tell whether a save touched this frame.
        requestsAtBegin_ = prefs->savesRequested();
        writesAtBegin_ = prefs->writesDone();
        writingAtBegin_ = prefs->writing();
        // -1 marks that no baseline has been taken. The first frame with preferences sets it, so
        // the report leaves out earlier saves.
        if (requestsAtStart_ < 0) {
            requestsAtStart_ = requestsAtBegin_;
            writesAtStart_ = writesAtBegin_;
        }
    }
    // Read last, so the bookkeeping above is not charged to the first phase.
    mark_ = Clock::now();
}

void FrameReport::lap(Phase phase, double waitedMs) {
    const auto now = Clock::now();
    const double elapsed = std::chrono::duration<double, std::milli>(now - mark_).count();
    // Keeps the wait between 0 and the time elapsed, so no phase goes negative. With 16 ms
    // elapsed, a wait of 12 gives 4 to the phase and 12 to Wait; a wait of 20 gives 0 and 16.
    const double waited = std::clamp(waitedMs, 0.0, elapsed);
    current_.ms[phase] += elapsed - waited;
    current_.ms[Wait] += waited;
    // Uses the same reading as above, so no time is lost between two laps.
    mark_ = now;
}

void FrameReport::end(const engine::Preferences* prefs, std::string scene) {
    // Only a change of name counts as a load; loading the same scene again goes unseen.
    if (scene != current_.scene) current_.loaded = std::move(scene);
    if (prefs) {
        // The counters catch a save that starts and finishes between the two looks at writing().
        current_.autosave = writingAtBegin_ || prefs->writing() ||
                            prefs->savesRequested() != requestsAtBegin_ ||
                            prefs->writesDone() != writesAtBegin_;
        requests_ = prefs->savesRequested() - requestsAtStart_;
        writes_ = prefs->writesDone() - writesAtStart_;
    }
    add(current_);
}

void FrameReport::add(const Frame& frame) {
    const double t = frame.total();
    const long long index = frames_++;
    totalMs_ += t;
    auto keep = [&](Worst& w) {
        // An index of -1 means empty. The strict comparison keeps the earlier of two equal frames.
        if (w.index < 0 || t > w.frame.total()) w = {frame, index};
    };
    keep(worst_);
    if (index > 0) keep(worstAfterFirst_);
    if (frame.autosave) {
        ++withAutosave_;
        keep(worstWithAutosave_);
    }
    if (t > kSlowMs) {
        ++slow_;
        // These are the first kListedSlow slow frames, not the slowest ones; slow_ goes on
        // counting the rest.
        if (slowFrames_.size() < kListedSlow) slowFrames_.push_back({frame, index});
        if (frame.autosave) ++slowWithAutosave_;
    }

    const double work = frame.work();
    if (work > kSlowMs) ++slowWork_;
    // Must come before this frame's own load is stored, or back() would no longer be the previous
    // load. The index test also protects a full list, whose last entry may be long past.
    if (!loads_.empty() && loads_.back().first.index == index - 1) loads_.back().nextWorkMs = work;
    if (!frame.loaded.empty()) {
        if (loads_.size() < kListedLoads) loads_.push_back({{frame, index}});
        ++loadCount_;
        return; // listed with the loads, not among the scene's own frames
    }
    const std::string& scene = frame.scene;
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [&](const SceneFrames& s) { return s.scene == scene; });
    if (it == scenes_.end()) {
        it = scenes_.insert(scenes_.end(), SceneFrames{});
        it->scene = scene;
    }
    // Rounds to the nearest bin: 3.456 ms goes to bin 346. From about 199.99 ms on everything
    // shares the last bin, while worstMs keeps the exact value.
    ++it->bins[std::min(kBins - 1, size_t(std::lround(std::max(0.0, work) / kBinMs)))];
    ++it->frames;
    it->worstMs = std::max(it->worstMs, work);
    if (work > kSlowMs) ++it->slow;
}

std::string FrameReport::describe(const Worst& w) {
    if (w.index < 0) return "none";
    int top = 0;
    // Stops before Wait, which relies on Wait being the last phase. On a tie the earlier phase is
    // named.
    for (int p = 1; p < Wait; ++p)
        if (w.frame.ms[size_t(p)] > w.frame.ms[size_t(top)]) top = p;
    std::string out = ms(w.frame.total()) + " (frame " + std::to_string(w.index);
    if (!w.frame.scene.empty()) out += ", scene " + w.frame.scene;
    if (!w.frame.loaded.empty()) out += ", loaded " + w.frame.loaded;
    out += std::string(", mostly ") + kPhaseNames[top];
    for (int p = 0; p < kPhases; ++p)
        out += std::string(p == 0 ? ": " : ", ") + kPhaseNames[p] + " " + ms(w.frame.ms[size_t(p)]);
    return out + (w.frame.autosave ? "; the autosave shared it)" : "; no autosave)");
}

std::string FrameReport::summary() const {
    std::string out = "frame report: " + std::to_string(frames_) + " frames, mean " +
                      ms(frames_ ? totalMs_ / double(frames_) : 0.0) + "; saves asked for " +
                      std::to_string(requests_) + ", files written " + std::to_string(writes_) + "\n";
    out += "  worst frame: " + describe(worst_) + "\n";
    out += "  worst after the first: " + describe(worstAfterFirst_) + "\n";
    out += "  worst the autosave shared (" + std::to_string(withAutosave_) +
           " frames): " + describe(worstWithAutosave_) + "\n";
    out += "  frames over " + ms(kSlowMs) + ": " + std::to_string(slow_) + ", the autosave shared " +
           std::to_string(slowWithAutosave_) + " of them";
    for (const Worst& w : slowFrames_)
        out += "\n    " + describe(w);
    if (slow_ > static_cast<long long>(slowFrames_.size()))
        out +=
            "\n    ... and " + std::to_string(slow_ - static_cast<long long>(slowFrames_.size())) + " more";
    out += "\n  frames over " + ms(kSlowMs) +
           " by their work (the pacing's wait aside): " + std::to_string(slowWork_);

    out += "\n  scene loads: " + std::to_string(loadCount_) +
           ", each with the frame that loads the scene and first "
           "paints it";
    for (const Load& l : loads_) {
        // nextWorkMs is still -1 when the run ended on the loading frame, and is shown as "none".
        out += "\n    " + l.first.frame.loaded + ": " + ms(l.first.frame.work()) + " (frame " +
               std::to_string(l.first.index) + ", from " +
               (l.first.frame.scene.empty() ? "nothing" : l.first.frame.scene) + "; the next frame " +
               (l.nextWorkMs < 0 ? std::string("none") : ms(l.nextWorkMs)) + ")";
    }
    if (loadCount_ > static_cast<long long>(loads_.size()))
        out +=
            "\n    ... and " + std::to_string(loadCount_ - static_cast<long long>(loads_.size())) + " more";

    out += "\n  work per frame by scene, after the frame that loaded it (the pacing's wait aside):";
    for (const SceneFrames& s : scenes_) {
        // The bin holding the middle frame (the upper one of two).
        size_t bin = 0;
        // With four frames in bins 100, 200, 300 and 400, seen * 2 runs 2, 4, 6 and first exceeds
        // 4 at bin 300, giving 3.00 ms. A stored scene has at least one frame, so the loop stops
        // at a valid bin.
        for (long long seen = 0; bin < kBins; ++bin)
            if ((seen += s.bins[bin]) * 2 > s.frames) break;
        const double median = double(bin) * kBinMs;
        out += "\n    " + (s.scene.empty() ? std::string("(no scene)") : s.scene) + ": " +
               std::to_string(s.frames) + " frames, median " + ms(median) + ", worst " + ms(s.worstMs) +
               ", " + std::to_string(s.slow) + " over " + ms(kSlowMs);
    }
    return out;
}

} // namespace app
