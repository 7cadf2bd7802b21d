#include "framework/saves/autosave.h"

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "framework/saves/saves.h"
#include "framework/startup/startup.h"

namespace Tesk {

void Autosave::onStarted() {
    _timeToAutosave = _autosaveTimeInterval;
}

void Autosave::update() {
    if (!Startup::loaded()) return;
    Saves::DeliverCommits();
    _timeToAutosave -= engine().time().unscaledDeltaTime;
    if (_timeToAutosave < 0) {
        _timeToAutosave = _autosaveTimeInterval;
        Saves::Commit();
    }
}

void Autosave::onEnabled() {
    auto& app = engine::Application::of(engine());
    focus_ = app.focusChanged.connect([this](bool focused) {
        if (!focused) CommitIfLoaded();
    });
    pause_ = app.pauseChanged.connect([this](bool paused) {
        if (paused) CommitIfLoaded();
    });
    // Quitting: what was committed must be on the disk before the process ends.
    quit_ = app.quitting.connect([this] {
        CommitIfLoaded();
        Saves::Flush();
    });
}

void Autosave::onDisabled() {
    focus_.disconnect();
    pause_.disconnect();
    quit_.disconnect();
    // The scene or the run ends: nothing committed may still be on its way to the disk.
    Saves::Flush();
}

void Autosave::CommitIfLoaded() {
    if (Startup::loaded()) Saves::Commit();
}

} // namespace Tesk
