/*
 * Keeps one table of 32 layer names, where an empty string marks an unnamed layer, and turns names
 * into indexes and mask bits. A name belongs to at most one layer, and a named layer is never
 * renamed, so an index looked up once stays right.
 */
#include "engine/physics/layers.h"

#include <array>
#include <stdexcept>

namespace engine {

namespace {
std::array<std::string, PhysicsLayers::kCount>& names() {
    // Built on the first call, so the table is ready however early a layer is defined.
    static std::array<std::string, PhysicsLayers::kCount> table = [] {
        std::array<std::string, PhysicsLayers::kCount> t;
        t[PhysicsLayers::kDefault] = "Default";
        return t;
    }();
    return table;
}
} // namespace

void PhysicsLayers::define(int layer, std::string name) {
    if (layer < 0 || layer >= kCount)
        throw std::invalid_argument("physics layer index out of range: " + std::to_string(layer));
    if (name.empty()) throw std::invalid_argument("physics layer needs a name");
    auto& t = names();
    int existing = indexOf(name);
    if (existing == layer) return;
    if (existing >= 0)
        throw std::invalid_argument("physics layer name \"" + name + "\" is already layer " +
                                    std::to_string(existing));
    // The name is new at this point, so a filled slot holds a different one.
    if (!t[size_t(layer)].empty())
        throw std::invalid_argument("physics layer " + std::to_string(layer) + " is already \"" +
                                    t[size_t(layer)] + "\"");
    t[size_t(layer)] = std::move(name);
}

int PhysicsLayers::indexOf(std::string_view name) {
    // An empty name would otherwise match the first unnamed slot.
    if (name.empty()) return -1;
    auto& t = names();
    for (int i = 0; i < kCount; ++i)
        if (t[size_t(i)] == name) return i;
    return -1;
}

std::string PhysicsLayers::nameOf(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return names()[size_t(layer)];
}

LayerMask LayerMask::fromNames(std::initializer_list<std::string_view> layerNames) {
    std::uint32_t bits = 0;
    for (auto n : layerNames) {
        int i = PhysicsLayers::indexOf(n);
        if (i < 0) throw std::invalid_argument("no physics layer is named \"" + std::string(n) + "\"");
        // Layers 0 and 3 give 1 | 8 = 9; a repeated name changes nothing.
        bits |= std::uint32_t{1} << i;
    }
    return LayerMask(bits);
}

} // namespace engine
