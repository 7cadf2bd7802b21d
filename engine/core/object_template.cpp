/*
 * Builds object trees from a template and recycles them. Both instantiate overloads go through
 * build, which holds the new root inactive while the builder and the placement callback run, then
 * activates it according to its parent. ObjectPool::spawn takes returned instances from the back
 * of free_ and falls back to the template when none is left; unspawn refills that list.
 */
#include "engine/core/object_template.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

GameObject* ObjectTemplate::build(Engine& engine, Transform* parent,
                                  const std::function<void(GameObject&)>& place) const {
    GameObject* root = engine.createObject(name_, parent);
    root->inWorld_ = false;
    root->refreshActive(false);
    if (build_) (*build_)(*root);
    // Placed before the final refreshActive, so hooks run by activation already see the position
    // and rotation.
    place(*root);
    root->inWorld_ = true;
    Transform* p = root->transform().parent();
    root->refreshActive(p ? p->gameObject().activeInHierarchy() : true);
    return root;
}

GameObject* ObjectTemplate::instantiate(Engine& engine, Transform* parent) const {
    return build(engine, parent, [](GameObject&) {});
}

GameObject* ObjectTemplate::instantiate(Engine& engine, Vec3 position, Quat rotation,
                                        Transform* parent) const {
    return build(engine, parent, [&](GameObject& o) {
        o.transform().setPosition(position);
        o.transform().setRotation(rotation);
    });
}

GameObject* ObjectPool::spawn(Engine& engine, Vec3 position, Quat rotation, Transform* parent) {
    while (!free_.empty()) {
        Handle<GameObject> h = free_.back();
        free_.pop_back();
        GameObject* o = h.get();
        // An object destroyed while pooled leaves a dead handle, which is dropped here.
        if (!o) continue;
        if (o->transform().parent() != parent) o->transform().setParent(parent, false);
        o->transform().setPosition(position);
        o->transform().setRotation(rotation);
        o->setActive(true);
        return o;
    }
    return template_.instantiate(engine, position, rotation, parent);
}

void ObjectPool::unspawn(GameObject& object) {
    object.setActive(false);
    Handle<GameObject> h = object.handle();
    // Returning an object twice keeps one entry; otherwise two spawns could hand out the same
    // instance.
    if (std::none_of(free_.begin(), free_.end(), [&](auto& f) { return f.sameAs(h); })) free_.push_back(h);
}

size_t ObjectPool::available() const {
    return size_t(std::count_if(free_.begin(), free_.end(), [](auto& h) { return !h.gone(); }));
}

} // namespace engine
