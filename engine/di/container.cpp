/*
 * Stores bindings as records in binding order, with a map from each bound type to its record, and
 * makes instances when they are first needed. Resolving goes through lookup(), which walks up the
 * parents, and instanceOf(), which makes and keeps the object. start() makes what is left and then
 * initialises; dispose() tears down in the same order and closes the container to binding and
 * resolving. Templates are instantiated with this container as the engine's injector, followed by
 * a pass over the resulting tree.
 */
#include "engine/di/container.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object_template.h"

namespace engine {

std::string Container::typeName(const std::type_info& type) {
    int status = 0;
    // The returned buffer comes from malloc, hence the free below; when demangling fails, the raw
    // name is used.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return out;
}

Container::Container(Container* parent) : parent_(parent) {}

Container::Container(const std::vector<std::shared_ptr<Installer>>& installers, Container* parent)
    : parent_(parent) {
    for (auto& installer : installers)
        if (installer) install(*installer);
}

Container::~Container() {
    dispose();
    // Later bindings may hold on to earlier ones: let go of them first.
    while (!records_.empty())
        records_.pop_back();
}

void Container::commit(std::unique_ptr<Record> record, std::vector<TypeBinding> types) {
    // All checks run before anything is stored, so a refused binding leaves the container as it
    // was. Parents are not checked: a type bound there may be bound again here and then hides the
    // parent's.
    if (disposed_) throw std::logic_error("cannot bind " + record->typeName + " in a disposed container");
    for (size_t i = 0; i < types.size(); ++i) {
        const bool twice = std::any_of(types.begin(), types.begin() + std::ptrdiff_t(i),
                                       [&](auto& t) { return *t.type == *types[i].type; });
        if (twice || bindings_.contains(*types[i].type))
            throw std::logic_error("binding " + record->typeName + ": " + typeName(*types[i].type) +
                                   " is already bound in this container");
    }
    // The record lives on the heap, so this reference and the pointers in bindings_ survive both
    // the move and growth of records_.
    Record& r = *record;
    records_.push_back(std::move(record));
    for (auto& t : types)
        bindings_.emplace(*t.type, t.binding);
    if (started_) {
        instanceOf(r);
        initialize(r);
    }
}

void* Container::instanceOf(Record& r) {
    if (r.instance) return r.instance.get();
    // If making A resolves B and making B resolves A, the second request for A arrives with the
    // flag still set and throws instead of recursing without end.
    if (r.making)
        throw std::runtime_error("dependency cycle: " + r.typeName + " is needed while it is being made");
    r.making = true;
    try {
        std::shared_ptr<void> made = r.make(*this);
        r.making = false;
        r.instance = std::move(made);
    } catch (...) {
        // Cleared so that a later resolve tries again rather than reporting a false cycle.
        r.making = false;
        throw;
    }
    return r.instance.get();
}

Container::Found Container::lookup(std::type_index type) {
    for (Container* c = this; c; c = c->parent_) {
        if (c->disposed_) throw std::logic_error("resolving from a disposed container");
        auto it = c->bindings_.find(type);
        if (it == c->bindings_.end()) continue;
        Record& r = *it->second.record;
        // Made by the container that holds the binding, so a parent's object gets its dependencies
        // from the parent, even when a child asked for it.
        void* object = c->instanceOf(r);
        return {r.instance, it->second.cast(object)};
    }
    return {};
}

std::string Container::missingMessage(const std::type_info& type) const {
    return "nothing is bound under " + typeName(type) + " in this container" +
           (parent_ ? " or its parents" : "");
}

void Container::initialize(Record& r) {
    IInitializable* init = r.asInitializable(r.instance.get());
    if (!init || std::find(initialized_.begin(), initialized_.end(), init) != initialized_.end()) return;
    // Recorded before the call, so Initialize is not entered twice for one object, even if it
    // throws or leads back here. Comparing pointers also catches one object bound through two
    // records.
    initialized_.push_back(init);
    init->Initialize();
}

void Container::start() {
    if (started_) return;
    if (disposed_) throw std::logic_error("cannot start a disposed container");
    // Set before the loops, so a binding added while they run is made and initialised by commit().
    // The loops use indices because such a binding may reallocate records_.
    started_ = true;
    // Every instance exists (and is injected) before the first Initialize runs.
    for (size_t i = 0; i < records_.size(); ++i)
        instanceOf(*records_[i]);
    for (size_t i = 0; i < records_.size(); ++i)
        initialize(*records_[i]);
}

void Container::dispose() {
    if (disposed_) return;
    // Set first: a nested call returns at once, and a Dispose that tries to resolve from here gets
    // an exception.
    disposed_ = true;
    std::vector<IDisposable*> done;
    for (auto& r : records_) {
        // An instance that was never made is not created just to be disposed.
        if (!r->instance) continue;
        IDisposable* d = r->asDisposable(r->instance.get());
        if (!d || std::find(done.begin(), done.end(), d) != done.end()) continue;
        done.push_back(d);
        // One failing tear-down must not keep the others from running.
        try {
            d->Dispose();
        } catch (const std::exception& e) {
            log::error("container: Dispose of " + r->typeName + " failed: " + e.what());
        }
    }
}

void Container::injectTree(GameObject& root) {
    // Copies: an inject member may add components or objects.
    auto components = root.components();
    for (auto& c : components)
        if (!c->injected_ && c->isAlive()) {
            // Set before the call, so a nested pass over the same tree does not inject this
            // component again.
            c->injected_ = true;
            c->inject(*this);
        }
    // Copied only after the components are done, so children they added to this object are visited
    // as well.
    auto children = root.transform().children();
    for (auto& child : children)
        if (child->isAlive()) injectTree(*child);
}

namespace {
// Makes `container` the engine's injector for a scope, so components activated while a
// template is instantiated are injected from it.
struct InjectorScope {
    Engine& engine;
    Container* previous;
    InjectorScope(Engine& e, Container* c) : engine(e), previous(e.injector()) { e.setInjector(c); }
    // Runs on exceptions too, and nested scopes each put back the injector they found.
    ~InjectorScope() { engine.setInjector(previous); }
    InjectorScope(const InjectorScope&) = delete;
    InjectorScope& operator=(const InjectorScope&) = delete;
};
} // namespace

GameObject* Container::instantiate(Engine& engine, const ObjectTemplate& tpl, Transform* parent) {
    GameObject* root;
    {
        InjectorScope scope(engine, this);
        root = tpl.instantiate(engine, parent);
    }
    // Parts under an inactive parent are not created yet: inject them now, from here.
    if (root->isAlive()) injectTree(*root);
    return root;
}

GameObject* Container::instantiate(Engine& engine, const ObjectTemplate& tpl, Vec3 position, Quat rotation,
                                   Transform* parent) {
    GameObject* root;
    {
        InjectorScope scope(engine, this);
        root = tpl.instantiate(engine, position, rotation, parent);
    }
    // Components already marked as injected are skipped, so this pass reaches only the remaining
    // ones.
    if (root->isAlive()) injectTree(*root);
    return root;
}

} // namespace engine
