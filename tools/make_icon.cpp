// Renders the game's application icon from the art kit to a PNG, so the desktop entry shows
// the same art the game draws (the build runs it; the game ships no image files).
//
//   make_icon OUT.png [SIZE]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/art/art_kit.h"
#include "engine/assets/sprite.h"

namespace {

// The reel symbol that stands for the game: a legendary fire icon, frame and glow included.
constexpr const char* kIconSprite = "icon/Fire/Legendary";

// Bilinear resampling with premultiplied alpha, so transparent edges do not darken.
void resample(const engine::SpriteData& d, SDL_Surface* out) {
    const auto& px = *d.pixels;
    const int size = out->w;
    auto* dst = static_cast<std::uint8_t*>(out->pixels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float sx =
                std::clamp((float(x) + 0.5f) * float(d.width) / float(size) - 0.5f, 0.f, float(d.width - 1));
            const float sy = std::clamp((float(y) + 0.5f) * float(d.height) / float(size) - 0.5f, 0.f,
                                        float(d.height - 1));
            const int x0 = int(sx), y0 = int(sy);
            const int x1 = std::min(x0 + 1, d.width - 1), y1 = std::min(y0 + 1, d.height - 1);
            const float tx = sx - float(x0), ty = sy - float(y0);
            float acc[4] = {0, 0, 0, 0};
            auto at = [&](int px0, int py0, float w) {
                const std::uint8_t* p = &px[(size_t(py0) * size_t(d.width) + size_t(px0)) * 4];
                const float a = float(p[3]) / 255.f;
                for (int c = 0; c < 3; ++c)
                    acc[c] += float(p[c]) * a * w;
                acc[3] += a * w;
            };
            at(x0, y0, (1 - tx) * (1 - ty));
            at(x1, y0, tx * (1 - ty));
            at(x0, y1, (1 - tx) * ty);
            at(x1, y1, tx * ty);
            std::uint8_t* o = dst + y * out->pitch + x * 4;
            for (int c = 0; c < 3; ++c)
                o[c] = acc[3] > 0 ? std::uint8_t(std::clamp(acc[c] / acc[3], 0.f, 255.f)) : 0;
            o[3] = std::uint8_t(std::lround(std::clamp(acc[3], 0.f, 1.f) * 255.f));
        }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_icon OUT.png [SIZE]\n");
        return 2;
    }
    const int size = argc > 2 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "make_icon: SIZE must be 16 to 1024\n");
        return 2;
    }
    engine::SpriteRegistry registry;
    content::registerArtKit(true, registry);
    const engine::SpriteData* d = registry.prepared(registry.find(kIconSprite));
    if (!d || !d->pixels || d->width <= 0 || d->height <= 0) {
        std::fprintf(stderr, "make_icon: the art kit has no sprite %s\n", kIconSprite);
        return 1;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        std::fprintf(stderr, "make_icon: %s\n", SDL_GetError());
        return 1;
    }
    resample(*d, out);
    const bool saved = IMG_SavePNG(out, argv[1]) == 0;
    if (!saved) std::fprintf(stderr, "make_icon: cannot write %s: %s\n", argv[1], IMG_GetError());
    SDL_FreeSurface(out);
    return saved ? 0 : 1;
}
