// The developer's frame report (`--frame-report`): times each frame of the run by phase and
// says at exit how long the frames took, the worst one and what it was spent on, and whether
// the autosave (a save handed to the preferences' writer, or a write under way) shared those
// frames, so a hitch can be told from a save. Every frame over the budget is listed with its
// scene (and the scene it loaded, when it loaded one) and its phases. Each scene load is
// listed with the frame that first shows the new scene (the load and its first paint), and
// each scene's later frames are summed up by their work, the pacing's wait aside.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/prefs/preferences.h"

namespace app {

class FrameReport {
public:
    // Wait: the window's pacing, sleeping until the frame is due (taken out of Draw, where it
    // happens); it is not work, so a frame is never "mostly" waiting.
    enum Phase { Events, Script, Update, Draw, Wait, kPhases };
    struct Frame {
        std::array<double, kPhases> ms{}; // per phase
        bool autosave = false;            // the autosave shared the frame
        std::string scene;                // active when the frame began
        std::string loaded;               // active when it ended, when another one
        double total() const;
        // The frame without the pacing's wait.
        double work() const { return total() - ms[Wait]; }
    };
    // Frames over this many milliseconds are counted apart.
    static constexpr double kSlowMs = 20;

    // Frames over the budget listed one by one; the rest are counted.
    static constexpr size_t kListedSlow = 100;
    // Scene loads listed one by one; the rest are counted.
    static constexpr size_t kListedLoads = 100;

    // Around one frame of the loop: `lap` gives the time since the last mark to `phase`;
    // `scene` names the active scene at the frame's start and end.
    void begin(const engine::Preferences* prefs, std::string scene = {});
    // `waitedMs` of it were the pacing's wait, counted as Wait.
    void lap(Phase phase, double waitedMs = 0);
    void end(const engine::Preferences* prefs, std::string scene = {});

    // One finished frame (what end() adds).
    void add(const Frame& frame);
    // The report, one line per fact.
    std::string summary() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Worst {
        Frame frame;
        long long index = -1;
    };
    static std::string describe(const Worst& w);

    Frame current_;
    Clock::time_point mark_;
    int requestsAtBegin_ = 0, writesAtBegin_ = 0;
    int requestsAtStart_ = -1, writesAtStart_ = 0; // at the first frame
    int requests_ = 0, writes_ = 0;                // since then
    bool writingAtBegin_ = false;

    long long frames_ = 0;
    double totalMs_ = 0;
    long long slow_ = 0, slowWithAutosave_ = 0, withAutosave_ = 0;
    Worst worst_, worstWithAutosave_, worstAfterFirst_;
    std::vector<Worst> slowFrames_; // the first kListedSlow
    long long slowWork_ = 0;        // frames over the budget by their work alone
    struct Load {
        Worst first;            // the frame that loaded the scene and first painted it
        double nextWorkMs = -1; // the frame after it, once there is one
    };
    std::vector<Load> loads_; // the first kListedLoads
    long long loadCount_ = 0;
    // Work times counted in bins of kBinMs (the last one holds the rest), so
    // a long run's report takes no more memory than a short one's.
    static constexpr double kBinMs = 0.01;
    static constexpr size_t kBins = 20000;
    struct SceneFrames {
        std::string scene;
        std::vector<std::uint32_t> bins = std::vector<std::uint32_t>(kBins);
        long long frames = 0;
        double worstMs = 0;
        long long slow = 0; // over the budget by their work
    };
    std::vector<SceneFrames> scenes_; // in the order first seen
};

} // namespace app
