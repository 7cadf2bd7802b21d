// Frames around the autosave, paced at 60 per second of real time as in a window: one
// second per iteration, a save value changed every frame (so every commit has new text to
// write, the worst case) and a commit per second. "Background" is the game's path (the writer
// thread does the file work); the reference "OnTheFrame" writes the same file on the frame
// thread as the autosave used to. The counter that matters is worst_frame_us, the longest
// frame seen (the sleep that paces frames is not counted). AUTOSAVE_BENCH_SECONDS sets the
// seconds per benchmark (default 30, so the two together are a minute of frames). The files are
// real ones, written through the desktop's file store.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/prefs/preferences.h"
#include "framework/saves/autosave.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "framework/saves/saves_setup.h"
#include "framework/startup/startup.h"
#include "platform/desktop/posix_file_store.h"
#include "quick_check.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class Mode { OnTheFrame, Background };

// On the disk the game uses (not a RAM-backed /tmp, where syncing costs nothing).
fs::path benchFolder() {
    fs::path base = fs::current_path() / "autosave-bench-XXXXXX";
    std::string tmpl = base.string();
    if (!mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

void run(benchmark::State& state, Mode mode) {
    const fs::path folder = benchFolder();
    {
        engine::Engine e;
        engine::Preferences prefs(std::make_shared<platform::PosixFileStore>(), folder);
        Tesk::Startup::ResetForTests();
        Tesk::InitializeSavesForTests(e, prefs);
        if (mode == Mode::Background) {
            auto* holder = e.createObject("Framework");
            holder->addComponent<Tesk::Autosave>()->_autosaveTimeInterval = 1.f;
        }
        Tesk::Startup::MarkLoadedForTests();
        auto& level = *Tesk::Saves::Int.at(Tesk::Key_Save::level);
        e.frame(0.f);
        double worst = 0, total = 0;
        long long frames = 0;
        int value = 0;
        auto next = Clock::now();
        for (auto _ : state) {
            for (int f = 0; f < 60; ++f) {
                next += std::chrono::microseconds(16'667);
                std::this_thread::sleep_until(next);
                const auto t0 = Clock::now();
                level.Value(++value);
                e.frame(1.f / 60.f);
                // The old autosave: the commit writes the file before the frame ends.
                if (mode == Mode::OnTheFrame && f == 59) {
                    prefs.setString(Tesk::Prefs_SaveService::kDataKey, Tesk::Saves::Data::Get());
                    prefs.save();
                }
                const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
                worst = std::max(worst, us);
                total += us;
                ++frames;
            }
        }
        Tesk::Saves::Flush();
        state.counters["worst_frame_us"] = worst;
        state.counters["mean_frame_us"] = total / double(frames);
        state.counters["file_writes"] = double(prefs.writesDone());
        Tesk::Saves::ResetForTests();
    }
    fs::remove_all(folder);
}

void BM_AutosaveSecond_OnTheFrame(benchmark::State& s) {
    run(s, Mode::OnTheFrame);
}
void BM_AutosaveSecond_Background(benchmark::State& s) {
    run(s, Mode::Background);
}
int seconds() {
    const char* v = std::getenv("AUTOSAVE_BENCH_SECONDS");
    const int n = v ? std::atoi(v) : 0;
    return bench::count(n > 0 ? n : 30);
}

// A fixed number of seconds each: worst frames are rare events, so every run sees as many
// commits.
BENCHMARK(BM_AutosaveSecond_OnTheFrame)->Unit(benchmark::kMillisecond)->Iterations(seconds())->UseRealTime();
BENCHMARK(BM_AutosaveSecond_Background)->Unit(benchmark::kMillisecond)->Iterations(seconds())->UseRealTime();

} // namespace
