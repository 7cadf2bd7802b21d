// The battle's speed, x1, x2 or x3: the switch in the battle header cycles it, the preferences
// keep it (beside the sound switches, not in the saved progress), and while the battle scene
// is on, game time runs that many times faster. It is the engine's game speed, a factor apart
// from the time scale: whatever pauses the battle (the booster choice, the options, the result
// panels) still stops it, and interface motion on real time keeps its pace.
#pragma once

#include <optional>

#include "engine/core/handle.h"
#include "framework/ui/button_handler.h"

namespace engine {
class Text;
}

namespace GameAssets::Scripts {

class BattleSpeed : public engine::Component {
public:
    static constexpr const char* kPreferenceKey = "battle_speed";
    static constexpr int kFastest = 3;

    // The stored choice, 1 to kFastest (1 when none is stored or it is out of range).
    static int Stored();
    // A speed for this run only, over the stored one (the command line's), or none.
    static void SetRunSpeed(std::optional<int> speed);

    engine::Handle<engine::Text> label; // shows "x2"

    int Current() const { return speed_; }
    // The next speed (after the fastest, 1 again), stored and applied at once.
    void Next();

    std::string typeName() const override { return "BattleSpeed"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void onStarted() override;
    void onDestroyed() override;

private:
    void Apply();
    int speed_ = 1;
};

class BattleSpeedButton : public Tesk::ButtonHandler {
public:
    std::string typeName() const override { return "BattleSpeedButton"; }

protected:
    void OnClick() override;
};

} // namespace GameAssets::Scripts
