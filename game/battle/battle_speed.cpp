#include "game/battle/battle_speed.h"

#include <string>

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/text.h"

namespace GameAssets::Scripts {

namespace {

std::optional<int> g_runSpeed;

int clampSpeed(int s) {
    return s >= 1 && s <= BattleSpeed::kFastest ? s : 1;
}

} // namespace

int BattleSpeed::Stored() {
    if (!engine::Preferences::hasShared()) return 1;
    return clampSpeed(engine::Preferences::shared().getInt(kPreferenceKey, 1));
}

void BattleSpeed::SetRunSpeed(std::optional<int> speed) {
    g_runSpeed = speed ? std::optional<int>(clampSpeed(*speed)) : std::nullopt;
}

void BattleSpeed::onStarted() {
    speed_ = g_runSpeed.value_or(Stored());
    Apply();
}

void BattleSpeed::onDestroyed() {
    // Out of the battle, the menu runs at its own pace.
    engine().setGameSpeed(1);
}

void BattleSpeed::Next() {
    speed_ = speed_ >= kFastest ? 1 : speed_ + 1;
    // The player's choice from now on, also over a speed given for the run.
    g_runSpeed.reset();
    if (engine::Preferences::hasShared()) engine::Preferences::shared().setInt(kPreferenceKey, speed_);
    Apply();
}

void BattleSpeed::Apply() {
    engine().setGameSpeed(float(speed_));
    if (engine::Text* t = label.get()) {
        // Appended rather than "x" + ...: a literal before a temporary trips a false -Wrestrict
        // in g++ 12.
        std::string text = "x";
        text += std::to_string(speed_);
        t->setText(text);
    }
}

void BattleSpeed::dump(engine::DumpWriter& w) const {
    w.set("speed", speed_);
}

void BattleSpeedButton::OnClick() {
    if (auto* speed = gameObject().getComponent<BattleSpeed>()) speed->Next();
}

} // namespace GameAssets::Scripts
