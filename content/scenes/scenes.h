// The game's scenes by build index, and their registration with the engine.
#pragma once

#include <string>

#include "engine/core/engine.h"

namespace content {

enum SceneIndex { kBootScene = 0, kMainMenuScene = 1, kBattleScene = 2 };

// Developer controls of the battle that stand in for the booster choice (keys 1-4 add a reel);
// off unless the command line asks for them.
void setDeveloperKeys(bool on);
bool developerKeys();

// Registers the three scenes (boot, main menu, battle) under their build indexes.
void registerScenes(engine::Engine& engine);

void buildBootScene(engine::Engine& engine);
void buildMainMenuScene(engine::Engine& engine);
void buildBattleScene(engine::Engine& engine);

// A screen with the game's title and the scene's name (a text key) on a canvas named "Canvas", over a
// camera with this background; returns the canvas.
engine::GameObject* placeholderScreen(engine::Engine& engine, const std::string& titleKey,
                                      engine::Color background);

// A camera for the scene's world: 1920 reference pixels tall at 100 pixels per unit.
engine::GameObject* addSceneCamera(engine::Engine& engine, engine::Color background);

} // namespace content
