/*
 * Keeps the object across scene loads from the moment it is created.
 */
#include "framework/internal/global_object.h"

#include "engine/core/game_object.h"

namespace Tesk::Internal {

void GlobalObject::onCreated() {
    gameObject().keepAcrossScenes();
}

} // namespace Tesk::Internal
