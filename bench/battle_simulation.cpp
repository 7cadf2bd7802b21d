// How fast the headless game plays a battle for the simulator: the first level of the shipped
// game, from the press of Play to the result panel, the automatic player picking cards at
// random, one core, a frame of 1/60 s. Each iteration is one battle (the menu and the press
// of Play in between are not timed); `x_real_time` is the game seconds played per wall second, i.e.
// the ratio to real time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/headless_game.h"
#include "app/player_policy.h"
#include "content/config/game_config.h"
#include "content/scenes/scenes.h"
#include "content/slot/slot_config.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "quick_check.h"

namespace {

using Clock = std::chrono::steady_clock;

void BattleSimulation(benchmark::State& state) {
    // One game for the whole program (the saves and preferences are the process's own), kept
    // across the benchmark's calls.
    struct Session {
        app::HeadlessGame game{1};
        app::AutoPlayer player{game.engine(), {app::CardPolicy::Random, false, 1}};
        bool ready = false;
        bool ended = false;
        double seconds = 0;
    };
    static Session* session = [] {
        engine::log::setLevel(engine::log::Level::Warning);
        content::setAssetsDir(SPELLREEL_BENCH_ASSETS_DIR);
        content::loadGameConfig();
        auto* s = new Session;
        s->ready = s->game.runUntilScene(content::kMainMenuScene, 3600);
        s->player.onBattleEnded = [s](const app::BattleRecord& r) {
            s->ended = true;
            s->seconds = r.seconds;
        };
        return s;
    }();
    if (!session->ready) {
        state.SkipWithError("the game did not reach its menu");
        return;
    }
    app::HeadlessGame& game = session->game;
    app::AutoPlayer& player = session->player;
    engine::Engine& engine = game.engine();
    bool& ended = session->ended;
    double gameSeconds = 0, wallSeconds = 0;
    int battles = 0;
    for (auto _ : state) {
        ended = false;
        const auto start = Clock::now();
        for (long frame = 0; !ended; ++frame) {
            player.beforeFrame();
            game.frame();
            if (frame > 60L * 3600) {
                state.SkipWithError("the battle did not end");
                return;
            }
        }
        wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        gameSeconds += session->seconds;
        ++battles;
        // The next battle: back to the menu, the first level again, Play.
        state.PauseTiming();
        bool left = false;
        for (int f = 0; f < 60 * 60; ++f) {
            if (engine.activeScene() == content::kMainMenuScene) {
                left = true;
                Tesk::Saves::Int.at(Tesk::Key_Save::location)->Value(0);
                Tesk::Saves::Int.at(Tesk::Key_Save::level)->Value(0);
            }
            if (left && engine.activeScene() == content::kBattleScene && !engine.sceneLoadPending()) break;
            player.beforeFrame();
            game.frame();
        }
        state.ResumeTiming();
    }
    state.counters["game_s_per_battle"] = battles ? gameSeconds / battles : 0;
    state.counters["x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}

BENCHMARK(BattleSimulation)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(5))->UseRealTime();

} // namespace
