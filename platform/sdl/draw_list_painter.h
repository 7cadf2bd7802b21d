// Paints an engine draw list on an SDL renderer: the letterbox bars with the scene's backdrop
// (paintSideBars), the game area in the clear colour, then every item in order, in game-area
// pixels (origin bottom left, y up). A plain sprite (the whole texture, neither turned nor
// flipped) and a label are one texture copy each; other textured items become quads, and
// neighbouring quads of one texture under one clip go to the renderer as one geometry batch.
// Buffers are kept between frames, so painting allocates nothing.
//
// In a window the painter keeps its last picture in a texture the size of the game area (where
// the renderer can paint into textures, and is not the software one) and paints a new list only
// where it differs from the last one (engine/render/changed_area.h): each changed rectangle is
// filled with the clear colour and every item crossing it painted again, in order, clipped to
// it, which gives the pixels a whole paint gives. The texture is then copied to the screen.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/changed_area.h"
#include "engine/render/draw_list.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sprite_textures.h"
#include "platform/sdl/text_textures.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;

namespace platform {

class DrawListPainter {
public:
    explicit DrawListPainter(SDL_Renderer* renderer, FontFiles fonts = {});
    ~DrawListPainter();

    // `sprites` is the registry the list's sprite handles come from (its engine's).
    void paint(const engine::DrawList& list, const Letterbox& box, engine::SpriteRegistry& sprites);

    // Paints `list` on the screen from the kept picture, which shows `before`: only what
    // changed is painted again, unless `whole` (the kept picture may be wrong: the window was
    // exposed or resized, a texture changed) or it has none yet. Paints the whole list
    // straight to the screen where the renderer cannot paint into textures.
    void paintKept(const engine::DrawList& before, const engine::DrawList& list, bool whole,
                   const Letterbox& box, engine::SpriteRegistry& sprites);
    // Pixels filled so far (each item's bounds within what was painted, the clear colour and
    // the copy to the screen), and frames painted: a measure of the rasteriser's work.
    long long pixelsPainted() const { return pixels_; }
    // Frames paintKept() painted whole, and in part.
    long long wholeFrames() const { return wholeFrames_; }
    long long partFrames() const { return partFrames_; }

    SpriteTextures& spriteTextures() { return sprites_; }
    TextTextures& textTextures() { return texts_; }

    // Whether painting `list` over the kept picture of `shown` would give the picture a whole
    // paint gives: every sprite `list` draws has the pixels its texture was made from (the
    // caller compares the lists themselves). A sprite that has no texture yet and that `shown`
    // does not draw is no reason for a whole paint: every item drawing it is new, so it lies
    // where the lists differ and is painted there (a sprite's first show paints only its place).
    bool texturesUpToDate(const engine::DrawList& shown, const engine::DrawList& list,
                          const engine::SpriteRegistry& sprites) const;

private:
    struct Piece;
    struct Placement;
    void begin(const Letterbox& box, engine::SpriteRegistry& sprites);
    // Paints the items crossing `region` (all of them when it is the whole area) with the
    // clear colour under them, clipped to it.
    void paintRegion(const engine::DrawList& list, const engine::PixelRect& region, bool whole);
    void drawItem(const engine::DrawItem& item);
    // An item's pixels on the game area (top-left origin), with a margin for smoothed edges.
    engine::PixelRect bounds(const engine::DrawItem& item);
    bool ensureTarget(int width, int height);
    void setClip(const engine::DrawItem& item);
    void queueQuad(SDL_Texture* texture, const Piece& piece, const Placement& place, const SDL_Color& color);
    void copyWhole(SDL_Texture* texture, const engine::Rect& dest, const SDL_Color& color);
    void flush();
    void paintSideBars(const engine::DrawList& list, const Letterbox& box);
    void drawSprite(const engine::DrawItem& item);
    void drawSolidRect(const engine::DrawItem& item);
    // A label's text and where it goes (game pixels); null when it shows nothing.
    const TextTextures::Text* labelText(const engine::DrawItem& item, engine::Rect& at);
    void drawLabel(const engine::DrawItem& item);
    void drawLines(const engine::DrawItem& item);
    void drawCircle(const engine::DrawItem& item);

    SDL_Renderer* renderer_;
    engine::SpriteRegistry* registry_ = nullptr; // during paint()
    SpriteTextures sprites_;
    TextTextures texts_;
    Letterbox box_;
    // The clip rectangle in force, in viewport pixels (top-left origin), to skip redundant
    // renderer state changes.
    int clipX_ = 0, clipY_ = 0, clipW_ = -1, clipH_ = -1;
    // What is being painted again, in viewport pixels: every clip is confined to it.
    engine::PixelRect region_;
    // The kept picture; null until made, or where the renderer cannot paint into textures.
    SDL_Texture* target_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    bool targetFailed_ = false;
    std::vector<engine::PixelRect> itemBounds_;
    long long pixels_ = 0, wholeFrames_ = 0, partFrames_ = 0;
    // The geometry batch being gathered: quads of one texture (or none) under one clip.
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace platform
