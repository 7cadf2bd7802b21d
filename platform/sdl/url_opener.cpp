/*
 * Checks a link with the engine's rule before SDL sees it; a refusal is silent, an SDL failure
 * logged.
 */
#include "platform/sdl/url_opener.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace platform {

bool SdlUrlOpener::open(const std::string& url) {
    if (!engine::isOpenableUrl(url)) return false;
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::log::warning(std::string("cannot open link: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace platform
