#include "content/slot/slot_developer_keys.h"

#include "engine/di/container.h"
#include "engine/input/input.h"

namespace content {

using namespace GameAssets::Scripts;

void SlotDeveloperKeys::inject(engine::Container& container) {
    _eventBus = container.tryResolve<Events::EventBus>();
}

void SlotDeveloperKeys::Subscribe() {
    if (!_eventBus) return;
    _eventBus->Register<Events::OpenOptionsPanelEvent>(this);
    _eventBus->Register<Events::CloseOptionsPanelEvent>(this);
}

void SlotDeveloperKeys::Unsubscribe() {
    if (!_eventBus) return;
    _eventBus->Unregister<Events::OpenOptionsPanelEvent>(this);
    _eventBus->Unregister<Events::CloseOptionsPanelEvent>(this);
}

void SlotDeveloperKeys::update() {
    auto* input = engine().module<engine::Input>();
    if (!input || !_eventBus || optionsOpen_) return;
    static constexpr MagicClass kByKey[] = {MagicClass::Air, MagicClass::Fire, MagicClass::Lightning,
                                            MagicClass::Water};
    // A key stands in for picking a card on the booster choice screen, so the screen ends the
    // choice as it does for a card: its cards go, then the battle, paused while choosing,
    // resumes. With no choice on screen there is nothing to end.
    bool endChoice = false;
    for (int k = 0; reelKeys && k < 4; ++k)
        if (input->keyDown(std::to_string(k + 1))) {
            _eventBus->Raise(Events::AddNewReelEvent(kByKey[k]));
            endChoice = true;
        }
    if (input->keyDown("space")) _eventBus->Raise(Events::SpinReelEvent());
    // C: no booster, the battle goes on as it is.
    if (reelKeys && input->keyDown("c")) endChoice = true;
    if (endChoice)
        if (auto* screen = choiceScreen.get()) screen->Dismiss();
}

} // namespace content
