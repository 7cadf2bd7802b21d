// Completes once every listed initialisable has (whether its object is active or not), so
// token values set by those can be relied on by whatever waits for this.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/routines/routine.h"
#include "framework/initializable.h"

namespace Tesk {

class TokenMediator : public Initializable {
public:
    std::vector<engine::Handle<Initializable>> _waitInitialization;

    void Initialize() override { startRoutine(Wait()); }
    std::string typeName() const override { return "TokenMediator"; }

private:
    engine::Routine Wait() {
        for (;;) {
            bool all = true;
            for (const auto& entry : _waitInitialization)
                if (const Initializable* e = entry.get(); e && !e->initialized()) all = false;
            co_await engine::nextFrame();
            if (all) break;
        }
        InitCompleted();
    }
};

} // namespace Tesk
