// What the frame draws, kept up to date as objects change instead of searched for every
// frame: the cameras, canvases and world drawables that take part (they join when they
// become active and enabled and leave when disabled or destroyed), each in tree order, and a
// count of the changes that can move what the interface shows, which tells the interface
// placement (engine/ui/interface_walk.h) when it must be made again. One per engine.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Camera;
class Canvas;
class WorldDrawable;
struct InterfacePlacement;

// Whether a comes before b in tree order: roots in sibling order, each object before its
// children, children in sibling order, components of one object in their order.
bool precedesInTree(const Component& a, const Component& b);

class RenderLists {
public:
    RenderLists();
    ~RenderLists();
    RenderLists(const RenderLists&) = delete;
    RenderLists& operator=(const RenderLists&) = delete;

    // Bumped by every change to transforms, activity, components and widget settings that
    // the interface placement depends on.
    std::uint64_t changes() const { return changes_; }
    void noteChange() { ++changes_; }
    // Objects moved in the tree (reparented, sibling order): tree order is checked again.
    void noteReorder();

    // The first camera in tree order; null without one.
    Camera* mainCamera();
    // Active and enabled canvases (nested ones included), in tree order.
    const std::vector<Canvas*>& canvases();
    // World drawables on active objects, disabled ones included (some still draw), in tree
    // order.
    const std::vector<WorldDrawable*>& drawables();
    // The same, sorted by (sortingLayer, sortingOrder), ties in tree order. Sorted again only
    // when the list or a sorting key changed (the keys are plain fields: compared, not watched).
    const std::vector<WorldDrawable*>& drawablesInPaintOrder();
    // Items in the last draw list, so the next one is allocated once.
    size_t drawListSizeHint = 0;

    // Joins or leaves the list as the component's state says; called on every change of
    // its enabled, active or destroyed state.
    void refresh(Camera& c);
    void refresh(Canvas& c);
    void refresh(WorldDrawable& d);

    // The cached interface placement (owned here so it lives and dies with the engine).
    InterfacePlacement& interfacePlacement() { return *placement_; }

private:
    // Members keep their index in Component::listSlot_; leaving leaves a hole, closed on
    // the next read.
    template <class T> struct TreeList {
        std::vector<T*> items;
        size_t holes = 0;
        bool unordered = false;
        std::uint64_t version = 0;
        void set(T& c, bool member);
        const std::vector<T*>& get();
    };
    std::uint64_t changes_ = 0;
    TreeList<Camera> cameras_;
    TreeList<Canvas> canvases_;
    TreeList<WorldDrawable> drawables_;
    struct PaintKey {
        int layer, order;
        size_t seq; // place in tree order
        bool operator<(const PaintKey& o) const {
            if (layer != o.layer) return layer < o.layer;
            if (order != o.order) return order < o.order;
            return seq < o.seq;
        }
    };
    std::vector<PaintKey> paintKeys_;
    std::vector<WorldDrawable*> paintOrder_;
    std::uint64_t paintOrderVersion_ = ~std::uint64_t(0);
    std::unique_ptr<InterfacePlacement> placement_;
};

} // namespace engine
