#include "app/frame_report.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace app {

namespace {

constexpr const char* kPhaseNames[] = {"events", "script", "update", "draw", "wait"};

std::string ms(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f ms", v);
    return buf;
}

} // namespace

double FrameReport::Frame::total() const {
    double t = 0;
    for (double v : ms)
        t += v;
    return t;
}

void FrameReport::begin(const engine::Preferences* prefs, std::string scene) {
    current_ = {};
    current_.scene = std::move(scene);
    if (prefs) {
        requestsAtBegin_ = prefs->savesRequested();
        writesAtBegin_ = prefs->writesDone();
        writingAtBegin_ = prefs->writing();
        if (requestsAtStart_ < 0) {
            requestsAtStart_ = requestsAtBegin_;
            writesAtStart_ = writesAtBegin_;
        }
    }
    mark_ = Clock::now();
}

void FrameReport::lap(Phase phase, double waitedMs) {
    const auto now = Clock::now();
    const double elapsed = std::chrono::duration<double, std::milli>(now - mark_).count();
    const double waited = std::clamp(waitedMs, 0.0, elapsed);
    current_.ms[phase] += elapsed - waited;
    current_.ms[Wait] += waited;
    mark_ = now;
}

void FrameReport::end(const engine::Preferences* prefs, std::string scene) {
    if (scene != current_.scene) current_.loaded = std::move(scene);
    if (prefs) {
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
        if (slowFrames_.size() < kListedSlow) slowFrames_.push_back({frame, index});
        if (frame.autosave) ++slowWithAutosave_;
    }
}

std::string FrameReport::describe(const Worst& w) {
    if (w.index < 0) return "none";
    int top = 0;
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
    return out;
}

} // namespace app
