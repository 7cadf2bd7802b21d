#include "content/art/recipes.h"
namespace content::art {
void addLocationRecipes(std::vector<SpriteRecipe>&) {}
}
