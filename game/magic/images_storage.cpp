/*
 * Finds a picture by element and grade in a linear search.
 */
#include "game/magic/images_storage.h"

namespace GameAssets::Scripts {

engine::Sprite ImagesStorage::GetSprite(const engine::SpriteRegistry& sprites, MagicClass magicClass,
                                        ItemGrade itemGrade) const {
    for (const ImageHolder& h : imagesHolders) {
        if (h.magicClass != magicClass || h.grade != itemGrade) continue;
        // The first match ends the search even if its sprite is invalid and it has no name to look
        // up.
        if (h.magicSprite || h.spriteName.empty()) return h.magicSprite;
        return sprites.find(h.spriteName);
    }
    return {};
}

} // namespace GameAssets::Scripts
