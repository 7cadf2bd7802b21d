// Base of every behaviour attached to a GameObject, with the hooks the engine calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/handle.h"

namespace engine {

class GameObject;
class Transform;
class Engine;
class Container;
class Collider;
class Routine;
struct RoutineTask;
class RoutineHandle;
class DumpWriter;
class RenderLists;

// One bit per base type that the frame's hot paths look up (graphics, masks, layouts,
// canvases...): such a type declares `using KindOwner = Self;` and a `kind()` made with
// Component::newKind(), and adds it in its constructor, so derived types carry it too and
// GameObject::getComponent finds them by a bit test instead of a dynamic_cast.
using KindMask = std::uint32_t;

// Which of the per-step hooks a component's class overrides: the engine calls update() and
// physicsStep() only on components whose class (or a base between it and Component)
// declares them, so the many components that do neither cost nothing per step.
struct ComponentHooks {
    bool update = true;
    bool physicsStep = true;
};

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const { return *engine_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;
    bool isAlive() const { return !destroyed_; }
    bool created() const { return created_; }
    bool started() const { return started_; }

    template <class T = Component> Handle<T> handle() {
        return Handle<T>(std::static_pointer_cast<T>(shared_from_this()));
    }

    // Routines owned by this component; they stop when it is destroyed or its object is
    // deactivated (disabling only the component keeps them running).
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& h);
    void stopAllRoutines();

    // Lets the component fill its injected fields from the container; called once, before
    // onCreated, when a container is in charge of the object's scene.
    virtual void inject(Container&) {}
    // The kinds of the types this component is (see KindMask).
    KindMask kinds() const { return kinds_; }
    // A bit not yet taken; at most 32 kinds.
    static KindMask newKind();

    // What `dump` shows of this component; empty string for nothing.
    virtual std::string typeName() const { return "Component"; }
    virtual void dump(DumpWriter&) const {}

protected:
    Component() = default;
    void addKind(KindMask k) { kinds_ |= k; }

    // Lifecycle, in this order: created once (on the first activation of its object),
    // enabled, started once before its first update or physics step, update every frame and
    // physicsStep every fixed step while enabled, disabled, destroyed once.
    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onStarted() {}
    virtual void update() {}
    virtual void physicsStep() {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}
    virtual void onContactBegan(Collider&) {}

private:
    // Its enabled, active or destroyed state may have changed: components kept in the
    // engine's lists (cameras, canvases, drawables) join or leave them here.
    virtual void refreshMembership() {}
    // Notes the change for cached placements and calls refreshMembership.
    void stateChanged();

    friend class GameObject;
    friend class Engine;
    friend class RenderLists;
    friend class PhysicsWorld;
    friend class RoutineScheduler;
    friend class Container; // injects templates it instantiates, also parts not yet active
    GameObject* owner_ = nullptr;
    Engine* engine_ = nullptr; // its object's, kept here: update() hooks read it every frame
    bool enabled_ = true;
    bool created_ = false;
    bool injected_ = false;
    bool started_ = false;
    bool live_ = false; // enabled on an active object: takes part in the frame
    bool destroyed_ = false;
    ComponentHooks hooks_;            // set by GameObject::addComponent from its class
    int slot_ = -1;                   // index in the engine's list of live components
    int updateSlot_ = -1;             // index in the engine's update list, if it updates
    int stepSlot_ = -1;               // index in the engine's physics-step list, if it steps
    RoutineTask* routines_ = nullptr; // the routines it owns, linked through them
    int listSlot_ = -1;               // index in the engine's list of its kind (RenderLists)
    KindMask kinds_ = 0;
};

// Derives from T to see its protected hooks: `&HookProbe::update` has the type of the one
// the class hierarchy resolves to, so it is Component's own exactly when nothing between T
// and Component declares one (any other declaration, const or noexcept included, counts).
template <class T> struct HookProbe : T {
    static constexpr bool updates = !std::is_same_v<decltype(&HookProbe::update), void (Component::*)()>;
    static constexpr bool steps = !std::is_same_v<decltype(&HookProbe::physicsStep), void (Component::*)()>;
};

template <class T> constexpr ComponentHooks hooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    // A final class cannot be probed: it is called as if it overrode both.
    if constexpr (std::is_final_v<T>)
        return {};
    else
        return {HookProbe<T>::updates, HookProbe<T>::steps};
}

} // namespace engine
