// The kinds of enemy: one stats record per kind (its numbers and its model), looked up by the
// kind's name when an enemy is spawned. The stage lists refer to kinds by the same names,
// which have the form word, underscore, number ("slime_1").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object_template.h"

namespace GameAssets::Scripts {

class EnemyStats {
public:
    EnemyStats() = default;
    // The numbers alone: an enemy's private copy (no name, no model, no experience).
    EnemyStats(float damage, float attackSpeed, float maxHp, float moveSpeed)
        : damage_(damage), attackSpeed_(attackSpeed), maxHp_(maxHp), moveSpeed_(moveSpeed) {}
    EnemyStats(engine::ObjectTemplate model, std::string name)
        : enemyName_(std::move(name)), model_(std::move(model)) {}

    float Damage() const { return damage_; }
    // Seconds between two hits (a period, not a rate).
    float AttackSpeed() const { return attackSpeed_; }
    float MaxHp() const { return maxHp_; }
    float MoveSpeed() const { return moveSpeed_; } // units per second
    int Xp() const { return xp_; }
    const std::string& Name() const { return enemyName_; }
    const engine::ObjectTemplate& Model() const { return model_; }

    void UpdateStats(float newDamage, float newAttackSpeed, float newMaxHp, float newMoveSpeed, int exp) {
        damage_ = newDamage;
        attackSpeed_ = newAttackSpeed;
        maxHp_ = newMaxHp;
        moveSpeed_ = newMoveSpeed;
        xp_ = exp;
    }

private:
    std::string enemyName_;
    float damage_ = 0;
    float attackSpeed_ = 0;
    float maxHp_ = 0;
    float moveSpeed_ = 0;
    int xp_ = 0;
    engine::ObjectTemplate model_; // a skeletal model with the four enemy animations
};

class EnemiesStatsContainer {
public:
    std::vector<EnemyStats> statsList;

    // The first record whose name equals `key` exactly; null when there is none.
    const EnemyStats* GetStatByName(const std::string& key) const;
    // By the number after the first underscore of each name, ascending, keeping the order of
    // equal numbers. A name without that number cannot be sorted: false, and nothing moves.
    bool Sort(std::string* problem = nullptr);
};

} // namespace GameAssets::Scripts
