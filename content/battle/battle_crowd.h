// A battle under a fixed load, for measuring frame rates (--battle-crowd): five reels and
// sixty enemies that walk down the lane and stand hitting the character for nothing, with
// health that outlasts the run; the level spawns nothing more and every booster choice is
// passed over. Once the crowd is complete it counts the frames of `seconds` of real time,
// logs "crowd: F fps (N frames in S s; frame time median and slowest; R reels, E enemies)"
// and ends the run.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Container;
}
namespace GameAssets::Scripts {
class EnemySpawner;
class IEnemyRegister;
namespace Boosters {
class ChoiceScreen;
}
namespace EventBusSystem {
class EventBus;
}
} // namespace GameAssets::Scripts

namespace content {

class BattleCrowd : public engine::Component {
public:
    int reels = 5;
    int enemies = 60;
    double seconds = 8;
    // Set by the battle scene.
    GameAssets::Scripts::EnemySpawner* spawner = nullptr;
    engine::Handle<GameAssets::Scripts::Boosters::ChoiceScreen> choiceScreen;

    void inject(engine::Container& container) override;
    std::string typeName() const override { return "BattleCrowd"; }

protected:
    void update() override;

private:
    void spawnEnemy(int stage);

    engine::Container* container_ = nullptr;
    GameAssets::Scripts::EventBusSystem::EventBus* bus_ = nullptr;
    GameAssets::Scripts::IEnemyRegister* register_ = nullptr;
    bool reelsAdded_ = false;
    int spawned_ = 0;
    int stage_ = -1;
    bool measuring_ = false;
    bool done_ = false;
    double measureStart_ = 0;
    int frames_ = 0;
    std::vector<float> frameTimes_; // real seconds of each measured frame
};

// Whether battles are built with a crowd (--battle-crowd).
void setBattleCrowd(bool on);
bool battleCrowd();

} // namespace content
