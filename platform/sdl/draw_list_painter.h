// Paints an engine draw list on an SDL renderer: the letterbox bars with the scene's backdrop
// (paintSideBars), the game area in
// the clear colour, then every item in order, in game-area pixels (origin bottom left, y up).
// A plain sprite (the whole texture, neither turned nor flipped) and a label are one texture
// copy each; other textured items become quads, and neighbouring quads of one texture under
// one clip go to the renderer as one geometry batch. Buffers are kept between frames, so
// painting allocates nothing.
#pragma once

#include <memory>
#include <vector>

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

    SpriteTextures& spriteTextures() { return sprites_; }
    TextTextures& textTextures() { return texts_; }

    // Whether painting `list` again would give the picture it gave last time: the same
    // sprites' pixels and the same textures (the caller compares the lists themselves).
    bool texturesUpToDate(const engine::DrawList& list, const engine::SpriteRegistry& sprites) const;

private:
    struct Piece;
    struct Placement;
    void setClip(const engine::DrawItem& item);
    void queueQuad(SDL_Texture* texture, const Piece& piece, const Placement& place, const SDL_Color& color);
    void copyWhole(SDL_Texture* texture, const engine::Rect& dest, const SDL_Color& color);
    void flush();
    void paintSideBars(const engine::DrawList& list, const Letterbox& box);
    void drawSprite(const engine::DrawItem& item);
    void drawSolidRect(const engine::DrawItem& item);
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
    // The geometry batch being gathered: quads of one texture (or none) under one clip.
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace platform
