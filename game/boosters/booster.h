// Boosters: the authored card types of the one-of-three choice. Each says what its card looks
// like, which element it concerns, how likely it is offered and which event it raises when the
// player picks it:
//   - NewReelBooster  adds a reel of its element (AddNewReelEvent);
//   - MagicBooster    raises the amounts of `cardsAmount` slots of its element's reel by
//                     `increaseAmount` (BoostReelStatsEvent);
//   - TimeBooster     shortens its element's reel cooldown (BoostTimeEvent).
// The slot machine carries the effects out. BoostersHolder is the catalogue (every booster
// that may be drawn, and the pre-made offers for given choice numbers).
//
// Boosters are shared: `indexes` and a magic booster's reel are overwritten each time the
// booster is offered (GetUpgradedSlots).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object_template.h"
#include "game/events/event_bus.h"
#include "game/shared/game_types.h"

namespace Zor {
class SlotGame;
class UISGReel;
} // namespace Zor

namespace GameAssets::Scripts::Boosters {

class Booster {
public:
    virtual ~Booster() = default;

    // Sprite names of the art kit; the description is a text key.
    std::string backgroundSprite;
    std::string abilitySprite;
    std::string backLightSprite;
    std::string substrateSprite;
    std::string description;
    MagicClass magicClass = MagicClass::Air;
    int weight = 0; // in the random draw; 0 = never drawn
    engine::ObjectTemplate cardTemplate;
    std::vector<int> indexes; // slots chosen for the current offer (magic boosters)
    std::string id;           // the catalogue's name for it (messages, dumps)

    const std::string& BackgroundSprite() const { return backgroundSprite; }
    const std::string& AbilitySprite() const { return abilitySprite; }
    const std::string& BackLightSprite() const { return backLightSprite; }
    const std::string& SubstrateSprite() const { return substrateSprite; }
    const std::string& Description() const { return description; }
    MagicClass GetMagicClass() const { return magicClass; }
    int Weight() const { return weight; }
    const engine::ObjectTemplate& CardTemplate() const { return cardTemplate; }

    virtual void RaiseStoredEvent(EventBusSystem::EventBus& eventBus) = 0;
    // Prepares the booster for an offer; nothing to do for most kinds.
    virtual void GetUpgradedSlots(Zor::SlotGame&) {}
    virtual BoosterType Kind() const = 0;
};

class NewReelBooster : public Booster {
public:
    void RaiseStoredEvent(EventBusSystem::EventBus& eventBus) override;
    BoosterType Kind() const override { return BoosterType::NewReel; }
};

class MagicBooster : public Booster {
public:
    int cardsAmount = 1;
    int increaseAmount = 1;

    int CardsAmount() const { return cardsAmount; }
    int IncreaseAmount() const { return increaseAmount; }
    // The reel found by the last GetUpgradedSlots; null when its element has none (a pre-made
    // offer may name such a booster: its card then shows no slots and picking it changes
    // nothing).
    Zor::UISGReel* Reel() const;

    // The first reel of this element, and `cardsAmount` distinct slot indexes of it.
    void GetUpgradedSlots(Zor::SlotGame& game) override;
    void RaiseStoredEvent(EventBusSystem::EventBus& eventBus) override;
    BoosterType Kind() const override { return BoosterType::BoostMagic; }

private:
    engine::Handle<Zor::UISGReel> reel_;
};

class TimeBooster : public Booster {
public:
    void RaiseStoredEvent(EventBusSystem::EventBus& eventBus) override;
    BoosterType Kind() const override { return BoosterType::TimeDecrease; }
};

// A scripted offer: at choice number StageIndex (0 = the battle's first) these three cards,
// left to right, replace the random draw.
struct BoostersSet {
    int StageIndex = 0;
    std::shared_ptr<Booster> FirstBooster;
    std::shared_ptr<Booster> SecondBooster;
    std::shared_ptr<Booster> ThirdBooster;
};

class BoostersHolder {
public:
    std::vector<BoostersSet> boostersSets;
    std::vector<std::shared_ptr<Booster>> boostersList;

    const std::vector<std::shared_ptr<Booster>>& BoostersList() const { return boostersList; }
    // Each booster once, at its first place; the order otherwise kept.
    void DeleteDuplicates();
};

} // namespace GameAssets::Scripts::Boosters
