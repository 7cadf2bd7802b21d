// A magic definition: the template object a reel symbol refers to. Its first four fields
// identify the magic (element, grade, base damage, reel cooldown); how it casts is up to the
// derived kinds.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "game/shared/game_types.h"

namespace engine {
class Transform;
}

namespace GameAssets::Scripts {

class IEnemyProvider;

class MagicBase : public engine::Component {
public:
    MagicBase() = default;
    MagicBase(Scripts::MagicClass magicClass_, Scripts::ItemGrade itemGrade_, float startDamage_,
              int reelCooldown_)
        : magicClass(magicClass_), itemGrade(itemGrade_), startDamage(startDamage_),
          reelCooldown(reelCooldown_) {}

    Scripts::MagicClass magicClass = Scripts::MagicClass::Air;
    Scripts::ItemGrade itemGrade = Scripts::ItemGrade::Common;
    float startDamage = 0;
    int reelCooldown = 0; // whole seconds the reel cools down after this magic

    Scripts::MagicClass MagicClass() const { return magicClass; }
    Scripts::ItemGrade ItemGrade() const { return itemGrade; }
    int ReelCooldown() const { return reelCooldown; }

    // Casts once; `destroyCallback` (given to the last cast of an attack only) runs when what
    // the cast made has gone, which ends the attack.
    virtual void PerformAbility(engine::Transform* attackPoint, IEnemyProvider* enemyProvider,
                                std::function<void()> destroyCallback) = 0;

    std::string typeName() const override { return "MagicBase"; }
    void dump(engine::DumpWriter& w) const override;
};

// A definition whose cast shows nothing and ends the attack at once; it stands in for the
// elements' real magics.
class InstantMagic : public MagicBase {
public:
    using MagicBase::MagicBase;
    void PerformAbility(engine::Transform*, IEnemyProvider*, std::function<void()> destroyCallback) override {
        if (destroyCallback) destroyCallback();
    }
    std::string typeName() const override { return "InstantMagic"; }
};

} // namespace GameAssets::Scripts
