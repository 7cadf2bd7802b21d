// The picture of each magic element and grade, shown on reel symbols, booster cards and the
// upgrade page. A configuration asset shared by the whole run.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "game/shared/game_types.h"

namespace GameAssets::Scripts {

struct ImageHolder {
    MagicClass magicClass = MagicClass::Air;
    ItemGrade grade = ItemGrade::Common;
    engine::Sprite magicSprite;
    // The art kit's name of the sprite; looked up when `magicSprite` is not registered yet
    // (the art is drawn at start-up, possibly after the configuration was read).
    std::string spriteName;
};

class ImagesStorage {
public:
    std::vector<ImageHolder> imagesHolders;

    // The sprite of the first holder, in list order, of this element and grade; an invalid
    // sprite when there is none (or its art is not registered in `sprites`).
    engine::Sprite GetSprite(const engine::SpriteRegistry& sprites, MagicClass magicClass,
                             ItemGrade itemGrade) const;
};

} // namespace GameAssets::Scripts
