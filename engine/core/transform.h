// Position, rotation and scale of an object relative to its parent, the parent/child tree
// with sibling order, and the rectangle layout used by interface objects (anchored
// position, size, anchors, pivot). Every object has one; interface code calls it
// RectTransform.
//
// World values and rectangles are cached: changing a local value marks the object and its
// subtree dirty, and a read recomputes only a dirty object, from its (clean) parent. A clean
// object therefore has clean ancestors, and a dirty one has dirty descendants, which lets
// marking stop at the first object already dirty.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local values, relative to the parent.
    // For rectangle objects the anchored position is what is kept; the local position
    // follows the parent's rectangle.
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p) {
        // Most moving objects are plain ones: their local position is what is kept.
        if (!isRect_)
            assign(localPosition_, p);
        else
            setRectLocalPosition(p);
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRotation_.toEuler(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::fromEuler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    // World values, through the parent chain.
    Vec3 position() const {
        clean();
        return worldPosition_;
    }
    void setPosition(Vec3 world) {
        if (!parent_)
            setLocalPosition(world);
        else
            setLocalPosition(parent_->inverseTransformPoint(world));
    }
    Quat rotation() const {
        clean();
        return worldRotation_;
    }
    void setRotation(Quat world);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
    // Product of the scales up the chain (ignores rotation, as lossy scales do).
    Vec3 lossyScale() const {
        clean();
        return worldScale_;
    }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Keeps the world position when worldPositionStays, else keeps the local values.
    void setParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform& child(size_t i) const;
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(-1); }
    // Child by name, or by a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& other) const;
    Transform& root();

    // Rectangle layout. The parent's rectangle (its rect(), zero-sized if it has none) is the
    // frame for the anchors; the anchored position is the pivot's offset from the anchor
    // reference point.
    bool isRect() const { return isRect_; }
    void makeRect();
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 s);
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p);
    // Rectangle in this object's local space (the pivot at the origin).
    Rect rect() const {
        clean();
        return rect_;
    }
    // Corners of rect() in world space, ignoring rotation: lower-left and upper-right.
    Rect worldRect() const;

    // When this transform's own values or its parent last changed, on its engine's sequence
    // (Engine::transformStamp()). A world transform has changed since sequence value S exactly
    // when some transform up its chain has changedAt() > S, so caches of world placements (the
    // physics world's) can skip what did not move without being told about every change.
    std::uint64_t changedAt() const { return changedAt_; }

private:
    friend class GameObject;
    friend class Engine;
    Vec2 anchorReference() const;
    Vec2 anchorReferenceIn(const Rect& parentRect) const;
    void detachFromParent();
    void setRectLocalPosition(Vec3 p);
    // A local value changed: this object's cache and its subtree's are stale.
    void changed();
    // Sets a local value; only a real change invalidates anything.
    template <class T> void assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        changed();
    }
    void markDirty();
    void clean() const {
        if (dirty_) recompute();
    }
    void recompute() const;
    void touch();

    // What setting a position reads and writes comes first, within one cache line.
    std::uint64_t changedAt_ = 0;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    Vec3 localPosition_{};
    bool isRect_ = false;
    mutable bool dirty_ = true;
    mutable bool eulerDirty_ = true;
    std::vector<std::shared_ptr<GameObject>> children_;

    Quat localRotation_{};
    Vec3 localScale_ = Vec3::one();
    Vec2 sizeDelta_{100, 100};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchored_{};

    // Cache, valid while !dirty_ (world euler angles while !eulerDirty_ as well; both flags
    // are above, with the values a move touches).
    mutable Vec3 local_{};
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_ = Vec3::one();
    mutable Vec3 worldEuler_{};
    mutable Rect rect_{};
};

using RectTransform = Transform;

} // namespace engine
