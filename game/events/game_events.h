// Every event that travels over the EventBus, with its payload. Fields are read-only and
// set by the constructor in declaration order.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "game/events/event_bus.h"
#include "game/shared/game_types.h"

namespace GameAssets::Scripts {
class SlottableMagic;
class BaseEnemy;
} // namespace GameAssets::Scripts

namespace GameAssets::Scripts::EventBusSystem {

// --- SlotGame
struct SpinReelEvent : IEvent {};
struct ReelStoppedEvent : IEvent {
    const int id; // ID of the reel that stopped (its index in the slot game's reel list)
    explicit ReelStoppedEvent(int id_) : id(id_) {}
};
struct SlotGameStartSpawnEvent : IEvent {};

// --- Player
struct PlayerAttackEvent : IEvent {
    const engine::Handle<SlottableMagic> slot; // the symbol that stopped in the middle row
    const int reelId;
    PlayerAttackEvent(engine::Handle<SlottableMagic> slot_, int reelId_)
        : slot(std::move(slot_)), reelId(reelId_) {}
};
struct MagicDestroyedEvent : IEvent {
    const int reelId; // the reel whose attack has ended
    explicit MagicDestroyedEvent(int reelId_) : reelId(reelId_) {}
};
struct PlayerWinEvent : IEvent {};
struct PlayerDiedEvent : IEvent {
    const int Money; // the defeat reward
    explicit PlayerDiedEvent(int money) : Money(money) {}
};

// --- Enemy
struct EnemyDiedEvent : IEvent {
    const int XpForKill;
    const engine::Handle<BaseEnemy> KilledEnemy;
    EnemyDiedEvent(int xp, engine::Handle<BaseEnemy> enemy) : XpForKill(xp), KilledEnemy(std::move(enemy)) {}
};

// --- Spawner
struct StageEndedEvent : IEvent {};
struct LevelCompletedEvent : IEvent {
    const int Money; // the victory reward
    explicit LevelCompletedEvent(int money) : Money(money) {}
};

// --- _1of3 (the one-of-three booster choice)
struct AddNewReelEvent : IEvent {
    const MagicClass reelClass;
    explicit AddNewReelEvent(MagicClass c) : reelClass(c) {}
};
struct BoostReelStatsEvent : IEvent {
    const MagicClass reelClass;
    // Indexes into the reel's six slot entries; shared with the booster that raised it.
    const std::shared_ptr<const std::vector<int>> infos;
    const int increaseAmount;
    BoostReelStatsEvent(MagicClass c, std::shared_ptr<const std::vector<int>> infos_, int increase)
        : reelClass(c), infos(std::move(infos_)), increaseAmount(increase) {}
};
struct BoostTimeEvent : IEvent {
    const MagicClass reelClass;
    explicit BoostTimeEvent(MagicClass c) : reelClass(c) {}
};
struct ChoiceOnClickEvent : IEvent {};

// --- UI
struct OpenOptionsPanelEvent : IEvent {};
struct CloseOptionsPanelEvent : IEvent {};

// --- Upgrade
struct UpgradeMagicEvent : IEvent {
    const MagicClass magicClass;
    const ItemGrade itemGrade;
    const bool openedNewSkill; // the purchase unlocked a grade that was locked
    UpgradeMagicEvent(MagicClass c, ItemGrade g, bool opened)
        : magicClass(c), itemGrade(g), openedNewSkill(opened) {}
};

} // namespace GameAssets::Scripts::EventBusSystem
