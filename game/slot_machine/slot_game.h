// The battle's slot machine: the row of reels, the symbol templates they draw from, the
// shared tuning of reel motion and the layout of reels and symbols. It turns game events into
// reel actions and a stopped reel into the player's attack, and it draws each spin's result.
#pragma once

#include <map>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/object_template.h"
#include "game/events/event_receiver_entity.h"
#include "game/events/game_events.h"
#include "game/magic/images_storage.h"
#include "game/slot_machine/slot_info.h"
#include "game/slot_machine/symbol.h"
#include "game/slot_machine/uisg_reel.h"
#include "game/slot_machine/zor_object_pool.h"

namespace Zor {

namespace Events = GameAssets::Scripts::EventBusSystem;

class SlotGame : public Events::EventReceiverEntity,
                 public Events::IEventReceiver<Events::ReelStoppedEvent>,
                 public Events::IEventReceiver<Events::AddNewReelEvent>,
                 public Events::IEventReceiver<Events::BoostReelStatsEvent>,
                 public Events::IEventReceiver<Events::BoostTimeEvent>,
                 public Events::IEventReceiver<Events::SpinReelEvent>,
                 public Events::IEventReceiver<Events::MagicDestroyedEvent> {
public:
    using MagicClass = GameAssets::Scripts::MagicClass;
    static constexpr int kMaxReels = 5;
    static constexpr int kMaxRows = 20;

    std::vector<Symbol> Symbols;
    int SymbolSize = 160;
    int MarginSize = 25;
    float SymbolSizePlusMargin = 0; // computed at start
    float DampingHeight = 0;        // computed at start
    std::vector<UISGReel*> Reels;
    int RowCount = 3;
    float BoundSpeed = 30;
    float Acceleration = 3000;
    float SpeedMax = 2000;
    float MinimumRotateDistance = 640;
    std::map<MagicClass, bool> addedReels{{MagicClass::Air, false},
                                          {MagicClass::Fire, false},
                                          {MagicClass::Lightning, false},
                                          {MagicClass::Water, false}};
    float timeForStop = 0;
    engine::ObjectTemplate timerCanvas; // copied into each reel container; carries a ReelTimer
    engine::ObjectTemplate reelAudio;   // copied into each reel container; may carry an AudioSource
    // Copied into each reel container over its strip, after the reel: what a window shows or
    // does beyond the spin (may be empty).
    engine::ObjectTemplate reelOverlay;
    engine::Sprite substrateSprite; // background of each reel window
    // Per-element backgrounds; an element without one uses substrateSprite.
    std::map<MagicClass, engine::Sprite> substrateSprites;
    float symbolCoefficent = 1;
    float scaleSize = 1;

    void SetReelCount(int value, MagicClass magicClass);
    // Clamped to [0, kMaxRows]; refused (false, RowCount unchanged) once reels exist.
    bool SetRowCount(int count);
    void RepositionSymbols();
    void ApplyResult(int id);
    // 0 … 5 in an order drawn from the shared random source (each order equally likely).
    static std::vector<int> ShuffledEntries();

    // The first template, in list order, showing this element and grade; null when none.
    const Symbol* FindSymbol(MagicClass magicClass, GameAssets::Scripts::ItemGrade grade) const;
    ZorObjectPool& Pool() { return pool_; }
    const GameAssets::Scripts::ReelLevelsContainer* LevelsContainer() const { return levelsContainer; }

    void inject(engine::Container& container) override;

    void OnEvent(Events::ReelStoppedEvent e) override;
    void OnEvent(Events::AddNewReelEvent e) override;
    void OnEvent(Events::BoostReelStatsEvent e) override;
    void OnEvent(Events::BoostTimeEvent e) override;
    void OnEvent(Events::SpinReelEvent e) override;
    void OnEvent(Events::MagicDestroyedEvent e) override;

    std::string typeName() const override { return "SlotGame"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void onCreated() override;
    void onStarted() override;

private:
    void computeDerivedSizes();
    void tearDownReels();
    Events::EventBus* _eventBus = nullptr;
    const GameAssets::Scripts::ImagesStorage* _imagesStorage = nullptr;
    const GameAssets::Scripts::ReelLevelsContainer* levelsContainer = nullptr;
    ZorObjectPool pool_;
};

} // namespace Zor
