/*
 * Keeps each object's place in the parent/child tree and turns its local values into world values
 * and rectangles on demand. Setters store a value, stamp the object, mark its subtree dirty and
 * tell the render lists; reads call clean(), which recomputes from the parent only when needed.
 * Rectangle objects keep an anchored offset and derive their local position from the parent's
 * rectangle, while plain ones keep the local position itself. Changes of parent or sibling order
 * edit the engine's sibling lists and report a reorder.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/render_lists.h"

namespace engine {

// Stamps without marking dirty or notifying; setParent does those two itself, since it has a
// reorder to report.
void Transform::touch() {
    changedAt_ = owner_->engine().nextTransformStamp();
}

void Transform::changed() {
    Engine& e = owner_->engine();
    changedAt_ = e.nextTransformStamp();
    markDirty();
    e.renderLists().noteChange();
}

void Transform::markDirty() {
    if (dirty_) return; // its subtree is dirty already
    dirty_ = true;
    for (auto& c : children_)
        c->transform_.markDirty();
}

// The same arithmetic as composing through the parent's transformPoint, so cached values are
// exactly what walking the chain gives.
void Transform::recompute() const {
    const Transform* p = parent_;
    // Climbs to the nearest clean ancestor and computes downwards from there, so no object becomes
    // clean under a dirty parent.
    if (p) p->clean();
    const bool parentRect = p && p->isRect_;
    Vec2 parentSize = parentRect ? p->rect_.size() : Vec2{};
    // With anchors 0 to 1, a parent 200 wide and a size delta of -20, the width is 180; a pivot of
    // 0.5 then puts the left edge at -90. Equal anchors leave the size delta as the size.
    Vec2 size = sizeDelta_ + scale(anchorMax_ - anchorMin_, parentSize);
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    if (isRect_) {
        Vec2 at = (parentRect ? anchorReferenceIn(p->rect_) : Vec2{}) + anchored_;
        local_ = {at.x, at.y, localPosition_.z};
    } else {
        local_ = localPosition_;
    }
    if (!p) {
        worldPosition_ = local_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    } else {
        // Scale, then rotate, then translate: under an unrotated parent at x 10 with scale 2, a
        // local x of 3 lands at 16.
        worldPosition_ = p->worldPosition_ + p->worldRotation_.rotate(scale(p->worldScale_, local_));
        worldRotation_ = p->worldRotation_ * localRotation_;
        worldScale_ = scale(p->worldScale_, localScale_);
    }
    dirty_ = false;
    eulerDirty_ = true;
}

Vec3 Transform::localPosition() const {
    if (!isRect_) return localPosition_;
    clean();
    return local_;
}

void Transform::setRectLocalPosition(Vec3 p) {
    // Stores the offset that makes recompute() arrive at p: with the reference at x 50, a p.x of
    // 80 is kept as 30. For a rectangle, recompute() takes only z from localPosition_.
    Vec2 a = p.xy() - anchorReference();
    if (a == anchored_ && p.z == localPosition_.z) return;
    localPosition_ = p;
    anchored_ = a;
    changed();
}

void Transform::setLocalRotation(Quat q) {
    assign(localRotation_, q);
}

void Transform::setLocalScale(Vec3 s) {
    assign(localScale_, s);
}

void Transform::makeRect() {
    if (isRect_) return;
    // Chosen so that the object stays where it is when it switches to the anchored form.
    anchored_ = localPosition_.xy() - anchorReference();
    isRect_ = true;
    changed();
}

Vec3 Transform::eulerAngles() const {
    // Must come before the flag is tested, because a recompute sets eulerDirty_.
    clean();
    if (eulerDirty_) {
        worldEuler_ = worldRotation_.toEuler();
        eulerDirty_ = false;
    }
    return worldEuler_;
}

void Transform::setRotation(Quat world) {
    setLocalRotation(parent_ ? parent_->rotation().inverse() * world : world);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    clean();
    Vec3 p = worldRotation_.rotate(scale(worldScale_, local));
    return worldPosition_ + p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    clean();
    // Undoes transformPoint in reverse order: translation, rotation, scale. An axis with zero
    // scale has no inverse and yields 0.
    Vec3 d = worldRotation_.inverse().rotate(world - worldPosition_);
    Vec3 s = worldScale_;
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

Transform& Transform::child(size_t i) const {
    return children_.at(i)->transform();
}

// Drops the list's shared reference, which may be the last one, so the caller must hold its own.
void Transform::detachFromParent() {
    auto& list = owner_->engine().siblingsOf(parent_);
    std::erase_if(list, [this](const std::shared_ptr<GameObject>& o) { return o.get() == owner_; });
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so parenting an object to itself is refused too, before
    // anything has changed.
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) throw std::logic_error("setParent: an object cannot be parented under itself");
    // World values are read while the old parent is still linked; after the switch they would be
    // computed from the new one.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    std::shared_ptr<GameObject> keep = owner_->shared_from_this();
    detachFromParent();
    parent_ = newParent;
    owner_->engine().siblingsOf(parent_).push_back(keep);
    touch();
    if (newParent) owner_->persistent_ = false;
    // New parent, new world values and rectangle frame; and a new place in tree order.
    markDirty();
    owner_->engine().renderLists().noteReorder();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        // A world scale of 6 under a parent scale of 2 becomes a local 3; under a parent scale of
        // 0 the world value is kept as the local one.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    owner_->refreshActive(parent_ ? parent_->owner_->activeInHierarchy() : owner_->inWorld_);
}

int Transform::siblingIndex() const {
    auto& list = owner_->engine().siblingsOf(parent_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return int(i);
    return -1;
}

void Transform::setSiblingIndex(int index) {
    auto& list = owner_->engine().siblingsOf(parent_);
    int current = siblingIndex();
    if (current < 0) return;
    auto keep = list[size_t(current)];
    list.erase(list.begin() + current);
    // The index counts places after the removal. Moving the last of four to -1 gives 3, equal to
    // its old place, so no reorder is reported below.
    if (index < 0 || size_t(index) > list.size()) index = int(list.size());
    list.insert(list.begin() + index, keep);
    if (index != current) owner_->engine().renderLists().noteReorder();
}

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" finds the same as "a/b", and an empty path returns
        // this transform.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        // Takes the first living match in sibling order and does not go back: if that child lacks
        // the next name, a later sibling of the same name is not tried.
        for (auto& c : at->children_)
            if (c->isAlive() && c->name() == part) {
                next = &c->transform();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

// An object counts as a child of itself here.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

void Transform::setAnchors(Vec2 min, Vec2 max) {
    makeRect();
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    changed();
}

// Does not turn a plain object into a rectangle: its rect() changes, but its local position does
// not depend on it.
void Transform::setSizeDelta(Vec2 s) {
    assign(sizeDelta_, s);
}

void Transform::setPivot(Vec2 p) {
    assign(pivot_, p);
}

Vec2 Transform::anchorReference() const {
    if (!parent_ || !parent_->isRect_) return {};
    return anchorReferenceIn(parent_->rect());
}

Vec2 Transform::anchorReferenceIn(const Rect& pr) const {
    // The pivot picks the point between the anchors: with anchors 0 to 1 and pivot 0.25, a parent
    // rectangle starting at -100 and 200 wide gives -50.
    Vec2 anchor = anchorMin_ + scale(anchorMax_ - anchorMin_, pivot_);
    return pr.min() + scale(anchor, pr.size());
}

Vec2 Transform::anchoredPosition() const {
    return isRect_ ? anchored_ : localPosition_.xy() - anchorReference();
}

void Transform::setAnchoredPosition(Vec2 p) {
    if (isRect_) {
        assign(anchored_, p);
        return;
    }
    Vec2 ref = anchorReference();
    setLocalPosition({ref.x + p.x, ref.y + p.y, localPosition_.z});
}

Rect Transform::worldRect() const {
    Rect r = rect();
    Vec3 a = transformPoint({r.x, r.y, 0});
    Vec3 b = transformPoint({r.x + r.width, r.y + r.height, 0});
    // A negative scale swaps the corners; taking the minimum and the absolute difference keeps
    // width and height from going negative.
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

} // namespace engine
