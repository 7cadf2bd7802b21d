// The engine's key names for the SDL keys the game listens to.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// "escape", "space", "tab", "return", "up", "down", "left", "right", "f11", "f12", "0".."9", "a".."z"; empty
// for keys the engine does not name. Takes an SDL keycode (layout-mapped key), so letters follow the user's
// keyboard layout.
std::string engineKeyName(std::int32_t sdlKeycode);

} // namespace platform
