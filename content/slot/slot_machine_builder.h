// Builds the battle's slot machine from the configuration: the magic definitions, one symbol
// template per element and grade, and the slot game with its reel row in an interface canvas.
#pragma once

#include <vector>

#include "content/slot/slot_config.h"
#include "engine/core/engine.h"
#include "game/slot_machine/slot_game.h"

namespace content {

// An inactive holder "MagicDefinitions" with one definition object per entry, each made
// from its kind's template (which also makes the cast's instances).
engine::GameObject* buildMagicDefinitions(engine::Engine& engine,
                                          const std::vector<MagicDefinitionConfig>& magics);

// The slot game "SlotGame" under `canvas`, centred at the configured row height, with the
// symbol templates of every definition under `definitions`. Its services come from the
// engine's current injector (the scene container).
Zor::SlotGame* buildSlotMachine(engine::Transform& canvas, engine::GameObject& definitions,
                                const GameAssets::Scripts::ImagesStorage& images,
                                const SlotGameConfig& config);

} // namespace content
