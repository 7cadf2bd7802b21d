// The object templates the slot game copies: a symbol per magic definition and the reel
// cooldown bar.
#pragma once

#include "engine/assets/sprite.h"
#include "engine/core/handle.h"
#include "engine/core/object_template.h"
#include "game/magic/magic_base.h"
#include "game/slot_machine/symbol.h"

namespace Zor {

// "Symbol_<Element>_<Grade>": a size × size image of `icon` (a plain tile in the element's
// colour when the icon is not drawn) with a SlottableMagic casting `magic`, and an amount
// badge whose text is the first grandchild.
Symbol MakeSymbol(const engine::Handle<GameAssets::Scripts::MagicBase>& magic, engine::Sprite icon,
                  float size = 160);

// "ReelTimer": a ReelTimer over a non-interactive slider whose fill is the bar.
engine::ObjectTemplate MakeReelTimerTemplate();

// A recognisable colour per element, for tiles and backgrounds without art.
engine::Color ElementColor(GameAssets::Scripts::MagicClass magicClass);

} // namespace Zor
