// What the victory and defeat panels say under the money: the level passed and the one it
// opens, or the level lost and an upgrade the money can buy now.
#pragma once

#include <optional>
#include <vector>

#include "content/battle/battle_config.h"
#include "framework/localization/localized_string.h"

namespace content {

// After a victory; `played` is the level the battle played, the saved progress is read as it
// is now (already moved on by the panel).
std::vector<Tesk::TextLine> victoryLines(const PlayedLevel& played);
// After a defeat, for a player holding `money`.
std::vector<Tesk::TextLine> defeatLines(const PlayedLevel& played, int money);
// The cheapest next step of the upgrade page that `money` pays for: a damage level of an open
// grade ("Fireball: +4 damage for 50") or the opening of a closed one; none when nothing is
// affordable.
std::optional<Tesk::TextLine> affordableUpgrade(int money);

} // namespace content
