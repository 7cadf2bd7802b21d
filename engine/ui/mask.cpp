/*
 * Asks for the object's RectTransform at creation, since clipping uses its rectangle.
 */
#include "engine/ui/mask.h"

#include "engine/core/game_object.h"

namespace engine {

void Mask::onCreated() {
    gameObject().rectTransform();
}

} // namespace engine
