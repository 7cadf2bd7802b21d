// The booster cards of the one-of-three screen: a plain card (an icon on its plate, the
// element's name and a line of text) for new-reel and time boosters, and a magic card showing
// the six slots of the boosted reel in slot order, each with its amount and a hidden "+N"
// badge that slides onto the amount when the card is chosen.
#pragma once

#include <vector>

#include "content/boosters/booster_config.h"
#include "game/boosters/concrete_choice.h"

namespace content {

inline constexpr engine::Vec2 kBoosterCardSize{320, 520};

BoosterCardTemplates boosterCardTemplates();

// What a card says of its booster, with the numbers of the game's data: the new reel's magic,
// its damage at the saved level and its cooldown; a time booster's cut of its reel's cooldown;
// a magic booster's boosted slots' casts now and after the pick.
std::vector<GameAssets::Scripts::Boosters::CardLine>
explainBooster(const GameAssets::Scripts::Boosters::Booster& booster);

} // namespace content
