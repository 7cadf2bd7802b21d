// The frame loop and everything it owns: objects, scenes, clocks, routines, tweens,
// delayed calls and the modules that back ends plug in (physics, audio, input, rendering).
//
// Frame order (many behaviours depend on it; keep it stable):
//   1. modules: frame begin (input, screen, application notifications, web polling)
//   2. physics steps, each: physicsStep() of components, modules' physics step (simulation
//      and contacts), routines waiting for a physics step
//   3. per-frame updates: start hooks of components not yet started first, then update()
//   (update() and physicsStep() are called only on components whose class overrides them.)
//   4. routines and delayed calls (game- and real-time)
//   5. tweens (a tween's first step is on the frame after the one it was started in)
//   6. modules: frame end
//   7. end of frame: due destructions, a requested scene load, release of destroyed memory
//   8. modules: render
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/signal.h"
#include "engine/core/time.h"

namespace engine {

class RoutineScheduler;
class TweenManager;
class Container;
class Engine;
template <class Data> class AssetRegistry;
struct SpriteData;
struct AudioClipData;
struct SkeletonModelData;
class RenderLists;
namespace detail {
class SlotPool;
}

// A back end or service that takes part in the frame; see the frame order above.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    // The module was added to this engine (the engine it belongs to from now on).
    virtual void onAdded(Engine&) {}
    virtual void onFrameBegin(Engine&) {}
    virtual void onPhysicsStep(Engine&, float /*dt*/) {}
    virtual void onFrameEnd(Engine&) {}
    virtual void onRender(Engine&) {}
    // An object is being destroyed (its components' hooks have run).
    virtual void onObjectDestroyed(GameObject&) {}
};

using SceneBuilder = std::function<void(Engine&)>;

// There is no current or global engine: everything reaches the engine it belongs to through
// its own links (an object's engine(), a component's object, a module's onAdded, a
// scheduler's engine), so engines can live side by side in one process.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- clocks
    const Time& time() const { return time_; }
    float timeScale() const { return time_.timeScale; }
    void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
    float gameSpeed() const { return time_.gameSpeed; }
    // Game time runs this many times faster (at any time scale); not below 0.
    void setGameSpeed(float s) { time_.gameSpeed = s < 0 ? 0 : s; }
    void setTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
    void setMaximumDeltaTime(float s) { time_.maximumDeltaTime = s; }

    // Runs one frame that took `realDt` seconds of real time.
    void frame(float realDt);

    // --- objects
    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // Root objects of the running game, persistent ones included, in sibling order.
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    // First active object with this name, searching the whole tree; or by path from a root.
    GameObject* find(std::string_view nameOrPath) const;
    template <class T> T* findComponent(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (auto* c = r->getComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T> std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_)
            for (auto* c : r->getComponentsInChildren<T>(includeInactive))
                out.push_back(c);
        return out;
    }

    // --- scenes
    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    // Performed at the end of the current frame (or of the next frame when called between
    // frames).
    void loadScene(int buildIndex);
    int activeScene() const { return activeScene_; }
    std::string sceneName(int buildIndex) const;
    bool sceneLoadPending() const { return pendingScene_ >= 0; }
    // Raised after the new scene's objects were built (created and enabled, not started).
    Signal<int> sceneLoaded;
    // Raised before the old scene's objects are destroyed, and before the new one is built.
    Signal<int> sceneUnloading;
    Signal<int> sceneBuilding;

    // --- services owned by the engine
    RoutineScheduler& routines() { return *routines_; }
    TweenManager& tweens() { return *tweens_; }
    // Assets by name; handles from one engine mean nothing to another.
    AssetRegistry<SpriteData>& sprites() { return *sprites_; }
    const AssetRegistry<SpriteData>& sprites() const { return *sprites_; }
    AssetRegistry<AudioClipData>& clips() { return *clips_; }
    const AssetRegistry<AudioClipData>& clips() const { return *clips_; }
    AssetRegistry<SkeletonModelData>& skeletons() { return *skeletons_; }
    const AssetRegistry<SkeletonModelData>& skeletons() const { return *skeletons_; }
    // Cameras, canvases and drawables that take part in the frame (engine/render/render_lists.h).
    RenderLists& renderLists() const { return *renderLists_; }
    // Where this engine's objects and components are allocated (engine/core/slot_pool.h).
    const std::shared_ptr<detail::SlotPool>& objectPool() const { return objectPool_; }
    // A sequence this engine's transforms stamp their changes with (Transform::changedAt()).
    std::uint64_t transformStamp() const { return transformStamp_; }
    std::uint64_t nextTransformStamp() { return ++transformStamp_; }

    // The container that injects components created from now on (a scene container while a
    // scene runs, otherwise the project container); may be null.
    Container* injector() const { return injector_; }
    void setInjector(Container* c) { injector_ = c; }

    // --- modules
    template <class T> T* addModule(std::shared_ptr<T> m) {
        T* raw = m.get();
        modules_.push_back(m);
        moduleIndex_[std::type_index(typeid(T))] = raw;
        raw->onAdded(*this);
        return raw;
    }
    template <class T> T* module() const {
        auto it = moduleIndex_.find(std::type_index(typeid(T)));
        if (it != moduleIndex_.end()) return static_cast<T*>(it->second);
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }
    void removeModule(EngineModule* m);

    // Destroys every object, persistent ones included (end of the run).
    void shutdown();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    void registerLive(Component& c);
    void unregisterLive(Component& c);
    void scheduleDestroy(GameObject& o, float delay);
    // Takes a destroyed object out of its parent's children (or the roots); inside a batch
    // of destructions the lists are compacted once when the batch ends.
    void detachDestroyed(GameObject& o);
    void beginDestroyBatch() { ++destroyBatch_; }
    void endDestroyBatch();
    void finishDestroy(std::shared_ptr<void> keep);
    void notifyDestroyed(GameObject& o);
    void runStart(Component& c);
    void physicsStep();
    // The update() of the first n updating components; LoadAhead: loading the next ones ahead.
    template <bool LoadAhead> void runUpdates(size_t n);
    void endOfFrame();
    void performSceneLoad(int index);
    void compactLive();
    void startUnstarted(size_t below);
    std::vector<std::shared_ptr<GameObject>>& siblingsOf(Transform* parent);

    // Components in the order they became live; leaving one leaves a hole (null) until the
    // end of the frame compacts the list, so passes over it may run hooks that change it.
    struct LiveList {
        std::vector<Component*> items;
        size_t holes = 0;
        void add(Component& c, int Component::*slot);
        void remove(Component& c, int Component::*slot);
        void compact(int Component::*slot);
    };

    Time time_;
    double physicsAccumulator_ = 0;
    std::vector<std::shared_ptr<GameObject>> roots_;
    LiveList live_;     // every live component
    LiveList updaters_; // the live ones whose class overrides update()
    LiveList steppers_; // the live ones whose class overrides physicsStep()
    // Live components not yet started, by their place in live_ (in live_ order), so the
    // start phase does not visit every component each frame.
    struct Unstarted {
        Component* component;
        size_t slot;
    };
    std::vector<Unstarted> unstarted_;
    struct PendingDestroy {
        Handle<GameObject> object;
        double due;
        std::uint64_t order;
    };
    std::vector<PendingDestroy> pendingDestroy_; // a min-heap by (due, order)
    std::vector<PendingDestroy> dueDestroy_;     // reused by each end of frame
    std::uint64_t destroyOrder_ = 0;
    int destroyBatch_ = 0;
    std::vector<std::vector<std::shared_ptr<GameObject>>*> detachLater_;
    std::vector<std::shared_ptr<void>> graveyard_;
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::map<int, SceneEntry> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    // Before the schedulers: routines and tweens being torn down may still read assets.
    std::unique_ptr<AssetRegistry<SpriteData>> sprites_;
    std::unique_ptr<AssetRegistry<AudioClipData>> clips_;
    std::unique_ptr<AssetRegistry<SkeletonModelData>> skeletons_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<RenderLists> renderLists_;
    std::shared_ptr<detail::SlotPool> objectPool_;
    std::uint64_t transformStamp_ = 0;
    Container* injector_ = nullptr;
    std::vector<std::shared_ptr<EngineModule>> modules_;
    std::map<std::type_index, EngineModule*> moduleIndex_;
};

} // namespace engine
