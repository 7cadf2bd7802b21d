/*
 * Animates the options window between a small, clear state and a full-size, dimmed one. The open
 * event resets both parts, shows the dimmer and starts two tweens, one for colour and one for
 * scale; ClosePanel runs them the other way. The opened flag follows the tweens' completion, not
 * the request, and Closed is the single place that hides the window and announces it.
 */
#include "game/menus/options/options_panel.h"

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/tweens/tween_manager.h"

namespace GameAssets::Scripts::UI::Options {

namespace Events = EventBusSystem;

void OptionsPanel::inject(engine::Container& container) {
    _eventBus = container.tryResolve<Events::EventBus>();
}

void OptionsPanel::Subscribe() {
    if (_eventBus) _eventBus->Register<Events::OpenOptionsPanelEvent>(this);
}

void OptionsPanel::Unsubscribe() {
    if (_eventBus) _eventBus->Unregister<Events::OpenOptionsPanelEvent>(this);
}

void OptionsPanel::onStarted() {
    if (auto* bg = backgroundImage.get()) bg->gameObject().setActive(false);
}

void OptionsPanel::KillRunning() {
    _colorTween.kill();
    _scaleTween.kill();
}

void OptionsPanel::SetDimmerAlpha(float a) {
    if (auto* bg = backgroundImage.get()) bg->setColor({kDimmerGrey, kDimmerGrey, kDimmerGrey, a});
}

void OptionsPanel::OnEvent(Events::OpenOptionsPanelEvent) {
    engine::Image* bg = backgroundImage.get();
    engine::GameObject* content = contentHolder.get();
    if (!bg || !content) return;
    // The old tweens must go before the reset below; a close still running would otherwise shrink
    // the window again and end in Closed.
    KillRunning();
    SetDimmerAlpha(0);
    content->transform().setLocalScale({kClosedScale, kClosedScale, kClosedScale});
    bg->gameObject().setActive(true);

    // The tween callbacks capture handles and look them up on each call, so they do nothing once
    // the image or the panel is gone.
    engine::Handle<engine::Image> image = backgroundImage;
    _colorTween = engine()
                      .tweens()
                      .fade([image] { return image.get() ? image.get()->color() : engine::Color{}; },
                            [image](engine::Color c) {
                                if (auto* i = image.get()) i->setColor(c);
                            },
                            kDimmerAlpha, kDuration)
                      .target(*bg)
                      .realTime();
    engine::Handle<OptionsPanel> self = handle<OptionsPanel>();
    // The flag turns true when the scale reaches 1, after 0.3 s; until then a first opening does
    // not count as opened.
    _scaleTween = engine().tweens().scale(content->transform(), 1.f, kDuration).realTime().onComplete([self] {
        if (auto* p = self.get()) p->_isOpened = true;
    });
}

void OptionsPanel::ClosePanel() {
    // A close request during a first opening, or on a hidden panel, is ignored here, so it raises
    // no close event.
    if (!_isOpened) return;
    engine::Image* bg = backgroundImage.get();
    engine::GameObject* content = contentHolder.get();
    if (!bg || !content) return;
    KillRunning();
    engine::Handle<engine::Image> image = backgroundImage;
    engine::Handle<OptionsPanel> self = handle<OptionsPanel>();
    _scaleTween = engine().tweens().scale(content->transform(), kClosedScale, kDuration).realTime();
    // The fade starts from the present colour, and its completion alone ends the close.
    _colorTween = engine()
                      .tweens()
                      .fade([image] { return image.get() ? image.get()->color() : engine::Color{}; },
                            [image](engine::Color c) {
                                if (auto* i = image.get()) i->setColor(c);
                            },
                            0.f, kDuration)
                      .target(*bg)
                      .realTime()
                      .onComplete([self] {
                          if (auto* p = self.get()) p->Closed();
                      });
}

// Writes the closed state outright, so the result does not depend on whether the scale tween has
// taken its last step.
void OptionsPanel::Closed() {
    if (auto* bg = backgroundImage.get()) bg->gameObject().setActive(false);
    SetDimmerAlpha(0);
    if (auto* content = contentHolder.get())
        content->transform().setLocalScale({kClosedScale, kClosedScale, kClosedScale});
    // Cleared before the event goes out, so a listener that asks isOpened gets false.
    _isOpened = false;
    if (_eventBus) _eventBus->Raise(Events::CloseOptionsPanelEvent());
}

void OptionsPanel::dump(engine::DumpWriter& w) const {
    w.set("isOpened", _isOpened);
}

} // namespace GameAssets::Scripts::UI::Options
