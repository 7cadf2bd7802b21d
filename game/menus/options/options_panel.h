// The options window over the menu or a battle: a full-screen dimmer (the root that is shown
// and hidden) and the window content that scales in and out. It opens on
// OpenOptionsPanelEvent and, once a close has animated out, raises CloseOptionsPanelEvent;
// the pause controller stops game time in between, so every animation runs on real time.
//
// A new open or close request replaces the animation still running, so a panel reopened
// while it closes ends open (the old close does not hide it or raise its event).
#pragma once

#include "engine/tweens/tween.h"
#include "engine/ui/image.h"
#include "game/events/event_receiver_entity.h"
#include "game/events/game_events.h"

namespace GameAssets::Scripts::UI::Options {

class OptionsPanel : public EventBusSystem::EventReceiverEntity,
                     public EventBusSystem::IEventReceiver<EventBusSystem::OpenOptionsPanelEvent> {
public:
    static constexpr float kDimmerGrey = 0.15294118f; // 39/255
    static constexpr float kDimmerAlpha = 0.8627451f; // 220/255
    static constexpr float kClosedScale = 0.1f;
    static constexpr float kDuration = 0.3f;

    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<engine::GameObject> contentHolder;

    void OnEvent(EventBusSystem::OpenOptionsPanelEvent) override;
    void ClosePanel();
    bool isOpened() const { return _isOpened; }

    void inject(engine::Container& container) override;
    std::string typeName() const override { return "OptionsPanel"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void onStarted() override;

private:
    void KillRunning();
    void SetDimmerAlpha(float a);
    void Closed();

    EventBusSystem::EventBus* _eventBus = nullptr;
    bool _isOpened = false;
    engine::Tween _colorTween, _scaleTween;
};

} // namespace GameAssets::Scripts::UI::Options
