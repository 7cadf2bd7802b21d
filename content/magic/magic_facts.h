// What a player is told about a magic, from the game's own data: its name, its damage at the
// saved upgrade level and after the next one, its cooldown, and the magic a reel of an element
// mostly casts at its saved reel level.
#pragma once

#include <optional>
#include <string>

#include "content/slot/slot_config.h"
#include "framework/internal/language.h"
#include "framework/localization/localized_string.h"
#include "game/shared/game_types.h"

namespace content {

struct MagicFacts {
    const MagicDefinitionConfig* definition = nullptr;
    std::string nameKey;    // "magic_fireball", ...
    int damage = 0;         // of one cast at the saved damage level
    int nextDamage = 0;     // after one more damage level
    int cooldown = 0;       // whole seconds
    bool open = true;       // the grade is open to the player (common ones always are)
    bool atMaximum = false; // open, and no damage level is left to buy
};

// The magic of this element and grade among the definitions; nullopt when there is none.
std::optional<MagicFacts> magicFacts(GameAssets::Scripts::MagicClass magicClass,
                                     GameAssets::Scripts::ItemGrade grade);
// The grade most of the element's reel slots show at its saved reel level (the lower grade on a
// tie; Common when the level is outside the list).
GameAssets::Scripts::ItemGrade mainGradeOfReel(GameAssets::Scripts::MagicClass magicClass);
// What the magic does, as a player would put it ("magic_does_<kind>"), with the numbers of its
// configured tuning.
Tesk::TextLine describeMagic(const MagicDefinitionConfig& definition);
// A number of seconds or lengths as a player reads it: at most one decimal, none when whole,
// with the decimal sign of the current language.
std::string shortNumber(float value);
std::string shortNumber(float value, Tesk::Language language);
// "element_fire", ...
std::string elementNameKey(GameAssets::Scripts::MagicClass magicClass);

} // namespace content
