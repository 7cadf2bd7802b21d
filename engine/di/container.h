// The dependency-injection container: single shared instances bound under their own type and
// the interfaces they implement, resolved by type here first and then in the parent (a scene
// container has the project container as parent).
//
// Lifetime of the instances of one container:
//   - bindNew: the container makes the instance when it is first resolved or when the
//     container starts, whichever comes first, and then calls its inject(Container&) member
//     when it has one.
//   - bindInstance: an existing object (an asset, a service made elsewhere) is shared.
//   - start(): makes every instance not made yet, then calls Initialize() on those that are
//     IInitializable, in binding order, once per instance however many types it is bound
//     under. A binding added after the start is made and initialised at once.
//   - dispose() (or destruction): Dispose() on the IDisposable ones, also in binding order
//     (the order in which the installers declared them), once per instance; then the
//     container lets go of the instances, the last bound first.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/di/installer.h"
#include "engine/di/lifecycle.h"

namespace engine {

class Engine;
class GameObject;
class ObjectTemplate;
class Transform;

class Container;

// Types the container fills after making them.
template <class T>
concept InjectedByContainer = requires(T& object, Container& container) {
    object.inject(container);
};

class Container {
public:
    explicit Container(Container* parent = nullptr);
    // Runs each installer's InstallBindings, in order (the container is not started yet).
    explicit Container(const std::vector<std::shared_ptr<Installer>>& installers,
                       Container* parent = nullptr);
    // Disposes when not disposed yet.
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Container* parent() const { return parent_; }
    void install(Installer& installer) { installer.InstallBindings(*this); }

    // Binds one instance of T, made by the container from `args`, under T and each of
    // `Interfaces`.
    template <class T, class... Interfaces, class... Args> void bindNew(Args&&... args) {
        checkBases<T, Interfaces...>();
        addBinding<T, Interfaces...>(
            nullptr, [... args = std::forward<Args>(args)](Container& self) -> std::shared_ptr<void> {
                auto made = std::make_shared<T>(args...);
                if constexpr (InjectedByContainer<T>) made->inject(self);
                return made;
            });
    }
    // Binds an existing object under T and each of `Interfaces`; the container shares it.
    template <class T, class... Interfaces> void bindInstance(std::shared_ptr<T> instance) {
        checkBases<T, Interfaces...>();
        if (!instance)
            throw std::invalid_argument("bindInstance<" + typeName(typeid(T)) + "> given a null object");
        addBinding<T, Interfaces...>(std::move(instance), nullptr);
    }

    // This container's binding first, then the parent's. Throws std::runtime_error naming the
    // type when nothing is bound under it.
    template <class T> T& resolve() {
        if (T* found = tryResolve<T>()) return *found;
        throw std::runtime_error(missingMessage(typeid(T)));
    }
    // Null when nothing is bound under T.
    template <class T> T* tryResolve() { return static_cast<T*>(lookup(typeid(std::remove_cv_t<T>)).object); }
    // Shares ownership, for holders that may outlive this container's scene.
    template <class T> std::shared_ptr<T> resolveShared() {
        Found f = lookup(typeid(std::remove_cv_t<T>));
        if (!f.object) throw std::runtime_error(missingMessage(typeid(T)));
        return std::shared_ptr<T>(std::move(f.owner), static_cast<T*>(f.object));
    }
    template <class T> bool isBound() const { return bindings_.contains(typeid(std::remove_cv_t<T>)); }

    void start();
    bool started() const { return started_; }
    void dispose();
    bool disposed() const { return disposed_; }

    // Instantiates the template with this container injecting its components (and whatever
    // their created hooks make), even when it is not the engine's current injector.
    GameObject* instantiate(Engine& engine, const ObjectTemplate& tpl, Transform* parent = nullptr);
    GameObject* instantiate(Engine& engine, const ObjectTemplate& tpl, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);

    // Readable name of a type, for messages.
    static std::string typeName(const std::type_info& type);

private:
    struct Record {
        std::string typeName;
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>(Container&)> make; // null for given instances
        IInitializable* (*asInitializable)(void*) = nullptr;
        IDisposable* (*asDisposable)(void*) = nullptr;
        bool making = false;
    };
    struct Binding {
        Record* record;
        void* (*cast)(void*); // from the bound type to the type it is bound under
    };
    struct TypeBinding {
        const std::type_info* type;
        Binding binding;
    };
    struct Found {
        std::shared_ptr<void> owner;
        void* object = nullptr;
    };

    template <class T, class... Interfaces> static void checkBases() {
        static_assert(!std::is_reference_v<T> && !std::is_const_v<T>, "bind a plain class type");
        static_assert((std::is_base_of_v<Interfaces, T> && ...),
                      "T must implement every interface it is bound under");
    }
    template <class T> static IInitializable* initializableOf(void* p) {
        if constexpr (std::is_base_of_v<IInitializable, T>)
            return static_cast<T*>(p);
        else if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<IInitializable*>(static_cast<T*>(p));
        else
            return nullptr;
    }
    template <class T> static IDisposable* disposableOf(void* p) {
        if constexpr (std::is_base_of_v<IDisposable, T>)
            return static_cast<T*>(p);
        else if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<IDisposable*>(static_cast<T*>(p));
        else
            return nullptr;
    }
    template <class T, class... Interfaces>
    void addBinding(std::shared_ptr<void> instance, std::function<std::shared_ptr<void>(Container&)> make) {
        auto record = std::make_unique<Record>();
        record->typeName = typeName(typeid(T));
        record->instance = std::move(instance);
        record->make = std::move(make);
        record->asInitializable = &initializableOf<T>;
        record->asDisposable = &disposableOf<T>;
        std::vector<TypeBinding> types;
        types.push_back({&typeid(T), Binding{record.get(), [](void* p) -> void* { return p; }}});
        (types.push_back(
             {&typeid(Interfaces),
              Binding{record.get(),
                      [](void* p) -> void* { return static_cast<Interfaces*>(static_cast<T*>(p)); }}}),
         ...);
        commit(std::move(record), std::move(types));
    }
    void commit(std::unique_ptr<Record> record, std::vector<TypeBinding> types);
    Found lookup(std::type_index type);
    void* instanceOf(Record& r);
    void initialize(Record& r);
    std::string missingMessage(const std::type_info& type) const;
    void injectTree(GameObject& root);

    Container* parent_;
    std::vector<std::unique_ptr<Record>> records_; // binding order
    std::unordered_map<std::type_index, Binding> bindings_;
    std::vector<IInitializable*> initialized_;
    bool started_ = false;
    bool disposed_ = false;
};

} // namespace engine
