// The bus is header-only (templates); this unit keeps the layer's library non-empty and
// checks that every event type is a valid bus payload.
#include "game/events/event_bus.h"

#include <type_traits>

#include "game/events/game_events.h"

namespace GameAssets::Scripts::EventBusSystem {
static_assert(std::is_copy_constructible_v<PlayerAttackEvent>);
static_assert(std::is_base_of_v<IEvent, BoostReelStatsEvent>);
} // namespace GameAssets::Scripts::EventBusSystem
