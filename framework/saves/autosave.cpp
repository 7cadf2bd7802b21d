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
    quit_ = app.quitting.connect([this] { CommitIfLoaded(); });
}

void Autosave::onDisabled() {
    focus_.disconnect();
    pause_.disconnect();
    quit_.disconnect();
}

void Autosave::CommitIfLoaded() {
    if (Startup::loaded()) Saves::Commit();
}

} // namespace Tesk
