#include "content/battle/stand_in_player.h"

#include <vector>

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/di/container.h"
#include "engine/input/input.h"
#include "game/battle/base_enemy.h"
#include "game/battle/enemies_holder.h"

namespace content {

using namespace GameAssets::Scripts;

void StandInPlayer::dump(engine::DumpWriter& w) const {
    w.set("health", CurrentHealth());
    w.set("maxHp", MaxHp());
}

engine::Vec3 StandInPlayer::PopupAnchor() const {
    // Over the character's head.
    return transform().position() + engine::Vec3{0, 2.2f, 0};
}

void EnemyDeveloperKeys::inject(engine::Container& container) {
    _enemyProvider = container.tryResolve<IEnemyProvider>();
}

void EnemyDeveloperKeys::update() {
    auto* input = engine().module<engine::Input>();
    if (!input || !_enemyProvider) return;
    const char* keys[] = {"k", "f", "s", "l", "p"};
    int pressed = -1;
    // The index selects the case below, so keys and cases must keep the same order. If several
    // keys go down in one frame the last in the list wins: K with P pushes back.
    for (int i = 0; i < 5; ++i)
        if (input->keyDown(keys[i])) pressed = i;
    if (pressed < 0) return;
    // A copy: a killing hit may change the registry's lists.
    std::vector<BaseEnemy*> wave;
    // Leaves out handles whose enemy is gone and enemies already dead.
    for (auto& h : _enemyProvider->GetCurrentWave())
        if (BaseEnemy* e = h.get(); e && e->IsAlive()) wave.push_back(e);
    for (BaseEnemy* e : wave) {
        switch (pressed) {
        case 0:
            // The predicted health and the real damage get the same amount, prediction first.
            e->CountPredictedHealth(kHit);
            e->TakeDamage(kHit);
            break;
        case 1:
            e->Freeze(2);
            break;
        case 2:
            e->Stun(2);
            break;
        case 3:
            e->SlowDown(3);
            break;
        default:
            e->PushBack(1.5f);
        }
    }
}

} // namespace content
