// Base of everything the boot sequence waits for: a component that is asked to initialise
// and reports, once, when it is ready (at once or frames later).
#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace Tesk {

class Initializable : public engine::Component {
public:
    bool initialized() const { return initialized_; }
    engine::Signal<> onInitialized;

    // Starts initialisation; it ends with exactly one InitCompleted().
    virtual void Initialize() = 0;

protected:
    // Runs when initialisation completes, before onInitialized listeners.
    virtual void OnInitialized() {}
    void InitCompleted();

private:
    bool initialized_ = false;
};

} // namespace Tesk
