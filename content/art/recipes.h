// How each sprite of the art kit is made: its registered size and the painter that draws it.
// Each group of sprites lives in its own file and appends its recipes here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/art/raster.h"

namespace content::art {

struct SpriteRecipe {
    std::string name;
    int width = 0, height = 0;
    Vec2 pivot{0.5f, 0.5f};
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    std::function<void(Canvas&)> paint;
};

// A centred sprite of this size painted by `paint`.
inline SpriteRecipe plainRecipe(std::string name, int w, int h, std::function<void(Canvas&)> paint) {
    SpriteRecipe r;
    r.name = std::move(name);
    r.width = w;
    r.height = h;
    r.paint = std::move(paint);
    return r;
}

void addIconRecipes(std::vector<SpriteRecipe>& out);
void addInterfaceRecipes(std::vector<SpriteRecipe>& out);
void addLocationRecipes(std::vector<SpriteRecipe>& out);
void addCharacterRecipes(std::vector<SpriteRecipe>& out);
void addEffectRecipes(std::vector<SpriteRecipe>& out);

// Draws an element's symbol (swirl, flame, bolt, drop) centred at c, about `size` pixels tall.
void paintElementSymbol(Canvas& cv, int element, Vec2 c, float size, float ink);

} // namespace content::art
