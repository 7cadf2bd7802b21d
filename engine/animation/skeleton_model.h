// A skeleton model: the template an animated character is made from. It names its
// animations and how long each lasts; the frames are sprites named
// "<model>/<animation>/<frame index>" that the art kit registers. Models are entries of the
// engine's skeleton registry (Engine::skeletons()), reached through SkeletonModel handles.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/registry.h"

namespace engine {

struct SkeletonAnimationInfo {
    SkeletonAnimationInfo() = default;
    SkeletonAnimationInfo(std::string name_, float duration_, std::string frames_ = {})
        : name(std::move(name_)), duration(duration_), frames(std::move(frames_)) {}
    std::string name;
    float duration = 0; // seconds
    // The folder of its frame sprites when it differs from the name: a model may give the art's
    // animations the names its game code uses.
    std::string frames;
};

struct SkeletonModelData {
    std::string name;
    std::vector<SkeletonAnimationInfo> animations;
    // Null when the model has no animation of that name.
    const SkeletonAnimationInfo* find(const std::string& animation) const;
};

using SkeletonModel = AssetHandle<SkeletonModelData>;
using SkeletonModelRegistry = AssetRegistry<SkeletonModelData>;

} // namespace engine
