// Experience in battle: kills fill a bar toward a threshold; when a kill makes it overflow the
// bar starts over with the next threshold and the caller is told (the spawner then opens the
// booster choice). The thresholds are configuration: the n-th is what the n-th choice after
// the battle's first one costs. Past the last one the bar keeps the last threshold, so
// level-ups go on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "game/events/event_receiver_entity.h"

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace GameAssets::Scripts {

struct StageXpContainer {
    std::vector<int> xpForStageComplete;
    const std::vector<int>& XpForStageComplete() const { return xpForStageComplete; }
    // The threshold at `index`, the last one past the end, 0 without any.
    int ThresholdAt(int index) const;
};

class XpView : public EventBusSystem::EventReceiverEntity {
public:
    static constexpr float kTweenSeconds = 0.3f;

    engine::Handle<engine::Slider> xpSlider;
    engine::Handle<engine::Text> xpText;

    // The slider's maximum truncated to a whole number.
    int SliderMaxValue() const;
    void Init(int value, int maxValue);
    void MoveSlider(int value);
    std::string Caption() const;

    std::string typeName() const override { return "XpView"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void UpdateCaption();
    engine::Connection valueChanged_;
};

class XpController {
public:
    XpController(XpView* view, const StageXpContainer& xpContainer);
    void Init();
    // Counts a kill's experience; runs `completion` when this gain filled the bar.
    void UpdateXpProgress(int xp, const std::function<void()>& completion);

    int CurrentXpIndex() const { return _currentXpIndex; }
    int CurrentXpAmount() const { return _currentXpAmount; }

private:
    engine::Handle<XpView> _view;
    StageXpContainer _xpContainer;
    int _currentXpIndex = 0;
    int _currentXpAmount = 0;
    bool _inited = false;
};

} // namespace GameAssets::Scripts
