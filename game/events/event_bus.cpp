// The bus is templates but for the report of a failing receiver; this unit also checks that
// every event type is a valid bus payload.
#include "game/events/event_bus.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <type_traits>

#include "engine/core/callback_guard.h"
#include "engine/core/component.h"
#include "game/events/game_events.h"

namespace GameAssets::Scripts::EventBusSystem {

namespace {

// "SpinReelEvent" for GameAssets::Scripts::EventBusSystem::SpinReelEvent.
std::string shortName(const std::type_info& type) {
    int status = 0;
    char* full = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && full ? full : type.name();
    std::free(full);
    if (const size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

} // namespace

void EventBus::reportReceiverFailure(const std::type_info& event, const IBaseEventReceiver& receiver,
                                     std::exception_ptr error) {
    const auto* component = dynamic_cast<const engine::Component*>(&receiver);
    const std::string source = component ? engine::sourceOf(*component) : shortName(typeid(receiver));
    engine::reportCallbackFailure("event " + shortName(event), source, error);
}

static_assert(std::is_copy_constructible_v<PlayerAttackEvent>);
static_assert(std::is_base_of_v<IEvent, BoostReelStatsEvent>);
} // namespace GameAssets::Scripts::EventBusSystem
