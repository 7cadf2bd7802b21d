/*
 * Enters the enemy layer, number 8, in the engine's physics layer table.
 */
#include "app/game_names.h"

#include "engine/physics/layers.h"

namespace app {

void nameGameLayers() {
    engine::PhysicsLayers::define(kEnemyLayer, kEnemyLayerName);
}

} // namespace app
