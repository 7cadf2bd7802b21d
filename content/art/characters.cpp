#include "content/art/recipes.h"
namespace content::art {
void addCharacterRecipes(std::vector<SpriteRecipe>&) {}
}
