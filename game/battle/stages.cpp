/*
 * Turns a level's configuration into wave progress. The counter sums each stage's enemies once,
 * then derives the current wave from the number of deaths alone; the controller passes that wave
 * to the label, which rebuilds its text on a language change.
 */
#include "game/battle/stages.h"

#include <numeric>

#include "engine/core/dump.h"
#include "engine/ui/text.h"
#include "framework/localization/localization.h"

namespace GameAssets::Scripts::Stages {

void StagesView::show() {
    label_ = Tesk::Localization::GetStringOr("battle_wave", "Wave") + " " + std::to_string(_stage) + "/" +
             std::to_string(_totalAmount);
    if (engine::Text* t = stageText.get()) t->setText(label_);
}

void StagesView::onCreated() {
    languageChanged_ = Tesk::Localization::onChangeLanguage.connect([self = handle<StagesView>()] {
        // An empty label means Init hasn't run, so a language change then shows no "1/0".
        if (auto* v = self.get(); v && !v->label_.empty()) v->show();
    });
}

void StagesView::onDestroyed() {
    languageChanged_.disconnect();
}

void StagesView::Init(int totalStagesAmount) {
    _totalAmount = totalStagesAmount;
    _stage = 1;
    show();
}

void StagesView::SetNewStage(int stageNumber) {
    _stage = stageNumber;
    show();
}

void StagesView::dump(engine::DumpWriter& w) const {
    w.set("label", label_);
}

StagesCounter::StagesCounter(const StagesConfig& stagesConfig) {
    for (const StageProfile& s : stagesConfig.stages) {
        int sum = 0;
        for (const EnemyProfile& p : s.enemyProfiles)
            sum += p.amount;
        _enemiesOnStage.push_back(sum);
    }
}

int StagesCounter::TotalEnemies() const {
    return std::accumulate(_enemiesOnStage.begin(), _enemiesOnStage.end(), 0);
}

bool StagesCounter::AllEnemiesDead() const {
    // A level without enemies is finished from the start, as 0 >= 0.
    return _deadEnemies >= TotalEnemies();
}

// With stages of 3 and 5 enemies, 4 deaths leave 4 - 3 = 1, below 5, giving index 1. Stages with
// no enemies are passed over.
int StagesCounter::GetStageNumber() const {
    int d = _deadEnemies;
    for (size_t i = 0; i < _enemiesOnStage.size(); ++i) {
        if (d < _enemiesOnStage[i]) return int(i);
        d -= _enemiesOnStage[i];
    }
    return int(_enemiesOnStage.size()) - 1;
}

StagesController::StagesController(const StagesConfig& config, StagesView* view)
    : _config(config), _view(view ? view->handle<StagesView>() : engine::Handle<StagesView>()),
      _stagesCounter(_config) {}

void StagesController::Init() {
    // A repeated call would set the label back to wave 1.
    if (_inited) return;
    _inited = true;
    if (StagesView* v = _view.get()) v->Init(int(_config.stages.size()));
}

void StagesController::UpdateView() {
    // The index counts from 0, the label from 1.
    if (StagesView* v = _view.get()) v->SetNewStage(_stagesCounter.GetStageNumber() + 1);
}

} // namespace GameAssets::Scripts::Stages
