// Base of every scene component that receives events: it subscribes while enabled.
#pragma once

#include "engine/core/component.h"
#include "game/events/event_bus.h"

namespace GameAssets::Scripts::EventBusSystem {

class EventReceiverEntity : public engine::Component, public virtual IBaseEventReceiver {
public:
    bool receiverAlive() const override { return isAlive(); }

protected:
    // One Register call per event type handled / the matching Unregister calls.
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;

    void onEnabled() override { Subscribe(); }
    void onDisabled() override { Unsubscribe(); }
};

} // namespace GameAssets::Scripts::EventBusSystem
