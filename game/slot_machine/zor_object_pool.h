// The slot machine's pool of symbol instances, one free list per template: symbols are
// reused rather than created and destroyed while the reels spin.
#pragma once

#include <map>
#include <string>

#include "engine/core/object_template.h"

namespace Zor {

class ZorObjectPool {
public:
    // An active instance of the template under `parent` at its local origin, reusing a
    // returned one when there is one.
    engine::GameObject* Spawn(engine::Engine& engine, const engine::ObjectTemplate& tpl,
                              engine::Transform* parent);
    // Deactivates the instance and keeps it for its template. Objects not made by Spawn are
    // only deactivated.
    void Unspawn(engine::GameObject& instance);

    // Instances waiting for reuse, over every template.
    size_t Available() const;
    // Instances made so far (not reused).
    size_t Created() const { return created_; }

private:
    std::map<std::string, engine::ObjectPool> pools_;
    size_t created_ = 0;
};

} // namespace Zor
