// A level's content as configuration: locations, each with its levels, each level a list of
// stages (waves), each stage a list of enemy kinds with counts. StagesController walks the
// stages while a battle spawns them, StagesCounter counts the dead and tells which wave the
// label shows, StagesView is the label ("Wave k/N").
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace engine {
class Text;
}

namespace GameAssets::Scripts::Stages {

struct EnemyProfile {
    std::string enemyKey; // the name of a stats record
    int amount = 0;       // >= 0
};

struct StageProfile {
    std::vector<EnemyProfile> enemyProfiles;
};

struct StagesConfig {
    std::vector<StageProfile> stages;
};

struct LocationProfile {
    std::string menuModel;        // the location's picture in the menu (a sprite name)
    std::string backgroundSprite; // the battle background
    std::vector<StagesConfig> levels;
    // Where each level's button sits on the menu picture (layout pixels from its centre): one
    // place per level.
    std::vector<engine::Vec2> levelButtons;
    std::string laneSprite = "location/lane"; // the path the enemies walk down, of its ground
};

struct LocationsConfig {
    std::vector<LocationProfile> locations;
};

class StagesView : public engine::Component {
public:
    engine::Handle<engine::Text> stageText;

    void Init(int totalStagesAmount);
    void SetNewStage(int stageNumber);
    const std::string& Label() const { return label_; }

    std::string typeName() const override { return "StagesView"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    // The label follows language changes.
    void onCreated() override;
    void onDestroyed() override;

private:
    void show();
    int _totalAmount = 0;
    int _stage = 1;
    std::string label_;
    engine::Connection languageChanged_;
};

class StagesCounter {
public:
    explicit StagesCounter(const StagesConfig& stagesConfig);
    void EnemyDied() { ++_deadEnemies; }
    bool AllEnemiesDead() const;
    // The stage the next death counts toward when deaths are counted in stage order; the
    // last stage once all are passed, -1 without stages.
    int GetStageNumber() const;
    int DeadEnemies() const { return _deadEnemies; }
    int TotalEnemies() const;

private:
    std::vector<int> _enemiesOnStage;
    int _deadEnemies = 0;
};

class StagesController {
public:
    // The view may be null (no label).
    StagesController(const StagesConfig& config, StagesView* view);

    int SpawnStageIndex = 0;

    void Init();
    bool HaveStagesToSpawn() const { return SpawnStageIndex < int(_config.stages.size()); }
    const StageProfile& GetCurrentSpawnStage() const { return _config.stages[size_t(SpawnStageIndex)]; }
    void SwitchToNextSpawnStage() { ++SpawnStageIndex; }
    void KilledEnemy() { _stagesCounter.EnemyDied(); }
    bool AllEnemiesDead() const { return _stagesCounter.AllEnemiesDead(); }
    void UpdateView();
    const StagesCounter& Counter() const { return _stagesCounter; }
    int StageCount() const { return int(_config.stages.size()); }

private:
    StagesConfig _config;
    engine::Handle<StagesView> _view;
    StagesCounter _stagesCounter;
    bool _inited = false;
};

} // namespace GameAssets::Scripts::Stages
