// Developer preview of the art made in code: generates every sprite, reports time and memory,
// and saves contact sheets (PNG) per group so the look can be judged. Also saves a nine-slice
// check (buttons, panels and bars stretched) and a mock battle screen at the reference size.
//
//   art_preview OUT_DIR
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "content/art/art_kit.h"
#include "content/sound/sound_kit.h"
#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"

namespace {

// Places sprites on a software canvas without opening a window: main fills a sprite registry, the
// layout code picks sprites from it, drawSprite resamples each one, and every resulting pixel is
// blended into an Image that is finally saved as a PNG. Nothing is sorted by depth, so sprites
// drawn later cover those drawn earlier. Drawing needs the registry filled with pixels first,
// because a sprite without them is skipped silently. The timings and sound figures are printed on
// the way and do not affect the pictures.
struct Image {
    int w, h;
    std::vector<float> rgb; // opaque
    Image(int width, int height, float shade) : w(width), h(height), rgb(size_t(width) * size_t(height) * 3) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Squares of 16 pixels alternate between full shade and 85% of it, so transparent
                // parts of a sprite show as a checkerboard. With shade 0 both squares are black.
                bool check = ((x / 16) + (y / 16)) % 2 == 0;
                float v = shade * (check ? 1.f : 0.85f);
                for (int c = 0; c < 3; ++c)
                    rgb[(size_t(y) * size_t(w) + size_t(x)) * 3 + size_t(c)] = v;
            }
    }
    // Blends src over what is there, with src not premultiplied by a: a value of 1 at a = 0.25
    // over 0.4 gives 0.25 + 0.3 = 0.55. Pixels outside the canvas are dropped, so callers may
    // place sprites partly beyond its edges.
    void put(int x, int y, const float* src, float a) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        float* d = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
        for (int c = 0; c < 3; ++c)
            d[c] = src[c] * a + d[c] * (1 - a);
    }
    bool save(const std::string& path) const {
        // RGBA32 names the byte order in memory, red first on any platform, so the bytes below can
        // be written by index.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return false;
        auto* p = static_cast<std::uint8_t*>(s->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Rows are stepped by pitch, not w * 4, since SDL may pad each row.
                std::uint8_t* d = p + y * s->pitch + x * 4;
                // Clamped before the conversion, as a float outside the range of a byte must not
                // be cast to one. The cast cuts the fraction off: 0.5 becomes 127.
                for (int c = 0; c < 3; ++c)
                    d[c] = std::uint8_t(
                        std::clamp(rgb[(size_t(y) * size_t(w) + size_t(x)) * 3 + size_t(c)], 0.f, 1.f) *
                        255.f);
                d[3] = 255;
            }
        bool ok = IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    }
};

// Samples a sprite (bilinear) into dest rectangle, optionally as a nine-slice.
void drawSprite(Image& img, const engine::SpriteData* dp, int dx, int dy, int dw, int dh,
                bool sliced = false) {
    // A null sprite draws nothing, which lets callers pass a registry lookup straight in.
    if (!dp || !dp->pixels) return;
    const engine::SpriteData& d = *dp;
    const auto& px = *d.pixels;
    // Takes source coordinates where whole numbers are pixel centres and returns plain colour plus
    // alpha in out[3]. Clamping repeats the edge pixels outwards, so the half-pixel overshoot at
    // the borders never reads outside the image.
    auto sample = [&](float sx, float sy, float* out) {
        sx = std::clamp(sx, 0.f, float(d.width) - 1.f);
        sy = std::clamp(sy, 0.f, float(d.height) - 1.f);
        int x0 = int(sx), y0 = int(sy);
        int x1 = std::min(x0 + 1, d.width - 1), y1 = std::min(y0 + 1, d.height - 1);
        float tx = sx - float(x0), ty = sy - float(y0);
        float acc[4] = {0, 0, 0, 0};
        auto at = [&](int x, int y, float wgt) {
            const std::uint8_t* p = &px[(size_t(y) * size_t(d.width) + size_t(x)) * 4];
            float a = float(p[3]) / 255.f;
            // Colour is weighted by alpha as well as by distance, so the hidden colour of
            // transparent pixels does not bleed into the edges. Halfway between opaque red and
            // transparent black, red sums to 0.5 and alpha to 0.5; dividing them below gives full
            // red at half alpha, not dark red.
            for (int c = 0; c < 3; ++c)
                acc[c] += float(p[c]) / 255.f * a * wgt;
            acc[3] += a * wgt;
        };
        at(x0, y0, (1 - tx) * (1 - ty));
        at(x1, y0, tx * (1 - ty));
        at(x0, y1, (1 - tx) * ty);
        at(x1, y1, tx * ty);
        // Where all four neighbours are transparent there is no colour to recover, and the test
        // avoids dividing zero by zero.
        for (int c = 0; c < 3; ++c)
            out[c] = acc[3] > 0 ? acc[c] / acc[3] : 0;
        out[3] = acc[3];
    };
    // map one axis through the nine-slice borders
    auto mapAxis = [](float t, float dsize, float ssize, float b0, float b1) {
        // Both ends keep their source size and only the middle stretches. With dsize 360, ssize
        // 100 and borders of 20, t = 10 stays 10, t = 350 maps to 100 - 10 = 90, and t = 180 maps
        // to 20 + 160 / 320 * 60 = 50.
        if (t < b0) return t;
        if (t > dsize - b1) return ssize - (dsize - t);
        float mid = dsize - b0 - b1, smid = ssize - b0 - b1;
        // The lower bound of 1 keeps the division valid when the two borders fill the whole
        // destination and mid is 0.
        return b0 + (t - b0) / std::max(mid, 1.f) * smid;
    };
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            float sx, sy;
            if (sliced) {
                // The mapping works on pixel centres, hence half a pixel is added before it and
                // taken off after it to get back to sample's coordinates.
                sx = mapAxis(float(x) + 0.5f, float(dw), float(d.width), d.borderLeft, d.borderRight) - 0.5f;
                sy = mapAxis(float(y) + 0.5f, float(dh), float(d.height), d.borderTop, d.borderBottom) - 0.5f;
            } else {
                // At equal sizes this gives sx = x, an exact copy. Shrinking 100 pixels to 50 puts
                // x = 0 at 0.5, the average of source pixels 0 and 1.
                sx = (float(x) + 0.5f) * float(d.width) / float(dw) - 0.5f;
                sy = (float(y) + 0.5f) * float(d.height) / float(dh) - 0.5f;
            }
            float c[4];
            sample(sx, sy, c);
            img.put(dx + x, dy + y, c, c[3]);
        }
}

// Works in two passes, because the height of the picture is known only once every sprite has its
// place. Sprites fill rows from left to right with gaps and margins of 8 pixels; scale applies to
// the sprites, not to the sheet's width.
void sheet(const engine::SpriteRegistry& reg, const std::string& path, const std::vector<std::string>& names,
           float scale, int width, float shade) {
    int x = 8, y = 8, rowH = 0;
    struct Placed {
        const engine::SpriteData* d;
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    for (auto& n : names) {
        auto* d = reg.get(reg.find(n));
        int w = int(float(d->width) * scale), h = int(float(d->height) * scale);
        // At width 1400, sprites 500 wide land at x = 8 and 516; a third at 1024 would end at
        // 1524, beyond 1392, so it starts a new row below the tallest sprite of the current one.
        if (x + w > width - 8) {
            x = 8;
            y += rowH + 8;
            rowH = 0;
        }
        placed.push_back({d, x, y, w, h});
        x += w + 8;
        rowH = std::max(rowH, h);
    }
    // A group with no matching names writes no file.
    if (placed.empty()) return;
    Image img(width, y + rowH + 8, shade);
    for (auto& p : placed)
        drawSprite(img, p.d, p.x, p.y, p.w, p.h);
    // A failed save is only reported, and the run goes on with the next picture.
    if (!img.save(path)) std::fprintf(stderr, "could not save %s\n", path.c_str());
}

// Keeps the order of all, whatever the order of the prefixes.
std::vector<std::string> withPrefix(const std::vector<std::string>& all,
                                    std::initializer_list<const char*> prefixes) {
    std::vector<std::string> out;
    for (auto& n : all)
        for (auto* p : prefixes)
            if (n.rfind(p, 0) == 0) {
                out.push_back(n);
                // Stops at the first match, so a name that fits two prefixes is listed once.
                break;
            }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : ".";
    using clock = std::chrono::steady_clock;

    engine::SpriteRegistry reg;
    auto t0 = clock::now();
    content::registerArtKit(false, reg);
    auto t1 = clock::now();
    // Emptied between the two timed runs, outside both measurements, so the second registration
    // also starts from an empty registry.
    reg.clear();
    auto t2 = clock::now();
    auto stats = content::registerArtKit(true, reg, true);
    auto t3 = clock::now();
    const auto clips = content::makeSoundKit();
    auto t4 = clock::now();
    auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    std::printf("sprites: %zu, pixel memory %.1f MB\n", stats.sprites,
                double(stats.pixelBytes) / (1024.0 * 1024.0));
    std::printf("art kit: sizes only %.2f ms, with pixels %.1f ms; sound kit %.1f ms\n", ms(t0, t1),
                ms(t2, t3), ms(t3, t4));
    size_t samples = 0;
    for (const engine::AudioClipData& clip : clips) {
        const auto* c = &clip;
        const std::string& n = clip.name;
        // The sum of squares gives the rms: samples that alternate between 0.5 and -0.5 have peak
        // 0.5 and rms 0.5.
        float peak = 0, sum = 0;
        for (float s : c->samples) {
            peak = std::max(peak, std::fabs(s));
            sum += s * s;
        }
        samples += c->samples.size();
        // The last and first samples stand side by side because a large jump between them is heard
        // as a click when a clip loops.
        std::printf("  %-22s %6.2f s  peak %.2f  rms %.3f  ends %+.4f -> starts %+.4f\n", n.c_str(),
                    double(c->length()), double(peak),
                    std::sqrt(double(sum) / double(std::max<size_t>(1, c->samples.size()))),
                    double(c->samples.back()), double(c->samples.front()));
    }
    std::printf("sound memory %.1f MB\n", double(samples * sizeof(float)) / (1024.0 * 1024.0));

    auto names = content::artKitNames();
    sheet(reg, out + "/icons.png", withPrefix(names, {"icon/", "reel/"}), 1.f, 1400, 0.35f);
    sheet(reg, out + "/interface.png", withPrefix(names, {"ui/"}), 1.f, 1400, 0.55f);
    sheet(reg, out + "/locations.png", withPrefix(names, {"location/"}), 0.5f, 1400, 0.5f);
    sheet(reg, out + "/characters.png", withPrefix(names, {"mage/", "enemy_"}), 0.75f, 1400, 0.6f);
    sheet(reg, out + "/closeup.png",
          {"mage/idle/0", "mage/attack/2", "mage/death/4", "enemy_slime/Front_Idle/0",
           "enemy_skeleton/Front_Walk/1", "enemy_brute/Front_Idle/0", "enemy_brute/Front_Attack/3"},
          1.f, 1100, 0.6f);
    sheet(reg, out + "/effects.png", withPrefix(names, {"fx_"}), 0.75f, 1400, 0.3f);

    // Nine-slice check: stretched buttons, panels and bars.
    {
        Image img(1200, 700, 0.4f);
        int x = 10, y = 10;
        for (auto& n : withPrefix(names, {"ui/button/"})) {
            // Buttons stand at x = 10, 390 and 770, three to a row, with rows 145 apart. Two rows
            // end at y = 285; a third would start at 300 and run under the panels at 310.
            drawSprite(img, reg.get(reg.find(n)), x, y, 360, 130, true);
            x += 380;
            if (x > 900) {
                x = 10;
                y += 145;
            }
        }
        drawSprite(img, reg.get(reg.find("ui/panel/dark")), 10, 310, 560, 260, true);
        drawSprite(img, reg.get(reg.find("ui/panel/light")), 600, 310, 560, 260, true);
        drawSprite(img, reg.get(reg.find("ui/bar/background")), 10, 600, 700, 56, true);
        // The fill shares the background's origin and must come after it. Its width sets the level
        // shown: 460 of 700 is about two thirds.
        drawSprite(img, reg.get(reg.find("ui/bar/fill/red")), 10, 600, 460, 56, true);
        drawSprite(img, reg.get(reg.find("ui/bar/background")), 740, 600, 440, 40, true);
        drawSprite(img, reg.get(reg.find("ui/bar/fill/blue")), 740, 600, 150, 40, true);
        if (!img.save(out + "/nine_slice.png")) std::fprintf(stderr, "could not save nine_slice.png\n");
    }
    // A mock battle screen at the 1080x1920 reference size, to judge the pieces together.
    {
        auto at = [&](Image& img, const char* name, int x, int y, float k = 1.f) { // x, y: the sprite's pivot
            auto* d = reg.get(reg.find(name));
            if (!d) return;
            int w = int(float(d->width) * k), h = int(float(d->height) * k);
            // The pivot is a fraction of the size, with y counted from the bottom, hence 1 -
            // pivot.y. A sprite 100 high with pivot.y = 0 placed at y = 1000 gets its top at 900
            // and so stands on that line.
            drawSprite(img, d, x - int(d->pivot.x * float(w)), y - int((1 - d->pivot.y) * float(h)), w, h);
        };
        const char* locations[] = {"location/meadow", "location/desert", "location/ice_cave"};
        // The index l picks the location, its lane, the enemy and the effect together, and shifts
        // the reel elements, so each of the three pictures shows a different mix.
        for (int l = 0; l < 3; ++l) {
            Image img(1080, 1920, 0);
            drawSprite(img, reg.get(reg.find(locations[l])), 0, 0, 1080, 1920);
            const char* lanes[] = {"location/lane", "location/lane_desert", "location/lane_ice_cave"};
            drawSprite(img, reg.get(reg.find(lanes[l])), 0, 880, 1080, 192);
            at(img, "mage/idle/0", 220, 1000);
            at(img,
               l == 0 ? "enemy_slime/Front_Walk/1"
                      : (l == 1 ? "enemy_skeleton/Front_Walk/2" : "enemy_brute/Front_Attack/3"),
               760, 990);
            at(img, "enemy_slime/Front_Idle/1", 930, 1010, 0.8f);
            at(img, l == 0 ? "fx_fire/play/2" : (l == 1 ? "fx_lightning/play/1" : "fx_ice/play/2"), 760,
               1000);
            drawSprite(img, reg.get(reg.find("ui/bar/background")), 130, 700, 180, 36, true);
            drawSprite(img, reg.get(reg.find("ui/bar/fill/green")), 130, 700, 140, 36, true);
            drawSprite(img, reg.get(reg.find("ui/bar/background")), 680, 720, 160, 32, true);
            drawSprite(img, reg.get(reg.find("ui/bar/fill/red")), 680, 720, 90, 32, true);
            drawSprite(img, reg.get(reg.find("ui/panel/dark")), 30, 1150, 1020, 740, true);
            const char* elements[] = {"Air", "Fire", "Lightning", "Water"};
            const char* grades[] = {"Common", "Rare", "Legendary"};
            for (int r = 0; r < 3; ++r) {
                // Columns start at 140, 430 and 720; being 220 wide, the last ends at 940, which
                // leaves 140 free on both sides of the 1080.
                int x = 140 + r * 290;
                drawSprite(img, reg.get(reg.find(std::string("reel/window/") + elements[(r + l) % 4])), x,
                           1200, 220, 540);
                // Three icons per column, 180 apart; the middle one at y = 1470 is the window's
                // centre and the arrows' height. Elements and grades both step with k, so a column
                // repeats neither: l = 1, r = 2 gives Water Rare, Air Legendary, Fire Common. The
                // first icon's element matches the window's.
                for (int k = 0; k < 3; ++k)
                    at(img,
                       (std::string("icon/") + elements[(r + k + l) % 4] + "/" + grades[(r * 2 + k) % 3])
                           .c_str(),
                       x + 110, 1290 + k * 180);
            }
            drawSprite(img, reg.get(reg.find("ui/button/green")), 340, 1760, 400, 110, true);
            at(img, "ui/arrow/left", 90, 1470, 0.8f);
            at(img, "ui/arrow/right", 990, 1470, 0.8f);
            drawSprite(img, reg.get(reg.find("ui/panel/dark")), 20, 30, 300, 100, true);
            at(img, "ui/coin", 80, 80, 0.7f);
            at(img, "ui/options", 1010, 80, 0.8f);
            at(img, "ui/badge/dot", 1045, 45, 0.6f);
            if (!img.save(out + "/mock_" + std::to_string(l) + ".png"))
                std::fprintf(stderr, "could not save mock\n");
        }
    }
    SDL_Quit();
    return 0;
}
