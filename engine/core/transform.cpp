#include "engine/core/transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Vec3 Transform::localPosition() const {
    if (!isRect_) return localPosition_;
    Vec2 p = anchorReference() + anchored_;
    return {p.x, p.y, localPosition_.z};
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    if (isRect_) anchored_ = p.xy() - anchorReference();
    touch();
}

void Transform::makeRect() {
    if (isRect_) return;
    anchored_ = localPosition_.xy() - anchorReference();
    isRect_ = true;
    touch();
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition();
    return parent_->transformPoint(localPosition());
}

void Transform::setPosition(Vec3 world) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
    localRotation_ = parent_ ? parent_->rotation().inverse() * world : world;
    touch();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 p = rotation().rotate(scale(lossyScale(), local));
    return position() + p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 d = rotation().inverse().rotate(world - position());
    Vec3 s = lossyScale();
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

Transform& Transform::child(size_t i) const {
    return children_.at(i)->transform();
}

void Transform::detachFromParent() {
    auto& list = owner_->engine().siblingsOf(parent_);
    std::erase_if(list, [this](const std::shared_ptr<GameObject>& o) { return o.get() == owner_; });
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) throw std::logic_error("setParent: an object cannot be parented under itself");
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    std::shared_ptr<GameObject> keep = owner_->shared_from_this();
    detachFromParent();
    parent_ = newParent;
    owner_->engine().siblingsOf(parent_).push_back(keep);
    touch();
    if (newParent) owner_->persistent_ = false;
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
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
    if (index < 0 || size_t(index) > list.size()) index = int(list.size());
    list.insert(list.begin() + index, keep);
}

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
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
    anchorMin_ = min;
    anchorMax_ = max;
    touch();
}

Rect Transform::rect() const {
    Vec2 parentSize = parent_ && parent_->isRect_ ? parent_->rect().size() : Vec2{};
    Vec2 size = sizeDelta_ + scale(anchorMax_ - anchorMin_, parentSize);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 Transform::anchorReference() const {
    if (!parent_ || !parent_->isRect_) return {};
    Rect pr = parent_->rect();
    Vec2 anchor = anchorMin_ + scale(anchorMax_ - anchorMin_, pivot_);
    return pr.min() + scale(anchor, pr.size());
}

Vec2 Transform::anchoredPosition() const {
    return isRect_ ? anchored_ : localPosition_.xy() - anchorReference();
}

void Transform::setAnchoredPosition(Vec2 p) {
    touch();
    if (isRect_) {
        anchored_ = p;
        return;
    }
    Vec2 ref = anchorReference();
    localPosition_.x = ref.x + p.x;
    localPosition_.y = ref.y + p.y;
}

Rect Transform::worldRect() const {
    Rect r = rect();
    Vec3 a = transformPoint({r.x, r.y, 0});
    Vec3 b = transformPoint({r.x + r.width, r.y + r.height, 0});
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

} // namespace engine
