// The floor for a busy window: a bare SDL2 program with the game's window and renderer
// settings that, at 60 Hz, copies one static backdrop texture over the whole window, paints
// SPRITES moving textured sprites (blended, 64x64 px) over it and presents. It is what a
// window that paints only what moves costs on this display.
//   sprites_probe [SECONDS] [SPRITES]   prints how many frames it presented and the rate.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "probe_window.h"

namespace {

constexpr int kWidth = 540, kHeight = 960, kSprite = 64;

// A texture of the given size whose pixels come from `pixel(x, y)` as 0xAARRGGBB.
template <class F> SDL_Texture* makeTexture(SDL_Renderer* renderer, int w, int h, F pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = pixel(x, y);
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    return t;
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const int count = argc > 2 ? std::atoi(argv[2]) : 40;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    probe::Window w(kWidth, kHeight);
    if (!w.renderer) return 1;
    SDL_Texture* backdrop = makeTexture(w.renderer, kWidth, kHeight, [](int x, int y) {
        return 0xff000000u | Uint32(40 + y * 120 / kHeight) << 16 | Uint32(90 + x * 80 / kWidth) << 8 | 60u;
    });
    SDL_Texture* sprite = makeTexture(w.renderer, kSprite, kSprite, [](int x, int y) {
        const float dx = float(x) - kSprite / 2.f, dy = float(y) - kSprite / 2.f;
        const bool inside = dx * dx + dy * dy < (kSprite / 2.f) * (kSprite / 2.f);
        return inside ? 0xffd04030u : 0u;
    });
    if (!backdrop || !sprite) {
        std::fprintf(stderr, "probe: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    probe::run(w.renderer, seconds, [&](double t) {
        SDL_RenderCopy(w.renderer, backdrop, nullptr, nullptr);
        for (int i = 0; i < count; ++i) {
            // Each walks down its own column and sways, as enemies down a lane.
            const float x = float(40 + (i * 97) % (kWidth - 80)) + 20.f * float(std::sin(t * 2 + i));
            const float y = float(std::fmod(t * 60 + i * 53, double(kHeight - kSprite)));
            SDL_FRect dest{x, y, float(kSprite), float(kSprite)};
            SDL_RenderCopyF(w.renderer, sprite, nullptr, &dest);
        }
    });
    SDL_DestroyTexture(sprite);
    SDL_DestroyTexture(backdrop);
    return 0;
}
