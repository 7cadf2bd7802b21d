/*
 * Counts the experience from kills and shows it on a slider that starts over when a threshold is
 * passed. XpController holds the running amount and the threshold index; XpView only draws,
 * tweening ordinary gains and jumping when a new bar opens. With a view attached the limit is read
 * back from its slider, so XpController::Init must run before the first gain.
 */
#include "game/battle/experience.h"

#include <cmath>
#include <sstream>

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/tweens/tween_manager.h"
#include "engine/tweens/widget_tweens.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace GameAssets::Scripts {

// Past the end the last threshold repeats: with {10, 20, 40}, index 5 gives 40.
int StageXpContainer::ThresholdAt(int index) const {
    if (xpForStageComplete.empty() || index < 0) return 0;
    return xpForStageComplete[std::min(size_t(index), xpForStageComplete.size() - 1)];
}

int XpView::SliderMaxValue() const {
    engine::Slider* s = xpSlider.get();
    return s ? int(std::trunc(s->maxValue())) : 0;
}

void XpView::Subscribe() {
    if (engine::Slider* s = xpSlider.get())
        valueChanged_ = s->valueChanged.connect([this](float) { UpdateCaption(); });
}

void XpView::Unsubscribe() {
    valueChanged_.disconnect();
}

void XpView::Init(int value, int maxValue) {
    // At once, not tweened: a new bar opens with the game paused for the booster choice, and
    // a tween on game time would show the old count over the new maximum until the pick.
    if (engine::Slider* s = xpSlider.get()) {
        // A tween still running would go on writing its old course over the value set below.
        engine().tweens().killTweensOf(*s);
        s->setMaxValue(float(maxValue));
        s->setValue(float(value));
    }
    UpdateCaption();
}

void XpView::MoveSlider(int value) {
    if (engine::Slider* s = xpSlider.get())
        engine::tweenValue(engine().tweens(), *s, float(value), kTweenSeconds);
}

std::string XpView::Caption() const {
    engine::Slider* s = xpSlider.get();
    if (!s) return {};
    std::ostringstream max;
    max << s->maxValue();
    return std::to_string((long long)std::trunc(s->value())) + "/" + max.str();
}

void XpView::UpdateCaption() {
    if (engine::Text* t = xpText.get()) t->setText(Caption());
}

void XpView::dump(engine::DumpWriter& w) const {
    w.set("caption", Caption());
    if (engine::Slider* s = xpSlider.get()) {
        w.set("value", s->value());
        w.set("max", s->maxValue());
    }
}

XpController::XpController(XpView* view, const StageXpContainer& xpContainer)
    : _view(view ? view->handle<XpView>() : engine::Handle<XpView>()), _xpContainer(xpContainer) {}

void XpController::Init() {
    if (_inited) return;
    _inited = true;
    if (XpView* v = _view.get()) v->Init(0, _xpContainer.ThresholdAt(0));
}

void XpController::UpdateXpProgress(int xp, const std::function<void()>& completion) {
    XpView* view = _view.get();
    const int max = view ? view->SliderMaxValue() : _xpContainer.ThresholdAt(_currentXpIndex);
    const int old = _currentXpAmount;
    _currentXpAmount = old + xp;
    const int shown = max == 0 ? _currentXpAmount : _currentXpAmount % max;
    if (view) view->MoveSlider(shown);
    // A remainder smaller than before means the bar filled. With a limit of 10, 8 held and 5
    // gained, 13 leaves 3, which is under 8: the index moves on, 3 is kept, and a next bar of 20
    // opens at 3. With a limit of 0 gains just add up.
    if (shown >= (max == 0 ? old : old % max)) return;
    ++_currentXpIndex;
    _currentXpAmount -= max;
    // The new bar starts from what is kept, as the next gain will count it.
    const int nextMax = _xpContainer.ThresholdAt(_currentXpIndex);
    if (view) view->Init(nextMax > 0 ? _currentXpAmount % nextMax : _currentXpAmount, nextMax);
    // Called last, so a handler finds the new bar and the reduced amount already in place.
    if (completion) completion();
}

} // namespace GameAssets::Scripts
