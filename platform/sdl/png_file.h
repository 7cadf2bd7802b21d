// Writes a surface as a PNG file through SDL_image, which is opened with dlopen on the first
// screenshot: only runs that take screenshots load it and its image-format libraries.
#pragma once

#include <string>

struct SDL_Surface;

namespace platform {

// False with `error` set when the file cannot be written or SDL_image cannot be loaded.
bool savePng(SDL_Surface* surface, const std::string& path, std::string& error);

} // namespace platform
