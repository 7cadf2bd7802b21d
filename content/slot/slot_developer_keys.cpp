#include "content/slot/slot_developer_keys.h"

#include "engine/core/dump.h"
#include "engine/di/container.h"
#include "engine/input/input.h"
#include "game/magic/slottable_magic.h"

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
    for (int k = 0; k < 4; ++k)
        if (input->keyDown(std::to_string(k + 1))) {
            _eventBus->Raise(Events::AddNewReelEvent(kByKey[k]));
            _eventBus->Raise(Events::ChoiceOnClickEvent());
        }
    if (input->keyDown("space")) _eventBus->Raise(Events::SpinReelEvent());
    // Ends a stage's choice without a card, so the battle goes on as it is.
    if (input->keyDown("c")) _eventBus->Raise(Events::ChoiceOnClickEvent());
}

void StandInAttacker::inject(engine::Container& container) {
    _eventBus = container.tryResolve<Events::EventBus>();
}

void StandInAttacker::Subscribe() {
    if (_eventBus) _eventBus->Register<Events::PlayerAttackEvent>(this);
}

void StandInAttacker::Unsubscribe() {
    if (_eventBus) _eventBus->Unregister<Events::PlayerAttackEvent>(this);
}

void StandInAttacker::OnEvent(Events::PlayerAttackEvent e) {
    ++attacks_;
    const int reelId = e.reelId;
    auto end = [bus = _eventBus, reelId] {
        if (bus) bus->Raise(Events::MagicDestroyedEvent(reelId));
    };
    SlottableMagic* slot = e.slot.get();
    MagicBase* magic = slot ? slot->Magic.get() : nullptr;
    if (!magic || slot->magicAmount <= 0) {
        end();
        return;
    }
    // Only the last cast carries the end of the attack.
    for (int i = 0; i < slot->magicAmount; ++i)
        magic->PerformAbility(nullptr, nullptr,
                              i + 1 == slot->magicAmount ? std::function<void()>(end) : nullptr);
}

void StandInAttacker::dump(engine::DumpWriter& w) const {
    w.set("attacks", attacks_);
}

} // namespace content
