// Cost of the slot machine in a frame: five reels spinning at full speed (shifting symbols
// through the pool), the frame update alone and with the draw list of the battle interface.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "content/slot/slot_config.h"
#include "content/slot/slot_machine_builder.h"
#include "engine/core/engine.h"
#include "engine/di/container.h"
#include "engine/prefs/memory_file_store.h"
#include "engine/prefs/preferences.h"
#include "engine/render/draw_list_builder.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "framework/saves/saves_setup.h"
#include "game/events/game_events.h"
#include "platform/sdl/sdl_front_end.h"

using namespace GameAssets::Scripts;
using namespace GameAssets::Scripts::EventBusSystem;

namespace {

constexpr float kFrame = 1.f / 60;

// The reels read the saved reel levels: a fresh save store in memory.
struct BenchSaves {
    engine::Engine engine;
    std::unique_ptr<engine::Preferences> prefs;
    BenchSaves() {
        prefs = std::make_unique<engine::Preferences>(std::make_shared<engine::MemoryFileStore>(), "/data");
        Tesk::InitializeSavesForTests(engine, *prefs);
    }
    ~BenchSaves() {
        Tesk::Saves::ResetForTests();
        prefs.reset();
    }
};

struct FiveReels {
    BenchSaves saves;
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    engine::Container container;
    engine::Engine e;
    Zor::SlotGame* game = nullptr;

    // `timeForStop` huge: the reels never stop; small: they run whole spin cycles.
    explicit FiveReels(float timeForStop) {
        content::setAssetsDir(SPELLREEL_BENCH_ASSETS_DIR);
        container.bindInstance(bus);
        container.bindInstance(std::make_shared<ImagesStorage>(content::loadImagesStorage()));
        container.bindInstance(std::make_shared<ReelLevelsContainer>(content::loadReelLevels()));
        container.start();
        e.setInjector(&container);
        engine::GameObject* canvas = e.createObject("Canvas");
        canvas->rectTransform();
        canvas->addComponent<engine::Canvas>();
        std::vector<content::MagicDefinitionConfig> magics = content::loadMagicDefinitions();
        if (timeForStop < 1e6f)
            for (auto& m : magics)
                m.reelCooldown = 0;
        engine::GameObject* defs = content::buildMagicDefinitions(e, magics);
        content::SlotGameConfig config = content::loadSlotGame();
        config.timeForStop = timeForStop;
        game =
            content::buildSlotMachine(canvas->transform(), *defs, container.resolve<ImagesStorage>(), config);
        for (MagicClass c :
             {MagicClass::Air, MagicClass::Fire, MagicClass::Lightning, MagicClass::Water, MagicClass::Fire})
            bus->Raise(AddNewReelEvent(c));
        for (int i = 0; i < 5; ++i)
            bus->Raise(SpinReelEvent());
        // Up to full speed.
        for (int i = 0; i < 60; ++i)
            e.frame(kFrame);
    }
    ~FiveReels() { e.setInjector(nullptr); }

    // Keeps every reel busy: a stopped one goes straight back to waiting and spins again.
    size_t items() { return engine::buildDrawList(e, {1080, 1920}).items.size(); }
    void respin() {
        for (Zor::UISGReel* r : game->Reels)
            if (r->reelState == Zor::ReelState::WaitingForTimer && !r->Timer->IsActive)
                bus->Raise(MagicDestroyedEvent(r->ID));
        bus->Raise(SpinReelEvent());
    }
};

void BM_FiveSpinningReels_Update(benchmark::State& state) {
    FiveReels s(1e9f);
    for (auto _ : state)
        s.e.frame(kFrame);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FiveSpinningReels_Update);

void BM_FiveSpinningReels_UpdateAndDrawList(benchmark::State& state) {
    FiveReels s(1e9f);
    for (auto _ : state) {
        s.e.frame(kFrame);
        engine::DrawList list = engine::buildDrawList(s.e, {1080, 1920});
        benchmark::DoNotOptimize(list.items.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["drawItems"] = double(s.items());
}
BENCHMARK(BM_FiveSpinningReels_UpdateAndDrawList);

// Update, draw list and painting it headless (software renderer, 540×960) as a screenshot
// would, which is the whole cost of a rendered headless frame.
void BM_FiveSpinningReels_UpdateAndHeadlessPaint(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    FiveReels s(1e9f);
    s.e.addModule(std::make_shared<engine::Screen>(540, 960));
    platform::SdlFrontEnd fe;
    platform::FrontEndOptions o;
    o.headless = true;
    fe.init(o);
    for (auto _ : state) {
        fe.pumpEvents(s.e);
        s.e.frame(kFrame);
        fe.present(s.e, engine::buildDrawList(s.e, {540, 960}));
        benchmark::DoNotOptimize(fe.captureFrame());
    }
    fe.shutdown();
}
BENCHMARK(BM_FiveSpinningReels_UpdateAndHeadlessPaint)->Unit(benchmark::kMillisecond);

// Whole cycles: spin, stop sequence, report, cooldown (0-second magics keep it short).
void BM_FiveReelsSpinCycles_Update(benchmark::State& state) {
    FiveReels s(0.4f);
    for (auto _ : state) {
        s.e.frame(kFrame);
        s.respin();
    }
    state.SetItemsProcessed(state.iterations());
    int stops = 0;
    for (Zor::UISGReel* r : s.game->Reels)
        stops += r->reelState == Zor::ReelState::Spinning ? 1 : 0;
    state.counters["spinningAtEnd"] = stops;
}
BENCHMARK(BM_FiveReelsSpinCycles_Update);

} // namespace
