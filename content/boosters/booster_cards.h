// The booster cards of the one-of-three screen: a plain card (an icon on its plate, the
// element's name and a line of text) for new-reel and time boosters, and a magic card showing
// the six slots of the boosted reel in slot order, each with its amount and a hidden "+N"
// badge that slides onto the amount when the card is chosen.
#pragma once

#include "content/boosters/booster_config.h"

namespace content {

inline constexpr engine::Vec2 kBoosterCardSize{320, 520};

BoosterCardTemplates boosterCardTemplates();

} // namespace content
