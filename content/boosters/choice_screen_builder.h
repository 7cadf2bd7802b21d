// Builds the battle's one-of-three screen over the slot machine: a canvas above the battle
// with a dimming panel, the title and the card row.
#pragma once

#include "content/boosters/booster_config.h"
#include "engine/core/engine.h"
#include "game/boosters/choice_screen.h"
#include "game/slot_machine/slot_game.h"

namespace content {

// "ChoiceScreen" (canvas, ChoiceController, ChoiceScreen) with "Panel" (the dimming image),
// "Panel/Header" and "Panel/Cards" (the cards "Card0" … "Card2" while an offer is shown).
GameAssets::Scripts::Boosters::ChoiceScreen*
buildChoiceScreen(engine::Engine& engine, Zor::SlotGame* slotGame, const BoosterCatalogue& catalogue);

} // namespace content
