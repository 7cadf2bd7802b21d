#include "platform/sdl/key_names.h"

#include <SDL.h>

namespace platform {

std::string engineKeyName(std::int32_t code) {
    if (code == SDLK_ESCAPE) return "escape";
    if (code == SDLK_SPACE) return "space";
    if (code == SDLK_TAB) return "tab";
    if (code == SDLK_RETURN || code == SDLK_KP_ENTER) return "return";
    if (code == SDLK_UP) return "up";
    if (code == SDLK_DOWN) return "down";
    if (code == SDLK_LEFT) return "left";
    if (code == SDLK_RIGHT) return "right";
    if (code == SDLK_F11) return "f11";
    if (code == SDLK_F12) return "f12";
    if (code == SDLK_LSHIFT || code == SDLK_RSHIFT) return "shift";
    if (code >= SDLK_0 && code <= SDLK_9) return std::string(1, char('0' + (code - SDLK_0)));
    if (code >= SDLK_a && code <= SDLK_z) return std::string(1, char('a' + (code - SDLK_a)));
    // The keypad digits count as digits.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return std::string(1, char('1' + (code - SDLK_KP_1)));
    if (code == SDLK_KP_0) return "0";
    return {};
}

} // namespace platform
