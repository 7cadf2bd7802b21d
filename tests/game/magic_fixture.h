// A battle for magic tests: the battle fixture's engine, registry and character, an attack
// point one unit above the character's feet, enemies with a one-unit hit box on the "Enemy"
// layer (two levels below the enemy, as the scene's models have it), and definitions made from
// a template, as the scene makes them.
#pragma once

#include "battle_fixture.h"

#include <functional>

#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "game/magic/magic_base.h"

namespace magic_testing {

using namespace battle_testing;

inline int enemyLayer() {
    if (int i = engine::PhysicsLayers::indexOf(MagicBase::kEnemyLayer); i >= 0) return i;
    engine::PhysicsLayers::define(8, MagicBase::kEnemyLayer);
    return 8;
}

inline EnemyStats boxedStats(float maxHp = 100, float moveSpeed = 0) {
    const int layer = enemyLayer();
    EnemyStats s(engine::ObjectTemplate("Model",
                                        [layer](engine::GameObject& root) {
                                            root.setLayer(layer);
                                            root.addComponent<engine::BoxCollider>()->setIsTrigger(true);
                                        }),
                 "boxed");
    s.UpdateStats(1, 100, maxHp, moveSpeed, 1);
    return s;
}

class MagicFixture : public BattleFixture {
public:
    MagicFixture() {
        enemyLayer();
        e.addModule(std::make_shared<engine::PhysicsWorld>());
        engine::GameObject* point = e.createObject("AttackPoint", &player->transform());
        point->transform().setLocalPosition({0, 1, 0});
        attackPoint = &point->transform();
        definitions = e.createObject("MagicDefinitions");
        definitions->setActive(false);
    }

    // A registered enemy standing at (x, y) (it walks when `moveSpeed` is set).
    BaseEnemy& foe(float x, float y, int stage = 0, float maxHp = 100, float moveSpeed = 0) {
        BaseEnemy& en = enemy(y, boxedStats(maxHp, moveSpeed), stage, true);
        en.transform().setPosition({x, y, 0});
        return en;
    }

    // A definition of T (Fire, common, start damage 10, cooldown 1), then `configure`.
    template <class T> T& definition(std::function<void(T&, engine::GameObject&)> configure = {}) {
        engine::ObjectTemplate made("Magic", [configure](engine::GameObject& root) {
            T* m = root.addComponent<T>(MagicClass::Fire, ItemGrade::Common, 10.f, 1);
            if (configure) configure(*m, root);
        });
        T* magic = made.instantiate(e, &definitions->transform())->getComponent<T>();
        magic->instanceTemplate = made;
        return *magic;
    }

    // Casts once; `ended` counts the destroy callback's calls.
    void cast(MagicBase& magic, float damagePerLevel = 0) {
        magic.Init(attackPoint, holder, int(damagePerLevel), [this] { ++ended; });
    }
    template <class T> std::vector<T*> live() { return e.findComponents<T>(); }

    engine::Transform* attackPoint = nullptr;
    engine::GameObject* definitions = nullptr;
    int ended = 0;
};

} // namespace magic_testing
