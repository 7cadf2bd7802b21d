// A skeleton model: the template an animated character is made from. It names its
// animations and how long each lasts; the frames are sprites named
// "<model>/<animation>/<frame index>" that the art kit registers.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct SkeletonAnimationInfo {
    std::string name;
    float duration = 0; // seconds
};

struct SkeletonModelData {
    std::string name;
    std::vector<SkeletonAnimationInfo> animations;
    // Null when the model has no animation of that name.
    const SkeletonAnimationInfo* find(const std::string& animation) const;
};

using SkeletonModel = std::shared_ptr<const SkeletonModelData>;

class SkeletonModelRegistry {
public:
    static SkeletonModelRegistry& shared();
    // Adds a model or replaces the one with the same name.
    SkeletonModel add(SkeletonModelData data);
    SkeletonModel find(const std::string& name) const;
    void clear() { models_.clear(); }

private:
    std::unordered_map<std::string, SkeletonModel> models_;
};

} // namespace engine
