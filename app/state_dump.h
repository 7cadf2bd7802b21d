// The game's state as JSON for the automation `dump` command, and single fields of an
// object for `expect`.
#pragma once

#include <string>

#include "engine/core/engine.h"

namespace app {

// {"activeScene", "sceneName", "timeScale", "frame", "realTime", "gameTime",
//  "objects": [ {"name", "active", "activeSelf", "position": [x, y, z],
//                "anchoredPosition": [x, y] (interface objects), "layer",
//                "components": [ {"type", ...what each component reports} ],
//                "children": [...] } ],
//  "preferences": {...}}
std::string dumpStateJson(engine::Engine& engine);

// Fields: active, activeSelf, name, layer, childCount, position.x|y|z, anchoredPosition.x|y,
// and anything a component reports, as "<key>" (first component that has it) or
// "<Type>.<key>".
bool objectField(engine::GameObject& object, const std::string& field, std::string& out);

} // namespace app
