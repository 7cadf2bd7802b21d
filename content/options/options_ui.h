// The options window and what leads to it, built the same way on the menu and in a battle:
// the gear button, the panel with its music, sound and vibration switches (and, in a
// battle, the way back to the menu), the Escape key, scene music and button click sounds,
// each sound ruled by the player's settings.
#pragma once

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "game/menus/options/options_panel.h"

namespace content::options {

// Sorting order of the options canvas: above every screen of the scenes.
inline constexpr int kOptionsCanvasOrder = 100;

// Gives a button its click sound (ruled by "sound").
void addClickSound(engine::GameObject& button);

// A looping music object for the scene, ruled by "music"; starts as soon as its clip is in.
engine::GameObject* addMusic(engine::Engine& engine, const std::string& clipName);

// The gear button, named "OptionsButton", that opens the panel.
engine::Button* addOptionsButton(engine::Transform& parent, engine::Vec2 position);

// The panel on a canvas of its own, named "OptionsCanvas", with the Escape key; `inBattle`
// adds the button that leaves the battle for the menu.
GameAssets::Scripts::UI::Options::OptionsPanel* buildOptionsPanel(engine::Engine& engine, bool inBattle);

} // namespace content::options
