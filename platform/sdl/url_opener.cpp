#include "platform/sdl/url_opener.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/log.h"

namespace platform {

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

} // namespace

bool isOpenableUrl(std::string_view url) {
    if (url.size() > 4096) return false;
    size_t rest;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/') return false; // no host
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        engine::log::warning("refusing to open a link that is not http or https");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::log::warning(std::string("cannot open link: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace platform
