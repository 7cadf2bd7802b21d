// Base of a component that subscribes to notifications while enabled.
#pragma once

#include "engine/core/component.h"

namespace Tesk {

class EventHandler : public engine::Component {
public:
    std::string typeName() const override { return "EventHandler"; }

protected:
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
    void onEnabled() override { Subscribe(); }
    void onDisabled() override { Unsubscribe(); }
};

} // namespace Tesk
