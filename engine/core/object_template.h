// Object templates build a fresh, independent object tree with its configured values, and a
// simple pool reuses returned instances of one template.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class ObjectTemplate {
public:
    // Adds the template's components and children to `root` (already named after the
    // template). It runs while the tree is not yet in the world: created/enabled hooks run
    // for the whole tree after it returns, in tree order.
    using Builder = std::function<void(GameObject& root)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Builder build)
        : name_(std::move(name)), build_(std::make_shared<const Builder>(std::move(build))) {}

    const std::string& name() const { return name_; }
    bool valid() const { return bool(build_); }
    explicit operator bool() const { return valid(); }

    // Under `parent` at its local origin (or at the world origin as a root).
    GameObject* instantiate(Engine& engine, Transform* parent = nullptr) const;
    // At a world position and rotation, under `parent`.
    GameObject* instantiate(Engine& engine, Vec3 position, Quat rotation, Transform* parent = nullptr) const;

private:
    GameObject* build(Engine& engine, Transform* parent, const std::function<void(GameObject&)>& place) const;
    std::string name_;
    std::shared_ptr<const Builder> build_;
};

// Spawn reuses a returned (inactive) instance when there is one; unspawn deactivates and
// keeps it for later.
class ObjectPool {
public:
    ObjectPool() = default;
    explicit ObjectPool(ObjectTemplate tpl) : template_(std::move(tpl)) {}

    const ObjectTemplate& objectTemplate() const { return template_; }
    GameObject* spawn(Engine& engine, Vec3 position, Quat rotation = Quat::identity(),
                      Transform* parent = nullptr);
    void unspawn(GameObject& object);
    size_t available() const;

private:
    ObjectTemplate template_;
    std::vector<Handle<GameObject>> free_;
};

} // namespace engine
