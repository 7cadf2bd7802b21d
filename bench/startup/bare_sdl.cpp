// The floor for start-up: a bare SDL2 program doing the platform work of a headless game run
// and nothing else, so `bench/startup/startup.sh` can give the game's start to exit as a
// ratio to it. Links SDL2 and SDL2_ttf only.
//
//   bare_sdl_startup [--frames N] [--no-render] [--window WxH]
//
// Like `spellreel --headless`: events only (no video driver), an off-screen RGBA surface of
// the window's size with the software renderer, the font renderer started and the regular
// font opened; each frame is cleared, a label and a filled rectangle are painted and the
// pixels are read back, as a captured headless frame is. With --no-render only the event
// subsystem is started and the frames pump events, as the game does then.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

int fail(const char* what) {
    std::fprintf(stderr, "bare_sdl_startup: %s: %s\n", what, SDL_GetError());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    int frames = 1, width = 540, height = 960;
    bool render = true;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--no-render"))
            render = false;
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--window") && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        else {
            std::fprintf(stderr, "usage: bare_sdl_startup [--frames N] [--no-render] [--window WxH]\n");
            return 2;
        }
    }

    if (SDL_Init(SDL_INIT_EVENTS) != 0) return fail("SDL_Init");
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    TTF_Font* font = nullptr;
    SDL_Texture* label = nullptr;
    std::vector<unsigned char> pixels;
    if (render) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return fail("SDL_CreateRGBSurfaceWithFormat");
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) return fail("SDL_CreateSoftwareRenderer");
        if (TTF_Init() != 0) return fail("TTF_Init");
        font = TTF_OpenFont(kFont, 32);
        if (!font) return fail("TTF_OpenFont");
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Spin", SDL_Color{255, 255, 255, 255});
        if (!text) return fail("TTF_RenderUTF8_Blended");
        label = SDL_CreateTextureFromSurface(renderer, text);
        SDL_FreeSurface(text);
        if (!label) return fail("SDL_CreateTextureFromSurface");
        pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    }

    for (int f = 0; f < frames; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        if (!render) continue;
        SDL_SetRenderDrawColor(renderer, 20, 16, 40, 255);
        SDL_RenderClear(renderer);
        SDL_Rect box{width / 4, height / 2, width / 2, height / 10};
        SDL_SetRenderDrawColor(renderer, 200, 120, 40, 255);
        SDL_RenderFillRect(renderer, &box);
        int tw = 0, th = 0;
        SDL_QueryTexture(label, nullptr, nullptr, &tw, &th);
        SDL_Rect at{box.x + (box.w - tw) / 2, box.y + (box.h - th) / 2, tw, th};
        SDL_RenderCopy(renderer, label, nullptr, &at);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0)
            return fail("SDL_RenderReadPixels");
    }

    if (label) SDL_DestroyTexture(label);
    if (font) TTF_CloseFont(font);
    if (render) TTF_Quit();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}
