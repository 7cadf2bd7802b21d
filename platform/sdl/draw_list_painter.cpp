#include "platform/sdl/draw_list_painter.h"

#include <SDL.h>
#include <SDL2_gfxPrimitives.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

using engine::Color;
using engine::DrawItem;
using engine::PixelRect;
using engine::Rect;
using engine::Vec2;

std::uint8_t channel(float v) {
    return std::uint8_t(std::lround(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f) * 255.f));
}

SDL_Color sdlColor(const Color& c) {
    return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Sint16 coord(float v) {
    return Sint16(std::lround(std::clamp(std::isfinite(v) ? v : 0.f, -32000.f, 32000.f)));
}

bool finiteRect(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

bool whiteColor(const SDL_Color& c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

} // namespace

// Rotates game-area points counter-clockwise about a pivot, then flips them into the
// viewport's top-left pixel space.
struct DrawListPainter::Placement {
    float viewportHeight;
    Vec2 pivot;
    float cosA = 1, sinA = 0;

    Placement(float height, const DrawItem& item) : viewportHeight(height), pivot(item.pivot) {
        if (turned(item)) {
            float rad = item.rotation * engine::mathf::kDegToRad;
            cosA = std::cos(rad);
            sinA = std::sin(rad);
        }
    }
    static bool turned(const DrawItem& item) { return item.rotation != 0 && std::isfinite(item.rotation); }
    SDL_FPoint operator()(Vec2 p) const {
        Vec2 d = p - pivot;
        Vec2 r{pivot.x + d.x * cosA - d.y * sinA, pivot.y + d.x * sinA + d.y * cosA};
        return SDL_FPoint{r.x, viewportHeight - r.y};
    }
};

// One textured piece: a destination rectangle in game pixels and the texture coordinates
// (0..1, v from the top) shown at its left, right, top and bottom edges.
struct DrawListPainter::Piece {
    Rect dest;
    float u0, u1, vTop, vBottom;
};

DrawListPainter::DrawListPainter(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer), sprites_(renderer), texts_(renderer, std::move(fonts)) {
    // The software renderer interpolates texture coordinates from the clip's corner, so a
    // texture sampled on a texel's edge can come out one texel off when clipped: painting
    // pieces would not give the picture a whole paint gives. Renderers on a GPU clip pixel by
    // pixel, after rasterising, and do not have that fault.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0)
        targetFailed_ = true;
}

DrawListPainter::~DrawListPainter() {
    if (target_) SDL_DestroyTexture(target_);
}

void DrawListPainter::begin(const Letterbox& box, engine::SpriteRegistry& sprites) {
    box_ = box;
    registry_ = &sprites;
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
}

void DrawListPainter::paint(const engine::DrawList& list, const Letterbox& box,
                            engine::SpriteRegistry& sprites) {
    begin(box, sprites);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (box.width <= 0 || box.height <= 0) return;
    paintSideBars(list, box);

    SDL_Rect area{box.x, box.y, box.width, box.height};
    SDL_RenderSetViewport(renderer_, &area);
    paintRegion(list, {0, 0, box.width, box.height}, true);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
}

bool DrawListPainter::ensureTarget(int width, int height) {
    if (target_ && targetW_ == width && targetH_ == height) return true;
    if (targetFailed_) return false;
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    if (SDL_RenderTargetSupported(renderer_))
        target_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target_) {
        targetFailed_ = true; // painted whole from now on
        return false;
    }
    // Copied one texel to one pixel, so neither blending nor smoothing may touch it.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
    targetW_ = width, targetH_ = height;
    return true;
}

void DrawListPainter::paintKept(const engine::DrawList& before, const engine::DrawList& list, bool whole,
                                const Letterbox& box, engine::SpriteRegistry& sprites) {
    if (box.width <= 0 || box.height <= 0) {
        paint(list, box, sprites);
        return;
    }
    const bool fresh = !target_ || targetW_ != box.width || targetH_ != box.height;
    if (!ensureTarget(box.width, box.height)) {
        paint(list, box, sprites);
        pixels_ += static_cast<long long>(box.width) * box.height;
        for (const DrawItem& item : list.items)
            pixels_ += PixelRect::intersect(bounds(item), {0, 0, box.width, box.height}).area();
        ++wholeFrames_;
        return;
    }
    // Painted on the texture as on a game area at the origin.
    Letterbox inTexture = box;
    inTexture.x = inTexture.y = 0;
    begin(inTexture, sprites);
    SDL_SetRenderTarget(renderer_, target_);
    SDL_Rect inside{0, 0, box.width, box.height};
    SDL_RenderSetViewport(renderer_, &inside);
    const PixelRect all{0, 0, box.width, box.height};
    std::vector<PixelRect> rects;
    if (!whole && !fresh) {
        const engine::DrawListChanges changes = engine::diffDrawLists(before, list);
        if (changes.found) {
            engine::ChangedArea area(box.width, box.height);
            for (size_t i : changes.removed)
                area.add(bounds(before.items[i]));
            for (size_t i : changes.added)
                area.add(bounds(list.items[i]));
            rects = area.rects();
            long long changed = 0;
            for (const PixelRect& r : rects)
                changed += r.area();
            // Most of the screen: one whole paint costs less than many pieces.
            whole = changed * 4 > all.area() * 3;
        } else {
            whole = true;
        }
    }
    if (whole || fresh) {
        paintRegion(list, all, true);
        ++wholeFrames_;
    } else {
        itemBounds_.clear();
        for (const DrawItem& item : list.items)
            itemBounds_.push_back(bounds(item));
        for (const PixelRect& r : rects)
            paintRegion(list, r, false);
        ++partFrames_;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);

    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    paintSideBars(list, box);
    SDL_Rect dest{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(renderer_, target_, nullptr, &dest);
    pixels_ += all.area();
}

void DrawListPainter::paintRegion(const engine::DrawList& list, const PixelRect& region, bool whole) {
    region_ = region;
    // Clip rectangles are relative to the viewport but not confined to it on every
    // renderer, so even unclipped items are clipped to the game area.
    SDL_Rect rect{region.x, region.y, region.width, region.height};
    SDL_RenderSetClipRect(renderer_, &rect);
    clipX_ = region.x, clipY_ = region.y, clipW_ = region.width, clipH_ = region.height;

    SDL_Color clear = sdlColor(list.clearColor);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(renderer_, &rect);
    pixels_ += region.area();

    for (size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        if (!finiteRect(item.dest)) continue;
        const PixelRect b = whole ? bounds(item) : itemBounds_[i];
        const PixelRect painted = PixelRect::intersect(b, region);
        if (!whole && painted.empty()) continue;
        setClip(item);
        if (clipW_ == 0 || clipH_ == 0) continue;
        pixels_ += painted.area();
        drawItem(item);
    }
    flush();
}

void DrawListPainter::drawItem(const DrawItem& item) {
    switch (item.kind) {
    case DrawItem::SpriteQuad:
        drawSprite(item);
        break;
    case DrawItem::SolidRect:
        drawSolidRect(item);
        break;
    case DrawItem::Label:
        drawLabel(item);
        break;
    case DrawItem::Lines:
        drawLines(item);
        break;
    case DrawItem::Circle:
        drawCircle(item);
        break;
    }
}

PixelRect DrawListPainter::bounds(const DrawItem& item) {
    constexpr int kMargin = 2; // smoothed edges and rounding reach a pixel or so beyond
    const int h = box_.height;
    // The axis-aligned box of a rectangle turned about the item's pivot.
    auto turnedBox = [&](const Rect& r) {
        if (!Placement::turned(item)) return r;
        const Placement place(0, item); // y not flipped: stays in game space
        Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
        for (Vec2 p : {r.min(), r.max(), Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y}}) {
            SDL_FPoint q = place(p);
            const Vec2 v{q.x, -q.y};
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
        }
        return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    };
    PixelRect b;
    switch (item.kind) {
    case DrawItem::SpriteQuad:
    case DrawItem::SolidRect:
    case DrawItem::Circle:
        b = pixelBounds(turnedBox(item.dest), h, kMargin);
        break;
    case DrawItem::Label: {
        Rect at;
        if (!labelText(item, at)) return {};
        b = pixelBounds(turnedBox(at), h, kMargin);
        break;
    }
    case DrawItem::Lines: {
        if (item.points.empty()) return {};
        const float width = std::isfinite(item.lineWidth) ? std::clamp(item.lineWidth, 1.f, 255.f) : 1.f;
        Vec2 lo = item.points[0], hi = item.points[0];
        for (Vec2 p : item.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        const float grow = width / 2 + 1;
        b = pixelBounds(Rect{lo.x - grow, lo.y - grow, hi.x - lo.x + 2 * grow, hi.y - lo.y + 2 * grow}, h,
                        kMargin);
        break;
    }
    }
    if (item.clipped) {
        const Rect c = finiteRect(item.clip) ? item.clip : Rect{};
        b = PixelRect::intersect(b, pixelBounds(c, h, 1));
    }
    return b;
}

// The bars of a window wider or taller than the game area show the scene's backdrop rather
// than black: the first sprite that covers the whole game area (its background picture),
// enlarged about the window's centre until it covers the window, under a veil that keeps the
// play area apart; without such a sprite, the clear colour.
void DrawListPainter::paintSideBars(const engine::DrawList& list, const Letterbox& box) {
    if (box.width >= box.outputWidth && box.height >= box.outputHeight) return;
    SDL_Color clear = sdlColor(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    const float w = float(box.width), h = float(box.height);
    const DrawItem* backdrop = nullptr;
    for (const DrawItem& item : list.items)
        if (item.kind == DrawItem::SpriteQuad && !item.clipped && !Placement::turned(item) &&
            item.color.a >= 1 && finiteRect(item.dest) && item.dest.x <= 0.5f && item.dest.y <= 0.5f &&
            item.dest.x + item.dest.width >= w - 0.5f && item.dest.y + item.dest.height >= h - 0.5f) {
            backdrop = &item;
            break;
        }
    if (backdrop) {
        // Painted as if the whole window were the game area.
        Letterbox whole = box;
        whole.x = whole.y = 0;
        whole.width = box.outputWidth;
        whole.height = box.outputHeight;
        box_ = whole;
        clipX_ = 0, clipY_ = 0, clipW_ = whole.width, clipH_ = whole.height;
        const float scale = std::max(float(box.outputWidth) / w, float(box.outputHeight) / h);
        auto toWindow = [&](Vec2 p) {
            return Vec2{float(box.outputWidth) / 2 + (p.x - w / 2) * scale,
                        float(box.outputHeight) / 2 + (p.y - h / 2) * scale};
        };
        DrawItem enlarged = *backdrop;
        Vec2 at = toWindow(backdrop->dest.min());
        enlarged.dest = Rect{at.x, at.y, backdrop->dest.width * scale, backdrop->dest.height * scale};
        enlarged.pivot = toWindow(backdrop->pivot);
        drawSprite(enlarged);
        flush();
        box_ = box;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 110);
    const SDL_Rect bars[] = {{0, 0, box.x, box.outputHeight},
                             {box.x + box.width, 0, box.outputWidth - box.x - box.width, box.outputHeight},
                             {box.x, 0, box.width, box.y},
                             {box.x, box.y + box.height, box.width, box.outputHeight - box.y - box.height}};
    for (const SDL_Rect& r : bars)
        if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}

namespace {
// Whether painting the item puts pixels of its sprite on the picture (drawSprite skips the rest).
bool drawsSprite(const DrawItem& item) {
    return item.kind == DrawItem::SpriteQuad && item.color.a > 0;
}
} // namespace

bool DrawListPainter::texturesUpToDate(const engine::DrawList& shown, const engine::DrawList& list,
                                       const engine::SpriteRegistry& sprites) const {
    for (const DrawItem& item : list.items) {
        if (!drawsSprite(item) || sprites_.upToDate(item.sprite, sprites.get(item.sprite))) continue;
        const bool shownBefore =
            std::any_of(shown.items.begin(), shown.items.end(),
                        [&](const DrawItem& old) { return drawsSprite(old) && old.sprite == item.sprite; });
        if (sprites_.made(item.sprite) || shownBefore) return false;
    }
    return true;
}

void DrawListPainter::setClip(const DrawItem& item) {
    int x = 0, y = 0, w = box_.width, h = box_.height;
    if (item.clipped) {
        Rect c = finiteRect(item.clip) ? item.clip : Rect{};
        Rect inside = Rect::intersect(c, Rect{0, 0, float(box_.width), float(box_.height)});
        int x0 = int(std::floor(inside.x)), x1 = int(std::ceil(inside.x + inside.width));
        int top = int(std::floor(float(box_.height) - (inside.y + inside.height)));
        int bottom = int(std::ceil(float(box_.height) - inside.y));
        x = x0, y = top, w = std::max(0, x1 - x0), h = std::max(0, bottom - top);
        if (inside.width <= 0 || inside.height <= 0) w = h = 0;
    }
    const PixelRect confined = PixelRect::intersect({x, y, w, h}, region_);
    x = confined.x, y = confined.y, w = confined.width, h = confined.height;
    if (x == clipX_ && y == clipY_ && w == clipW_ && h == clipH_) return;
    flush(); // the batch so far belongs to the old clip
    clipX_ = x, clipY_ = y, clipW_ = w, clipH_ = h;
    if (w == 0 || h == 0) return; // nothing is drawn; leave the renderer as it is
    SDL_Rect rect{x, y, w, h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void DrawListPainter::queueQuad(SDL_Texture* texture, const Piece& p, const Placement& place,
                                const SDL_Color& color) {
    if (p.dest.width <= 0 || p.dest.height <= 0) return;
    if (texture != batchTexture_) {
        flush();
        batchTexture_ = texture;
    }
    int base = int(vertices_.size());
    Vec2 bl = p.dest.min(), tr = p.dest.max();
    vertices_.push_back({place({bl.x, tr.y}), color, {p.u0, p.vTop}});
    vertices_.push_back({place({tr.x, tr.y}), color, {p.u1, p.vTop}});
    vertices_.push_back({place({tr.x, bl.y}), color, {p.u1, p.vBottom}});
    vertices_.push_back({place({bl.x, bl.y}), color, {p.u0, p.vBottom}});
    for (int i : {0, 1, 2, 0, 2, 3})
        indices_.push_back(base + i);
}

void DrawListPainter::flush() {
    if (indices_.empty()) return;
    // Untextured geometry blends with the renderer's draw mode.
    if (!batchTexture_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

void DrawListPainter::copyWhole(SDL_Texture* texture, const Rect& d, const SDL_Color& color) {
    if (d.width <= 0 || d.height <= 0) return;
    flush();
    // The same rectangle a quad of these corners covers, so both paths give the same pixels.
    SDL_FRect dest{d.x, float(box_.height) - (d.y + d.height), d.width, d.height};
    const bool tinted = !whiteColor(color);
    if (tinted) {
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
    }
    SDL_RenderCopyF(renderer_, texture, nullptr, &dest);
    // Quads take their tint from their vertices; a texture's own tint would multiply it.
    if (tinted) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
}

void DrawListPainter::drawSprite(const DrawItem& item) {
    if (!(item.color.a > 0)) return; // also skips NaN
    SDL_Texture* texture = sprites_.get(*registry_, item.sprite);
    const engine::SpriteData* data = registry_->get(item.sprite);
    if (!texture || !data) {
        // An image with no sprite at all is a plain rectangle of its colour; a sprite whose
        // pixels are unknown draws nothing.
        if (!item.sprite.valid()) drawSolidRect(item);
        return;
    }
    const Rect& d = item.dest;
    float fill = std::isfinite(item.fill) ? std::clamp(item.fill, 0.f, 1.f) : 1.f;
    if (d.width <= 0 || d.height <= 0 || fill <= 0) return;
    float tw = float(data->width), th = float(data->height);

    // Columns and rows as (destination offset, texture coordinate) stops, in unflipped
    // local space: x from the left, y from the bottom.
    std::array<std::pair<float, float>, 4> cols{}, rows{};
    size_t ncols = 0, nrows = 0;
    cols[ncols++] = {0.f, 0.f};
    rows[nrows++] = {0.f, 1.f};
    float bl = std::max(0.f, data->borderLeft), br = std::max(0.f, data->borderRight);
    float bb = std::max(0.f, data->borderBottom), bt = std::max(0.f, data->borderTop);
    if (item.sliced && (bl + br + bb + bt) > 0 && bl + br <= tw && bb + bt <= th) {
        // Borders keep their pixel size unless the rectangle is too small for both.
        float sx = bl + br > d.width ? d.width / (bl + br) : 1.f;
        float sy = bb + bt > d.height ? d.height / (bb + bt) : 1.f;
        cols[ncols++] = {bl * sx, bl / tw};
        cols[ncols++] = {d.width - br * sx, 1.f - br / tw};
        rows[nrows++] = {bb * sy, 1.f - bb / th};
        rows[nrows++] = {d.height - bt * sy, bt / th};
    }
    cols[ncols++] = {d.width, 1.f};
    rows[nrows++] = {d.height, 0.f};

    const SDL_Color color = sdlColor(item.color);
    const bool turned = Placement::turned(item);
    // The common plain sprite. Flipped ones stay quads: the software renderer flips a copy
    // on another path that blends its edges differently.
    if (ncols == 2 && nrows == 2 && fill >= 1 && !turned && !item.flipX && !item.flipY) {
        copyWhole(texture, d, color);
        return;
    }

    const Placement place(float(box_.height), item);
    float limit = d.width * fill; // on screen, measured from the left edge
    const bool pixelAligned = (ncols > 2 || nrows > 2) && item.rotation == 0; // nine-slice
    for (size_t c = 0; c + 1 < ncols; ++c) {
        for (size_t r = 0; r + 1 < nrows; ++r) {
            float x0 = cols[c].first, x1 = cols[c + 1].first;
            float u0 = cols[c].second, u1 = cols[c + 1].second;
            float y0 = rows[r].first, y1 = rows[r + 1].first;
            float vBottom = rows[r].second, vTop = rows[r + 1].second;
            if (item.flipX) {
                std::swap(u0, u1);
                float nx0 = d.width - x1, nx1 = d.width - x0;
                x0 = nx0, x1 = nx1;
            }
            if (item.flipY) {
                std::swap(vBottom, vTop);
                float ny0 = d.height - y1, ny1 = d.height - y0;
                y0 = ny0, y1 = ny1;
            }
            if (x0 >= limit || x1 <= x0 || y1 <= y0) continue;
            if (x1 > limit) {
                u1 = u0 + (u1 - u0) * (limit - x0) / (x1 - x0);
                x1 = limit;
            }
            float ax0 = d.x + x0, ax1 = d.x + x1, ay0 = d.y + y0, ay1 = d.y + y1;
            if (pixelAligned) {
                // Neighbouring pieces share whole-pixel edges, so no seam opens between them.
                ax0 = std::round(ax0), ax1 = std::round(ax1), ay0 = std::round(ay0), ay1 = std::round(ay1);
                if (ax1 <= ax0 || ay1 <= ay0) continue;
            }
            queueQuad(texture, Piece{Rect{ax0, ay0, ax1 - ax0, ay1 - ay0}, u0, u1, vTop, vBottom}, place,
                      color);
        }
    }
}

void DrawListPainter::drawSolidRect(const DrawItem& item) {
    const Rect& d = item.dest;
    if (d.width <= 0 || d.height <= 0) return;
    SDL_Color c = sdlColor(item.color);
    if (c.a == 0) return;
    if (!Placement::turned(item)) {
        flush();
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_FRect r{d.x, float(box_.height) - (d.y + d.height), d.width, d.height};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    queueQuad(nullptr, Piece{d, 0, 1, 0, 1}, Placement(float(box_.height), item), c);
}

const TextTextures::Text* DrawListPainter::labelText(const DrawItem& item, Rect& at) {
    if (item.text.empty() || !std::isfinite(item.fontSize)) return nullptr;
    int size = int(std::lround(std::clamp(item.fontSize, 0.f, 1024.f)));
    SDL_Color c = sdlColor(item.color);
    if (size <= 0 || c.a == 0) return nullptr;
    // Getting a text may drop another from the cache, which a batch must not still hold.
    flush();
    const TextTextures::Text* text = texts_.get(item.text, size, item.bold, c.r, c.g, c.b, item.align);
    if (!text) return nullptr;
    const Rect& d = item.dest;
    float w = float(text->width), h = float(text->height);
    float x = d.x;
    if (item.align == engine::TextAlign::Center)
        x = d.x + (d.width - w) / 2;
    else if (item.align == engine::TextAlign::Right)
        x = d.x + d.width - w;
    float y = d.y + (d.height - h) / 2;
    // Whole pixels keep glyph edges crisp.
    at = Rect{std::round(x), std::round(y), w, h};
    return text;
}

void DrawListPainter::drawLabel(const DrawItem& item) {
    Rect at;
    const TextTextures::Text* text = labelText(item, at);
    if (!text) return;
    SDL_Color tint{255, 255, 255, sdlColor(item.color).a};
    if (!Placement::turned(item)) {
        copyWhole(text->texture, at, tint);
        return;
    }
    queueQuad(text->texture, Piece{at, 0, 1, 0, 1}, Placement(float(box_.height), item), tint);
}

void DrawListPainter::drawLines(const DrawItem& item) {
    if (item.points.size() < 2) return;
    SDL_Color c = sdlColor(item.color);
    if (c.a == 0) return;
    flush();
    float width = std::isfinite(item.lineWidth) ? std::clamp(item.lineWidth, 1.f, 255.f) : 1.f;
    auto px = [&](Vec2 p) { return SDL_FPoint{p.x, float(box_.height) - p.y}; };
    for (size_t i = 0; i + 1 < item.points.size(); ++i) {
        SDL_FPoint a = px(item.points[i]), b = px(item.points[i + 1]);
        thickLineRGBA(renderer_, coord(a.x), coord(a.y), coord(b.x), coord(b.y), Uint8(std::lround(width)),
                      c.r, c.g, c.b, c.a);
        // Round joints hide the notches between thick segments.
        if (width > 2 && i + 2 < item.points.size())
            filledCircleRGBA(renderer_, coord(b.x), coord(b.y), coord(width / 2), c.r, c.g, c.b, c.a);
    }
}

void DrawListPainter::drawCircle(const DrawItem& item) {
    const Rect& d = item.dest;
    float radius = std::min(d.width, d.height) / 2;
    SDL_Color c = sdlColor(item.color);
    if (radius <= 0 || c.a == 0) return;
    flush();
    Vec2 center = d.center();
    Sint16 cx = coord(center.x), cy = coord(float(box_.height) - center.y), rad = coord(radius);
    filledCircleRGBA(renderer_, cx, cy, rad, c.r, c.g, c.b, c.a);
    aacircleRGBA(renderer_, cx, cy, rad, c.r, c.g, c.b, c.a);
}

} // namespace platform
