// Decides when the save store is committed: every `_autosaveTimeInterval` seconds of real
// time, and when the application loses focus, goes to the background or quits. Nothing is
// committed before the boot has requested the main menu (Startup::loaded()), so the store is
// never written while it may still be uninitialised. A frame longer than the interval gives
// one commit; the overshoot is dropped. Commits are stored in the background; each frame
// reports the ones that finished, and quitting or disabling the autosave waits until the last
// one is on the disk.
#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace Tesk {

class Autosave : public engine::Component {
public:
    float _autosaveTimeInterval = 1.f;
    // Seconds of real time left until the next periodic commit.
    float _timeToAutosave = 0.f;

    std::string typeName() const override { return "Autosave"; }

protected:
    void onStarted() override;
    void update() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    void CommitIfLoaded();

    engine::Connection focus_, pause_, quit_;
};

} // namespace Tesk
