// The desktop front end of the engine: window (or an off-screen surface when headless),
// renderer, events, sound device, haptics and links, all on SDL. The app drives it once per
// frame:
//
//   SdlFrontEnd fe;  fe.init(options);  fe.attach(engine);
//   while (!fe.quitRequested()) {
//       fe.pumpEvents(engine);                 // input, resize, focus → engine modules
//       engine.frame(fe.measureFrameTime());
//       fe.present(engine, buildDrawList(…));  // paint, present, keep the frame rate
//   }
//   fe.screenshot("last.png");  fe.shutdown();
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/signal.h"
#include "engine/render/draw_list.h"
#include "platform/sdl/frame_image.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/haptics.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/pointer_router.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/text_textures.h"
#include "platform/sdl/url_opener.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace platform {

class DrawListPainter;

struct FrontEndOptions {
    int windowWidth = 540; // window size in window coordinates (pixels unless high-DPI)
    int windowHeight = 960;
    bool fullscreen = false;
    // No window: paint into an off-screen surface with the software renderer (also chosen
    // when SDL's video driver is "dummy"). No sound device is opened.
    bool headless = false;
    // Skip painting entirely (with headless: nothing is drawn, screenshots are empty).
    bool noRender = false;
    bool audio = true; // open the sound device (windowed runs only)
    bool vsync = true;
    std::string title = "Spellreel";
    FontFiles fonts;
};

class SdlFrontEnd {
public:
    SdlFrontEnd();
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // False (with an error logged) when no window or renderer can be made; a missing sound
    // device is not a failure.
    bool init(const FrontEndOptions& options);
    void shutdown();
    bool initialized() const { return initialized_; }

    // Plugs the back ends into the engine: the sound device into its AudioMixer, and in a
    // window the link opener and haptics into its Application; sets the Screen size.
    // Headless runs keep the engine's silent and recording defaults. pumpEvents attaches on
    // its first call if this was not called.
    void attach(engine::Engine& engine);

    // Before a frame: SDL events to the engine's Input and Screen modules (when present),
    // focus and minimise to its Application, quit requests.
    void pumpEvents(engine::Engine& engine);
    // After a frame: paints the list, presents it and, in a window, waits out the rest of
    // the frame when vsync does not pace it (the engine's target frame rate, or the
    // display's when it has none). A list equal to the last one, with no window event
    // that spoiled the picture and no sprite repainted, is neither painted nor presented.
    // Headless, the list is only kept: captureFrame() and screenshot() paint it when asked.
    // A temporary (or moved) list is kept, not copied; a list passed by reference is
    // copied only when it differs from the last.
    void present(engine::Engine& engine, engine::DrawList&& list);
    void present(engine::Engine& engine, const engine::DrawList& list);
    // Real seconds since the previous call (the first call gives one target frame).
    float measureFrameTime();

    // The last presented frame (painted from its draw list), or an empty image when nothing
    // was presented (or with noRender).
    FrameImage captureFrame();
    // Saves captureFrame() as a PNG; false (logged) when there is no frame or writing fails.
    bool screenshot(const std::string& path);
    // The same without a log line: false with the reason in `why`.
    bool screenshot(const std::string& path, std::string& why);

    // The window was closed, Ctrl+Q pressed or the game asked its Application to quit.
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    bool focused() const { return focused_; }
    bool minimized() const { return minimized_; }
    // Raised from pumpEvents when the window gains or loses focus and when it is minimised
    // or restored (also fed to the engine's Application as focus and pause).
    engine::Signal<bool> focusChanged;
    engine::Signal<bool> minimizedChanged;

    const Letterbox& letterbox() const { return letterbox_; }
    bool headless() const { return headless_; }
    bool vsync() const { return vsync_; }
    // Frames painted and presented, and frames left alone because nothing changed.
    std::uint64_t framesPainted() const { return framesPainted_; }
    std::uint64_t framesSkipped() const { return framesSkipped_; }
    // Pixels painted per painted frame, in screens (the game area's pixels): 1 would be one
    // fill of the whole area.
    double screensPerPaintedFrame() const;
    // Milliseconds the last present() slept to pace the frame.
    double lastWaitMs() const { return waitedMs_; }
    // The sound device; not open when silent.
    SdlAudio& audio() { return *audio_; }
    SdlHaptics& haptics() { return *haptics_; }
    DrawListPainter* painter() { return painter_.get(); }

private:
    void handleEvent(const SDL_Event& e, engine::Engine& engine);
    void updateLetterbox(engine::Engine* engine);
    void setFocused(bool on, engine::Engine& engine);
    void setMinimized(bool on, engine::Engine& engine);
    // Waits until the next frame is due (see FramePacer).
    void paceFrame(engine::Engine& engine);
    // Whether a list can be presented now (otherwise the frame is only paced).
    bool presentable(engine::Engine& engine);
    // Paints and presents lastList_ unless `same` as what the window shows.
    void presentKept(engine::Engine& engine, bool same);
    void waitUntil(std::uint64_t counter) const;

    FrontEndOptions options_;
    bool initialized_ = false;
    bool headless_ = false;
    bool vsync_ = false;
    bool quit_ = false;
    bool fullscreen_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0; // size to return to from full screen
    bool focused_ = true;
    bool minimized_ = false;
    std::uint32_t subsystems_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DrawListPainter> painter_;
    Letterbox letterbox_;
    PointerRouter pointer_;
    std::int64_t finger_ = -1; // the touch finger that drives the pointer
    bool haveFinger_ = false;
    engine::DrawList lastList_;
    // The list painted before lastList_: the kept picture showed it, so the painter paints
    // only where the two differ.
    engine::DrawList previousList_;
    // SPELLREEL_PAINT_EVERYTHING=1: every frame painted whole on the screen, as a measure of
    // what painting only the changes saves.
    bool paintEverything_ = false;
    double waitedMs_ = 0;
    // The registry lastList_'s sprites come from: its engine's, which outlives the frames it
    // presents (shutdown() forgets both).
    engine::SpriteRegistry* lastSprites_ = nullptr;
    bool haveFrame_ = false;
    // The window shows something other than lastList_ (exposed, resized, never painted).
    bool invalidated_ = true;
    std::uint64_t framesPainted_ = 0, framesSkipped_ = 0;
    int displayRate_ = 60; // refresh rate of the window's display, Hz
    FramePacer pacer_{1};
    std::uint64_t lastMeasure_ = 0;
    bool attached_ = false;
    std::shared_ptr<SdlAudio> audio_ = std::make_shared<SdlAudio>();
    std::shared_ptr<SdlHaptics> haptics_ = std::make_shared<SdlHaptics>();
    std::shared_ptr<SdlUrlOpener> urlOpener_ = std::make_shared<SdlUrlOpener>();
};

} // namespace platform
