/*
 * Stores sprites in a list with an index by name, and handles carry the position in that list.
 * Replacing a sprite keeps its position, so earlier handles reach the new data. Pixels are painted
 * only when withPixels() asks for them; get() returns the entry as it is.
 */
#include "engine/assets/sprite.h"

namespace engine {

SpriteRegistry& SpriteRegistry::shared() {
    static SpriteRegistry r;
    return r;
}

Sprite SpriteRegistry::add(SpriteData data) {
    auto it = byName_.find(data.name);
    if (it != byName_.end()) {
        auto& slot = sprites_[size_t(it->second)];
        // Read from the old entry before it is overwritten: version 3 becomes 4.
        data.version = slot.version + 1;
        slot = std::move(data);
        return Sprite(it->second);
    }
    int id = int(sprites_.size());
    // The name is copied into the index before the move below empties it.
    byName_[data.name] = id;
    sprites_.push_back(std::move(data));
    return Sprite(id);
}

Sprite SpriteRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? Sprite{} : Sprite(it->second);
}

const SpriteData* SpriteRegistry::get(Sprite s) const {
    if (s.id() < 0 || size_t(s.id()) >= sprites_.size()) return nullptr;
    return &sprites_[size_t(s.id())];
}

const SpriteData* SpriteRegistry::withPixels(Sprite s) {
    if (s.id() < 0 || size_t(s.id()) >= sprites_.size()) return nullptr;
    SpriteData& d = sprites_[size_t(s.id())];
    if (!d.pixels && d.paint) {
        d.pixels = d.paint();
        // Dropping the painter frees whatever it captured.
        d.paint = nullptr;
    }
    return &d;
}

void SpriteRegistry::clear() {
    sprites_.clear();
    byName_.clear();
}

const SpriteData* Sprite::data() const {
    return SpriteRegistry::shared().get(*this);
}

const std::string& Sprite::name() const {
    static const std::string none;
    auto* d = data();
    return d ? d->name : none;
}

Vec2 Sprite::size() const {
    auto* d = data();
    return d ? Vec2{float(d->width), float(d->height)} : Vec2{};
}

} // namespace engine
