// The running application as the game sees it: focus and pause notifications from the
// system, quitting, opening web pages and haptic pulses. The back end feeds the system's
// notifications between frames; they are delivered at the start of the next frame, in the
// order they came.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/haptics.h"
#include "engine/app/url_opener.h"
#include "engine/core/engine.h"
#include "engine/core/signal.h"

namespace engine {

class Application : public EngineModule {
public:
    Application();

    // The engine's application module, added on first use.
    static Application& of(Engine& engine);

    // Raised at frame begin when the state really changed.
    Signal<bool> focusChanged; // true: focus gained
    Signal<bool> pauseChanged; // true: the app went to the background
    // Raised once, when the driver loop ends the run.
    Signal<> quitting;

    bool hasFocus() const { return focused_; }
    bool isPaused() const { return paused_; }

    // --- fed by the back end between frames.
    void feedFocus(bool focused);
    void feedPause(bool paused);

    // Asks the driver loop to end after this frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Called by the driver as it leaves the loop; raises `quitting` the first time only.
    void notifyQuitting();

    // Opens http and https addresses through the opener; anything else is refused with a log
    // line. False when refused or when the opener failed.
    bool openUrl(const std::string& url);
    UrlOpener& urlOpener() { return *urlOpener_; }
    void setUrlOpener(std::shared_ptr<UrlOpener> opener);

    Haptics& haptics() { return *haptics_; }
    void setHaptics(std::shared_ptr<Haptics> haptics);

    void onFrameBegin(Engine&) override;

private:
    struct Notice {
        enum Kind { Focus, Pause } kind;
        bool value;
    };
    std::vector<Notice> queue_;
    bool focused_ = true;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
    std::shared_ptr<UrlOpener> urlOpener_;
    std::shared_ptr<Haptics> haptics_;
};

} // namespace engine
