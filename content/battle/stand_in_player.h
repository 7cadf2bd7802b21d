// Stand-ins for the battle until the player's character and its magics exist: a character at
// the foot of the lane that enemies stop at and hit (it only takes the damage and shows the
// numbers), and developer keys that do to the current wave what magics will do:
//   K hit every enemy of the current wave (25), F freeze it (2 s), S stun it (2 s),
//   L slow it (3 s), P push it back (1.5 units).
#pragma once

#include "game/battle/damageable_entity.h"

namespace GameAssets::Scripts {
class IEnemyProvider;
}

namespace content {

class StandInPlayer : public GameAssets::Scripts::DamageableEntity {
public:
    static constexpr float kHealth = 5000;
    bool IsPlayer() const override { return true; }
    std::string typeName() const override { return "StandInPlayer"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void Subscribe() override {}
    void Unsubscribe() override {}
    void OnDeath() override {}
    void onCreated() override { Init(kHealth); }
    engine::Vec3 PopupAnchor() const override;
};

class EnemyDeveloperKeys : public engine::Component {
public:
    static constexpr float kHit = 25;
    void inject(engine::Container& container) override;
    std::string typeName() const override { return "EnemyDeveloperKeys"; }

protected:
    void update() override;

private:
    GameAssets::Scripts::IEnemyProvider* _enemyProvider = nullptr;
};

} // namespace content
