// Named physics layers (0..31) and masks built from them. Every object sits on one layer
// (GameObject::layer()); queries take a mask of the layers they look at.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The process-wide table of layer names. Only "Default" (layer 0) is named by the engine;
// the game names its own layers at start-up.
class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;

    // Names `layer`; throws std::invalid_argument for an index outside 0..31, an empty
    // name, or a name or index already used for something else (naming a layer again with
    // the same name is allowed).
    static void define(int layer, std::string name);
    // Index of the named layer, or -1 when no layer has that name.
    static int indexOf(std::string_view name);
    // Name of the layer, or an empty string when it has none.
    static std::string nameOf(int layer);
};

class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : bits_(bits) {}

    static constexpr LayerMask everything() { return LayerMask(~std::uint32_t{0}); }
    static constexpr LayerMask nothing() { return LayerMask(0); }
    // A layer outside 0..31 gives an empty mask.
    static constexpr LayerMask of(int layer) {
        return layer >= 0 && layer < PhysicsLayers::kCount ? LayerMask(std::uint32_t{1} << layer)
                                                           : LayerMask(0);
    }
    // Throws std::invalid_argument for a name no layer has: a misspelt name would otherwise
    // make every query silently find nothing.
    static LayerMask fromNames(std::initializer_list<std::string_view> names);

    // Objects on layers outside 0..31 are in no mask.
    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < PhysicsLayers::kCount && (bits_ >> layer & 1u) != 0;
    }
    constexpr std::uint32_t bits() const { return bits_; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits_ | o.bits_); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(bits_ & o.bits_); }
    constexpr LayerMask operator~() const { return LayerMask(~bits_); }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    std::uint32_t bits_ = 0;
};

} // namespace engine
