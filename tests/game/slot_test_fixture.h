// A battle-less slot machine for tests: its own container with an event bus, icons and four
// reel levels whose six entries have distinct amounts (so a symbol's amount tells which entry
// it shows), stand-in magic definitions with a 10-second cooldown, and a recorder of the slot
// game's outgoing events.
#pragma once

#include "test_saves.h"

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "game/events/game_events.h"
#include "game/magic/magic_base.h"
#include "game/magic/magic_data_provider.h"
#include "game/slot_machine/slot_game.h"
#include "game/slot_machine/slot_templates.h"

namespace slot_testing {

using namespace GameAssets::Scripts;
using namespace GameAssets::Scripts::EventBusSystem;

struct EventLog : IEventReceiver<ReelStoppedEvent>,
                  IEventReceiver<PlayerAttackEvent>,
                  IEventReceiver<SlotGameStartSpawnEvent> {
    std::vector<int> stopped;
    std::vector<PlayerAttackEvent> attacks;
    int startSpawn = 0;
    void OnEvent(ReelStoppedEvent e) override { stopped.push_back(e.id); }
    void OnEvent(PlayerAttackEvent e) override { attacks.push_back(e); }
    void OnEvent(SlotGameStartSpawnEvent) override { ++startSpawn; }
};

// Level L, entry k: amount 10·L + k + 1; level 0 all common, 1 with rare, 2 with legendary,
// 3 with both.
inline std::shared_ptr<ReelLevelsContainer> testLevels() {
    auto levels = std::make_shared<ReelLevelsContainer>();
    const ItemGrade C = ItemGrade::Common, R = ItemGrade::Rare, L = ItemGrade::Legendary;
    const std::vector<std::vector<ItemGrade>> grades = {
        {C, C, C, C, C, C}, {C, R, C, R, C, C}, {C, L, C, C, C, C}, {R, L, C, R, L, C}};
    for (size_t level = 0; level < grades.size(); ++level) {
        ReelLevel l;
        for (int k = 0; k < 6; ++k)
            l.slotsInfo[size_t(k)] = SlotInfo{grades[level][size_t(k)], int(level) * 10 + k + 1, 0};
        levels->reelLevels.push_back(l);
    }
    return levels;
}

class SlotFixture {
public:
    explicit SlotFixture(float timeForStop = 1.0f, int cooldown = 10) {
        engine::Random::seed(7);
        container.bindInstance(bus);
        container.bindInstance(images);
        container.bindInstance(levels);
        container.start();
        bus->Register<ReelStoppedEvent>(&log);
        bus->Register<PlayerAttackEvent>(&log);
        bus->Register<SlotGameStartSpawnEvent>(&log);

        e.setMaximumDeltaTime(1.0f);
        e.setInjector(&container);
        definitions = e.createObject("MagicDefinitions");
        definitions->setActive(false);
        for (MagicClass c : {MagicClass::Air, MagicClass::Fire, MagicClass::Lightning, MagicClass::Water})
            for (ItemGrade g : {ItemGrade::Common, ItemGrade::Rare, ItemGrade::Legendary}) {
                auto* o = e.createObject(std::string("Magic_") + ToString(c) + ToString(g),
                                         &definitions->transform());
                auto* m = o->addComponent<InstantMagic>(c, g, 10.f, cooldown);
                magics.push_back(m);
            }
        engine::GameObject* o = e.createObject("SlotGame");
        game = o->addComponent<Zor::SlotGame>();
        game->timeForStop = timeForStop;
        game->symbolCoefficent = 1.2f;
        game->scaleSize = 1;
        game->timerCanvas = Zor::MakeReelTimerTemplate();
        for (MagicBase* m : magics)
            game->Symbols.push_back(Zor::MakeSymbol(m->handle<MagicBase>(), {}));
    }
    ~SlotFixture() { e.setInjector(nullptr); }

    Zor::UISGReel& addReel(MagicClass c) {
        bus->Raise(AddNewReelEvent(c));
        return *game->Reels.back();
    }
    // Frames of `dt` until `done` holds (or `limit` frames); the number of frames run.
    template <class Done> int runUntil(Done done, float dt = 1.f / 64, int limit = 100000) {
        int n = 0;
        while (!done() && n < limit) {
            e.frame(dt);
            ++n;
        }
        return n;
    }
    float y(const Zor::UISGReel& r) const { return r.transform().localPosition().y; }

    TestSaves saves; // first: the reels read saved levels when they are made
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<ImagesStorage> images = std::make_shared<ImagesStorage>();
    std::shared_ptr<ReelLevelsContainer> levels = testLevels();
    engine::Container container;
    EventLog log;
    engine::Engine e;
    engine::GameObject* definitions = nullptr;
    std::vector<MagicBase*> magics;
    Zor::SlotGame* game = nullptr;
};

} // namespace slot_testing
