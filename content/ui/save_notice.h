// The small notice that progress is not being saved: shown at the top of every screen from
// the first commit that fails until one succeeds again. It lives for the whole run, on a
// canvas of its own above every scene's.
#pragma once

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/signal.h"

namespace content {

// Shows `_notice` while the last commit of the saves failed.
class SaveFailureNotice : public engine::Component {
public:
    engine::Handle<engine::GameObject> _notice;

    std::string typeName() const override { return "SaveFailureNotice"; }

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    engine::Connection commits_;
};

// Builds the notice's canvas (kept across scenes, hidden until a save fails).
engine::GameObject* addSaveFailureNotice(engine::Engine& engine);

} // namespace content
