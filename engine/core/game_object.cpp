/*
 * Carries activation and destruction through the object tree and its components. Every change of
 * active state goes through refreshActive, which calls activateComponent or deactivateComponent on
 * each component and then descends to the children. Those two keep the engine's live lists and the
 * enable hooks in step. destroy only queues the object; destroyNow does the work and hands the
 * memory to the engine, which releases it later. Hooks may re-enter nearly all of this, so flags
 * are set before hooks run and tested again after them.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/render_lists.h"
#include "engine/routines/routine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : name_(std::move(name)), engine_(&engine), transform_(*this) {}

GameObject::~GameObject() = default;

// Built from the leaf upwards by prepending, so the root's name comes first, as in
// "Root/Panel/Button".
std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        p = t->gameObject().name() + "/" + p;
    return p;
}

const std::shared_ptr<detail::SlotPool>& GameObject::pool() const {
    return engine_->objectPool();
}

void GameObject::attach(std::shared_ptr<Component> c, ComponentHooks hooks) {
    c->owner_ = this;
    c->engine_ = engine_;
    c->hooks_ = hooks;
    // Merged before activation, so the component's kind bits are already on the object when its
    // first hooks run.
    kinds_ |= c->kinds_;
    Component& added = *c;
    components_.push_back(std::move(c));
    if (activeInHierarchy_) activateComponent(added);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    Transform* p = transform_.parent();
    refreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && inWorld_ && !destroyed_;
    // An unchanged state ends the descent here, so an object that is inactive by its own flag
    // shields its subtree from changes above.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Layouts count active children even without components.
    engine_->renderLists().noteChange();
    // Hooks may add or remove components and children: walk copies.
    auto comps = components_;
    for (auto& c : comps) {
        if (c->destroyed_ || c->owner_ != this) continue;
        // A hook has flipped the state, and the nested call has already dealt with the components;
        // going on would undo its work.
        if (activeInHierarchy_ != now) break;
        if (now)
            activateComponent(*c);
        else
            deactivateComponent(*c);
    }
    auto kids = transform_.children();
    for (auto& k : kids)
        if (k->transform_.parent() == &transform_) k->refreshActive(activeInHierarchy_);
}

void GameObject::activateComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.created_) {
        if (!c.injected_) {
            c.injected_ = true;
            if (Container* inj = engine_->injector()) c.inject(*inj);
        }
        c.created_ = true;
        c.onCreated();
    }
    if (c.destroyed_) return;
    c.stateChanged();
    // onCreated may have disabled the component, or disabled and enabled it again so that
    // setEnabled already registered it; hence the fresh tests.
    if (c.enabled_ && !c.live_ && activeInHierarchy_ && !c.destroyed_) {
        engine_->registerLive(c);
        c.onEnabled();
    }
}

void GameObject::deactivateComponent(Component& c) {
    c.stateChanged();
    if (c.live_) {
        engine_->unregisterLive(c);
        c.onDisabled();
    }
    engine_->routines().stopOwnedBy(&c);
}

void GameObject::destroy(float delay) {
    if (destroyed_) return;
    engine_->scheduleDestroy(*this, delay);
}

namespace {
void markDestroyed(GameObject& o, std::vector<GameObject*>& order) {
    order.push_back(&o);
    for (auto& k : o.transform().children())
        markDestroyed(*k, order);
}
} // namespace

void GameObject::destroyNow() {
    if (destroyed_) return;
    std::shared_ptr<GameObject> keep = shared_from_this();
    // Disable first (onDisabled for everything live), then the destroyed hooks.
    refreshActive(false);
    std::vector<GameObject*> subtree;
    markDestroyed(*this, subtree);
    // The whole subtree is marked before the first onDestroyed, so each hook sees all of it as
    // dead, and destroyNow on a member returns at once.
    for (GameObject* o : subtree)
        o->destroyed_ = true;
    for (GameObject* o : subtree) {
        auto comps = o->components_;
        for (auto& c : comps) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            c->stateChanged();
            engine_->routines().stopOwnedBy(c.get());
            // A component that was never activated had no onCreated and so gets no onDestroyed.
            if (c->created_) c->onDestroyed();
        }
        engine_->notifyDestroyed(*o);
    }
    engine_->detachDestroyed(*this);
    engine_->finishDestroy(std::move(keep));
}

void GameObject::destroyComponent(Component& c) {
    if (c.destroyed_ || c.owner_ != this) return;
    deactivateComponent(c);
    c.destroyed_ = true;
    // Called a second time because deactivateComponent ran with destroyed_ still false, when the
    // component could still count as active and enabled.
    c.stateChanged();
    engine_->routines().stopOwnedBy(&c);
    if (c.created_) c.onDestroyed();
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == &c; });
    if (it != components_.end()) {
        engine_->finishDestroy(*it);
        components_.erase(it);
    }
    // Rebuilt from the rest, since others may share a bit: removing 0b011 next to 0b010 must leave
    // 0b010.
    kinds_ = 0;
    for (auto& k : components_)
        if (!k->destroyed_) kinds_ |= k->kinds_;
}

void GameObject::keepAcrossScenes() {
    // performSceneLoad tests the persistent flag on roots only, so the object has to become one.
    if (transform_.parent()) transform_.setParent(nullptr, true);
    persistent_ = true;
}

GameObject* GameObject::find(std::string_view path) const {
    Transform* t = transform_.find(path);
    return t ? &t->gameObject() : nullptr;
}

} // namespace engine
