// An object in a scene: a name, an active flag, a physics layer, a Transform and an ordered
// list of components. Objects are created through the Engine and owned by their parent (or
// the engine, for root objects); refer to them across frames through handles.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/slot_pool.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;

// T declares a kind of its own (not only one inherited from a base).
template <class T>
concept hasOwnKind = requires {
    typename T::KindOwner;
}
&&std::is_same_v<typename T::KindOwner, T>;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // Path of names from the root, separated by '/'.
    std::string path() const;
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    RectTransform& rectTransform() {
        transform_.makeRect();
        return transform_;
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    bool isAlive() const { return !destroyed_; }
    // Destruction completes at the end of the frame, or after `delay` seconds of game time.
    void destroy(float delay = 0);
    // Destroys at once: hooks run now; memory is released at the end of the frame.
    void destroyNow();
    // Survives scene loads; only for root objects (a child is moved to the root first).
    void keepAcrossScenes();
    bool persistent() const { return persistent_; }

    Handle<GameObject> handle() { return Handle<GameObject>(shared_from_this()); }

    template <class T, class... A> T* addComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        // From the engine's pool: a frame's updates walk components of a kind in sequence.
        auto c = std::allocate_shared<T>(detail::PoolAllocator<T>(pool()), std::forward<A>(args)...);
        T* raw = c.get();
        attach(std::move(c), hooksOf<T>());
        return raw;
    }
    // The first live component of type T (or derived from it). Types with their own kind
    // (see KindMask) are found by a bit test; others by dynamic_cast.
    template <class T> T* getComponent() const {
        if constexpr (hasOwnKind<T>) {
            const KindMask k = T::kind();
            if (!(kinds_ & k)) return nullptr;
            for (auto& c : components_)
                if (!c->destroyed_ && (c->kinds_ & k)) return static_cast<T*>(c.get());
            return nullptr;
        } else {
            for (auto& c : components_)
                if (!c->destroyed_)
                    if (auto* t = dynamic_cast<T*>(c.get())) return t;
            return nullptr;
        }
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // The kinds of all its components (see KindMask): a quick "has none of these".
    KindMask kinds() const { return kinds_; }
    // Depth first, this object first; inactive objects only when includeInactive.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : transform_.children())
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then up the parent chain.
    template <class T> T* getComponentInParent() const {
        for (const GameObject* o = this; o;
             o = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    void destroyComponent(Component& c);

    // Child by name or path ("A/B/C").
    GameObject* find(std::string_view path) const;

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend class ObjectTemplate;
    void attach(std::shared_ptr<Component> c, ComponentHooks hooks);
    const std::shared_ptr<detail::SlotPool>& pool() const;
    void refreshActive(bool parentActive);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>())
            out.push_back(t);
        for (auto& ch : transform_.children())
            ch->collectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::vector<std::shared_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool persistent_ = false;
    bool inWorld_ = true; // false while a template builds it
    KindMask kinds_ = 0;
    // Last and together, from a cache line's start: moving an object reads its transform's
    // first fields and the engine only.
    alignas(64) Engine* engine_;
    Transform transform_;
};

} // namespace engine
