/*
 * Keeps one object pool per template name and hands out instances from it. Spawn tags a newly
 * built instance with its template's name, and Unspawn reads that tag to find the pool it belongs
 * to.
 */
#include "game/slot_machine/zor_object_pool.h"

#include "engine/core/engine.h"

namespace Zor {

namespace {

// Remembers which template an instance came from.
class PooledInstance : public engine::Component {
public:
    explicit PooledInstance(std::string templateName) : templateName_(std::move(templateName)) {}
    const std::string& templateName() const { return templateName_; }
    std::string typeName() const override { return {}; }

private:
    std::string templateName_;
};

} // namespace

engine::GameObject* ZorObjectPool::Spawn(engine::Engine& engine, const engine::ObjectTemplate& tpl,
                                         engine::Transform* parent) {
    // The first template seen under a name is kept; a later one with the same name draws from the
    // same pool.
    auto [it, added] = pools_.try_emplace(tpl.name(), tpl);
    engine::ObjectPool& pool = it->second;
    // Read before spawning, because taking an idle instance changes the count.
    const bool reuse = pool.available() > 0;
    engine::GameObject* o = pool.spawn(engine, {}, engine::Quat::identity(), parent);
    if (!reuse) {
        ++created_;
        o->addComponent<PooledInstance>(tpl.name());
    }
    // A reused instance would otherwise keep its previous offset.
    o->transform().setLocalPosition({});
    return o;
}

void ZorObjectPool::Unspawn(engine::GameObject& instance) {
    auto* tag = instance.getComponent<PooledInstance>();
    auto it = tag ? pools_.find(tag->templateName()) : pools_.end();
    // An object without a known pool is only hidden.
    if (it == pools_.end()) {
        instance.setActive(false);
        return;
    }
    it->second.unspawn(instance);
}

size_t ZorObjectPool::Available() const {
    size_t n = 0;
    for (auto& [name, pool] : pools_)
        n += pool.available();
    return n;
}

} // namespace Zor
