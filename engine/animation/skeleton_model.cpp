/*
 * Looks an animation up by exact name in a linear scan, where the first of any duplicates wins.
 */
#include "engine/animation/skeleton_model.h"

namespace engine {

const SkeletonAnimationInfo* SkeletonModelData::find(const std::string& animation) const {
    for (auto& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

} // namespace engine
