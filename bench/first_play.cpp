// The frame that first plays a long clip of the sound kit (the two music loops, the victory
// jingle) through a device that is heard (SDL's dummy driver: a real-looking device with no
// sound card). The frame is timed from the play to the end of that frame:
//   Cold         no warm-up: the play synthesises the clip on the frame (as when clips were
//                only made on their first play);
//   JustOpened   the play comes right as the device opens and the warm-up starts (the worst
//                case: the play waits for the worker or makes the clip itself);
//   Startup      the play comes 40 ms after the device opened, as the menu's music does in a
//                window run (the boot scene in between);
//   WarmedUp     the warm-up has made and handed over every clip (a play seconds later);
//   Replay       the same clip played a second time: what a play costs as such (the reference).
// Run with --benchmark_enable_random_interleaving=true for interleaved repetitions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "content/sound/sound_kit.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "platform/sdl/sdl_audio.h"
#include "quick_check.h"

namespace {

enum class Mode { Cold, JustOpened, Startup, WarmedUp, Replay };
using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.f / 60.f;

platform::SdlAudio& device() {
    static platform::SdlAudio* audio = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::log::setLevel(engine::log::Level::Warning); // one device line per round otherwise
        return new platform::SdlAudio;                      // kept to the end of the process
    }();
    return *audio;
}

void firstPlay(benchmark::State& state, const char* clipName, Mode mode) {
    platform::SdlAudio& audio = device();
    double madeOnFrame = 0; // clips finished during the timed frame, by either thread
    for (auto _ : state) {
        audio.close(); // forget the clips converted by the last round
        if (!audio.open()) {
            state.SkipWithError("no sound device");
            return;
        }
        engine::Engine e;
        auto& mixer = engine::AudioMixer::of(e);
        auto heard = std::shared_ptr<platform::SdlAudio>(&audio, [](platform::SdlAudio*) {});
        if (mode == Mode::Cold) { // the kit registered after the device: nothing to warm up
            mixer.setBackend(heard);
            content::registerSoundKit(e.clips());
        } else {
            content::registerSoundKit(e.clips());
            mixer.setBackend(heard); // the warm-up starts
        }
        auto* source = e.createObject("Music")->addComponent<engine::AudioSource>(e.clips().find(clipName));
        source->setLoop(true);
        if (mode == Mode::Startup) std::this_thread::sleep_for(std::chrono::milliseconds(40));
        if (mode == Mode::WarmedUp || mode == Mode::Replay) {
            if (auto* warmUp = mixer.warmUp()) warmUp->waitUntilIdle();
            e.frame(kDt); // hands the clips over
        }
        if (mode == Mode::Replay) {
            source->play();
            source->stop();
            e.frame(kDt);
        }
        const auto madeBefore = content::soundKitClipsMade();
        auto t0 = Clock::now();
        source->play();
        e.frame(kDt);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        madeOnFrame += double(content::soundKitClipsMade() - madeBefore);
        benchmark::DoNotOptimize(source->isPlaying());
    }
    // A label, not a counter: the counter's coefficient of variation over repetitions is 0/0
    // (NaN, which is not JSON) where no clip is ever made on the frame.
    char label[64];
    std::snprintf(label, sizeof label, "clips made on the frame: %.2f a play",
                  state.iterations() ? madeOnFrame / double(state.iterations()) : 0.0);
    state.SetLabel(label);
}

void registerAll() {
    const std::pair<const char*, Mode> modes[] = {{"Cold", Mode::Cold},
                                                  {"JustOpened", Mode::JustOpened},
                                                  {"Startup", Mode::Startup},
                                                  {"WarmedUp", Mode::WarmedUp},
                                                  {"Replay", Mode::Replay}};
    for (const char* clip : {"music/menu", "music/battle", "sfx/victory"})
        for (auto [name, mode] : modes)
            benchmark::RegisterBenchmark((std::string("FirstPlay/") + clip + "/" + name).c_str(), firstPlay,
                                         clip, mode)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(bench::count(5))
                ->Repetitions(bench::count(7))
                ->ReportAggregatesOnly(true);
}

[[maybe_unused]] const int registered = (registerAll(), 0);

} // namespace
