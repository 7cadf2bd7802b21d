/*
 * Implements the switching, routine and kind-bit parts of a component. A change of the enabled
 * flag first passes through stateChanged, which updates the render lists, and only then reaches
 * the engine's live lists and the onEnabled or onDisabled hook.
 */
#include "engine/core/component.h"

#include <atomic>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/render_lists.h"
#include "engine/routines/routine.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

KindMask Component::newKind() {
    // Kinds are made by function-local statics, which threads may initialise at once.
    static std::atomic<int> next{0};
    // The atomic increment gives each caller its own bit number: the first call returns 1, the
    // third 4, the 32nd 1 << 31.
    int bit = next++;
    if (bit >= 32) throw std::logic_error("Component::newKind: all 32 kinds are taken");
    return KindMask(1) << bit;
}

void Component::stateChanged() {
    if (!owner_) return;
    owner_->engine().renderLists().noteChange();
    refreshMembership();
}

bool Component::isActiveAndEnabled() const {
    return !destroyed_ && enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on || destroyed_) return;
    enabled_ = on;
    stateChanged();
    // With an inactive object or before onCreated only the flag is stored;
    // GameObject::activateComponent reads it later and registers the component then.
    if (!owner_ || !owner_->activeInHierarchy() || !created_) return;
    if (on && !live_) {
        owner_->engine().registerLive(*this);
        onEnabled();
    } else if (!on && live_) {
        owner_->engine().unregisterLive(*this);
        onDisabled();
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (destroyed_ || !owner_ || !owner_->activeInHierarchy()) return {};
    return engine().routines().start(std::move(routine), this);
}

void Component::stopRoutine(const RoutineHandle& h) {
    if (owner_) engine().routines().stop(h);
}

void Component::stopAllRoutines() {
    if (owner_) engine().routines().stopOwnedBy(this);
}

} // namespace engine
