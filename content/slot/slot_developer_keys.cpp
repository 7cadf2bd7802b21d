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
    // A key stands in for picking a new-reel card on the booster choice screen, so it ends
    // the choice as the screen does: the battle, paused while choosing, resumes.
    for (int k = 0; reelKeys && k < 4; ++k)
        if (input->keyDown(std::to_string(k + 1))) {
            _eventBus->Raise(Events::AddNewReelEvent(kByKey[k]));
            _eventBus->Raise(Events::ChoiceOnClickEvent());
        }
    if (input->keyDown("space")) _eventBus->Raise(Events::SpinReelEvent());
    // Ends a stage's choice without a card, so the battle goes on as it is.
    if (reelKeys && input->keyDown("c")) _eventBus->Raise(Events::ChoiceOnClickEvent());
}

} // namespace content
