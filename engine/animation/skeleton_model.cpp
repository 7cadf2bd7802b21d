#include "engine/animation/skeleton_model.h"

namespace engine {

const SkeletonAnimationInfo* SkeletonModelData::find(const std::string& animation) const {
    for (auto& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

SkeletonModelRegistry& SkeletonModelRegistry::shared() {
    static SkeletonModelRegistry r;
    return r;
}

SkeletonModel SkeletonModelRegistry::add(SkeletonModelData data) {
    auto model = std::make_shared<const SkeletonModelData>(std::move(data));
    models_[model->name] = model;
    return model;
}

SkeletonModel SkeletonModelRegistry::find(const std::string& name) const {
    auto it = models_.find(name);
    return it == models_.end() ? nullptr : it->second;
}

} // namespace engine
