#include "content/art/recipes.h"
namespace content::art {
void addEffectRecipes(std::vector<SpriteRecipe>&) {}
}
