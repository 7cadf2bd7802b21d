// Paints an engine draw list on an SDL renderer: the letterbox bars black, the game area in
// the clear colour, then every item in order, in game-area pixels (origin bottom left, y up).
#pragma once

#include <memory>

#include "engine/render/draw_list.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sprite_textures.h"
#include "platform/sdl/text_textures.h"

struct SDL_Renderer;

namespace platform {

class DrawListPainter {
public:
    explicit DrawListPainter(SDL_Renderer* renderer, FontFiles fonts = {});
    ~DrawListPainter();

    // `sprites` is the registry the list's sprite handles come from (its engine's).
    void paint(const engine::DrawList& list, const Letterbox& box, engine::SpriteRegistry& sprites);

    SpriteTextures& spriteTextures() { return sprites_; }
    TextTextures& textTextures() { return texts_; }

private:
    struct Quad;
    void setClip(const engine::DrawItem& item);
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
};

} // namespace platform
