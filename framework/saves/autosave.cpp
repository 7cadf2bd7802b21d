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
    auto self = handle<Autosave>();
    auto commit = [self] {
        if (Autosave* a = self.get()) a->CommitIfLoaded();
    };
    focus_ = app.focusChanged.add([commit](bool focused) {
        if (!focused) commit();
    });
    pause_ = app.pauseChanged.add([commit](bool paused) {
        if (paused) commit();
    });
    // Quitting: what was committed must be on the disk before the process ends.
    quit_ = app.quitting.add([self] {
        if (Autosave* a = self.get()) a->CommitIfLoaded();
        Saves::Flush();
    });
}

void Autosave::onDisabled() {
    auto& app = engine::Application::of(engine());
    app.focusChanged.remove(focus_);
    app.pauseChanged.remove(pause_);
    app.quitting.remove(quit_);
    focus_ = pause_ = quit_ = 0;
    // The scene or the run ends: nothing committed may still be on its way to the disk.
    Saves::Flush();
}

void Autosave::CommitIfLoaded() {
    if (Startup::loaded()) Saves::Commit();
}

} // namespace Tesk
