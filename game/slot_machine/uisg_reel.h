// One reel of the slot machine: a vertical strip of symbols of one element that scrolls down
// when spun, slows down through its predetermined result, overshoots, springs back and
// reports its middle symbol; after the magic was cast it cools down before the next spin.
//
// Lengths are interface units of the reel's container, times game-time seconds (a paused
// battle freezes the reels). Symbols[0] is the lowest row, Symbols[RowCount] the hidden one
// above the strip; the reel's own local y is the scroll offset.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/events/event_bus.h"
#include "game/magic/images_storage.h"
#include "game/magic/slottable_magic.h"
#include "game/shared/game_types.h"
#include "game/slot_machine/reel_state.h"
#include "game/slot_machine/reel_timer.h"
#include "game/slot_machine/slot_info.h"

namespace engine {
class AudioSource;
class Image;
class Text;
} // namespace engine

namespace Zor {

class SlotGame;

// What a booster card shows of one slot entry.
struct ReelIconView {
    engine::Image* image = nullptr;
    engine::Text* amount = nullptr;
};

class UISGReel : public engine::Component {
public:
    using MagicClass = GameAssets::Scripts::MagicClass;
    using SlotInfo = GameAssets::Scripts::SlotInfo;
    using SlottableMagic = GameAssets::Scripts::SlottableMagic;

    static constexpr int kSlotCount = 6;
    static constexpr float kMaxFrameTime = 0.1f;
    static constexpr float kStopSpeedFactor = 2.5f;
    static constexpr float kBoosterCooldownFactor = 0.95f;

    void Init(SlotGame& game, int id, GameAssets::Scripts::EventBusSystem::EventBus& eventBus,
              const GameAssets::Scripts::ImagesStorage& imagesStorage, MagicClass magicClass,
              GameAssets::Scripts::ReelTimer* timer, engine::AudioSource* audio);
    void SetSymbolRandom();
    void Spin();
    void MakeReelReady();
    void UpgradeStartInfo(const std::vector<int>& infosIndexies, int increaseAmount);
    int GetRandom() const;
    std::vector<int> GetUpgradedSlotsIndexes(int cardsAmount) const;
    void SetReelIcons(const std::vector<ReelIconView>& icons) const;
    // What the time boosters picked for this reel make of a magic's cooldown.
    float CooldownFactor() const;

    // Places an instance of the template for startInfo[value] (startInfo[y] for -1) at row y.
    void SetSymbol(int y, int value);
    // Every symbol one row down; `newValue` enters at the hidden top row.
    void SymbolShiftDown(int newValue);

    // The symbol in the middle visible row: the spin's result.
    SlottableMagic* MiddleSymbol() const;
    int MiddleIndex() const;

    engine::Transform* tr = nullptr;
    MagicClass magicClass = MagicClass::Air;
    ReelState reelState = ReelState::WaitingForSpin;
    SlotGame* game = nullptr;
    bool InStop = false;
    int ID = 0;
    std::vector<engine::Vec3> SymbolPos;
    std::vector<SlottableMagic*> Symbols;
    GameAssets::Scripts::ReelTimer* Timer = nullptr;
    engine::AudioSource* reelAudio = nullptr;
    int appliedTimeBoosters = 0;
    std::vector<SlotInfo> startInfo;
    SlotInfo currentSlot;
    std::vector<int> FinalValues;
    float Speed = 0;
    float MinimumRotateDistance = 0;
    int StopOffset = -2;
    bool InDamping = false;
    float _time = 0;

    std::string typeName() const override { return "UISGReel"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void update() override;

private:
    void releaseSymbol(int index);
    GameAssets::Scripts::EventBusSystem::EventBus* _eventBus = nullptr;
    const GameAssets::Scripts::ImagesStorage* _imagesStorage = nullptr;
};

} // namespace Zor
