/*
 * Runs the game's window, or an off-screen surface, on SDL: turns SDL events into engine input,
 * focus and pause, and turns draw lists into pictures at a steady rate. init() must succeed before
 * the frame calls do anything, and shutdown() undoes it. Each frame, pumpEvents() passes events to
 * handleEvent(), then present() stores the list and paints it only when the picture would change.
 * lastList_, previousList_ and invalidated_ carry that decision from one frame to the next. The
 * pacer then decides how long to sleep, and captures repaint the stored list rather than reading
 * the window.
 */
#include "platform/sdl/sdl_front_end.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/app/application.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/printable.h"
#include "engine/input/input.h"
#include "engine/screen/screen.h"
#include "platform/sdl/draw_list_painter.h"
#include "platform/sdl/key_names.h"
#include "platform/sdl/png_file.h"

namespace platform {

namespace {

// The hint is asked before the environment variable, and case is ignored, so "Dummy" counts too.
// init() needs the answer before it starts SDL, because it decides which subsystems are started.
bool dummyVideoDriver() {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!hint) hint = SDL_getenv("SDL_VIDEODRIVER");
    return hint && SDL_strcasecmp(hint, "dummy") == 0;
}

} // namespace

// Defined here rather than in the header, where DrawListPainter is only declared: the unique_ptr
// member needs the complete type.
SdlFrontEnd::SdlFrontEnd() = default;

SdlFrontEnd::~SdlFrontEnd() {
    shutdown();
}

// A second call while running returns true and ignores the new options. initialized_ is set only
// at the very end, so a failed start leaves the frame calls doing nothing and init() can be tried
// again.
bool SdlFrontEnd::init(const FrontEndOptions& options) {
    if (initialized_) return true;
    options_ = options;
    // A surface or window needs at least one pixel each way, so a width of 0 or -5 becomes 1.
    options_.windowWidth = std::max(1, options.windowWidth);
    options_.windowHeight = std::max(1, options.windowHeight);
    headless_ = options.headless || dummyVideoDriver();
    quit_ = false;
    focused_ = true;
    minimized_ = false;

    // Events work without video, so headless runs still see quit and pushed events.
    std::uint32_t wanted = headless_ ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_InitSubSystem(wanted) != 0) {
        engine::log::error(std::string("cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    // Recorded only after success: shutdown() hands exactly these flags back, and SDL counts the
    // starts of each subsystem.
    subsystems_ = wanted;

    if (headless_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.windowWidth, options_.windowHeight, 32,
                                                  SDL_PIXELFORMAT_RGBA32);
        // The software renderer draws straight into surface_, so the surface has to outlive it.
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    } else {
        // SDL reads this hint when a texture is created, so it is set before anything can make
        // one.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        std::uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Both the flag and the hint: some renderers only read one of them.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, options.vsync ? "1" : "0");
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.windowWidth, options_.windowHeight, flags);
        if (window_) {
            std::uint32_t rflags = std::uint32_t(SDL_RENDERER_ACCELERATED) |
                                   (options.vsync ? std::uint32_t(SDL_RENDERER_PRESENTVSYNC) : 0u);
            renderer_ = SDL_CreateRenderer(window_, -1, rflags);
            // When no accelerated renderer can be had, a software one is tried, without asking for
            // vsync.
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        fullscreen_ = options.fullscreen;
    }
    // One check covers every failure above: without a surface or a window no renderer was made
    // either. shutdown() then releases whatever part did succeed.
    if (!renderer_) {
        engine::log::error(std::string("cannot open the game window: ") + SDL_GetError());
        shutdown();
        return false;
    }
    SDL_RendererInfo info{};
    // Takes what the renderer really got, not what the options asked for, since the pacer is told
    // whether vsync is on.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    painter_ = std::make_unique<DrawListPainter>(renderer_, options_.fonts);
    const char* everything = SDL_getenv("SPELLREEL_PAINT_EVERYTHING");
    paintEverything_ = everything && std::string(everything) == "1";
    displayRate_ = 60;
    // SDL gives a refresh rate of 0 when it does not know it; 60 then stays, as it does without a
    // window.
    if (SDL_DisplayMode mode{};
        window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        displayRate_ = mode.refresh_rate;
    // No engine is known yet, so only the letterbox is worked out; attach() passes the size on to
    // the Screen.
    updateLetterbox(nullptr);

    if (!headless_) {
        if (options.audio) audio_->open();
        haptics_->open();
    }
    // Zero means "no earlier call", so time spent between a shutdown and a new init() is not
    // measured as one huge frame.
    lastMeasure_ = 0;
    pacer_ = FramePacer(SDL_GetPerformanceFrequency());
    haveFrame_ = false;
    // Nothing has been painted yet, so the first window frame must be painted whole.
    invalidated_ = true;
    framesPainted_ = framesSkipped_ = 0;
    initialized_ = true;
    engine::log::debug(std::string("video: ") + (headless_ ? "off-screen " : "window ") + info.name +
                       " renderer, game area " + std::to_string(letterbox_.width) + "x" +
                       std::to_string(letterbox_.height));
    return true;
}

// Each pointer is cleared after its release, so this can run after a failed init(), by hand and
// again from the destructor. The order matters: the painter goes before the renderer it was built
// on, the renderer before its surface or window, and the SDL subsystems last.
void SdlFrontEnd::shutdown() {
    // The engine may still hold the sound back end; once closed its calls do nothing.
    audio_->close();
    haptics_->close();
    attached_ = false;
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
    subsystems_ = 0;
    lastList_ = {};
    previousList_ = {};
    // The registry belongs to the engine, which may be gone before the next init(), so the pointer
    // is dropped together with the lists that need it.
    lastSprites_ = nullptr;
    haveFrame_ = false;
    initialized_ = false;
}

void SdlFrontEnd::updateLetterbox(engine::Engine* engine) {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    Letterbox box = Letterbox::fit(w, h);
    // A changed area makes the kept picture useless even when the draw list stays equal, so the
    // next frame is painted whole.
    if (box != letterbox_) invalidated_ = true;
    letterbox_ = box;
    // With a null engine only the letterbox is updated. An empty game area is not passed on, so
    // the Screen keeps its last real size.
    if (engine)
        if (auto* screen = engine->module<engine::Screen>(); screen && letterbox_.width > 0)
            screen->setSize(letterbox_.width, letterbox_.height);
}

void SdlFrontEnd::setFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    // The size is saved before the switch, while the window still has it. A run that began in full
    // screen has 0 here, and the resize at the end is then left out.
    if (on) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    // On failure fullscreen_ keeps its old value, so it still tells what the window shows and the
    // next F11 tries the same switch again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::log::warning(std::string("cannot switch full screen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    // Without a window manager (a bare X server) SDL keeps the full-screen size after
    // leaving; asking for the old size again puts its bookkeeping right.
    if (!on && windowedWidth_ > 0 && windowedHeight_ > 0)
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

// Repeated reports are dropped, so the engine and listeners hear only real changes. The field is
// set first, so a listener that asks focused() gets the new value.
void SdlFrontEnd::setFocused(bool on, engine::Engine& engine) {
    if (on == focused_) return;
    focused_ = on;
    engine::Application::of(engine).feedFocus(on);
    focusChanged.invoke(on);
}

// Minimised and hidden both lead here, as do restored, maximised and shown; the comparison turns
// such a pair of events into one pause or one resume.
void SdlFrontEnd::setMinimized(bool on, engine::Engine& engine) {
    if (on == minimized_) return;
    minimized_ = on;
    // A minimised window is the desktop's "in the background".
    engine::Application::of(engine).feedPause(on);
    minimizedChanged.invoke(on);
}

// Before init() this returns with attached_ still false, so pumpEvents() attaches later. A
// headless run gets the Screen size but no back ends.
void SdlFrontEnd::attach(engine::Engine& engine) {
    if (!initialized_) return;
    attached_ = true;
    updateLetterbox(&engine);
    if (headless_) return;
    // The back ends are passed as shared pointers. A device that did not open is not plugged in,
    // so the mixer keeps the back end it has.
    if (audio_->isOpen()) engine::AudioMixer::of(engine).setBackend(audio_);
    auto& app = engine::Application::of(engine);
    app.setUrlOpener(urlOpener_);
    app.setHaptics(haptics_);
}

void SdlFrontEnd::pumpEvents(engine::Engine& engine) {
    if (!initialized_) return;
    if (!attached_) attach(engine);
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handleEvent(e, engine);
    // The game's wish to quit is read after the events, and quit_ is only ever raised here; init()
    // is what clears it.
    if (auto* app = engine.module<engine::Application>(); app && app->quitRequested()) quit_ = true;
    // Also catches a Screen module added after attach.
    updateLetterbox(&engine);
}

void SdlFrontEnd::handleEvent(const SDL_Event& e, engine::Engine& engine) {
    // Null when the engine has no Input module, so each use below checks it; window and quit
    // events still work without it.
    engine::Input* input = engine.module<engine::Input>();
    // Mouse events come in window coordinates, which on a high-DPI display differ from the
    // output's pixels. Without a window the two sizes are the same.
    auto drawablePoint = [&](int x, int y) {
        int ww = 0, wh = 0;
        if (window_)
            SDL_GetWindowSize(window_, &ww, &wh);
        else
            ww = letterbox_.outputWidth, wh = letterbox_.outputHeight;
        return windowToDrawable({float(x), float(y)}, ww, wh, letterbox_.outputWidth,
                                letterbox_.outputHeight);
    };
    // SDL gives finger positions as fractions of the window: 0.5 across an output 1080 pixels wide
    // is pixel 540.
    auto fingerPoint = [&](float nx, float ny) {
        return engine::Vec2{nx * float(letterbox_.outputWidth), ny * float(letterbox_.outputHeight)};
    };

    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // Set even when the letterbox comes out the same, because a resize can spoil what the
            // window shows.
            invalidated_ = true;
            updateLetterbox(&engine);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            invalidated_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            setFocused(true, engine);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            setFocused(false, engine);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: // also a browser page that went out of sight
            setMinimized(true, engine);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            invalidated_ = true;
            setMinimized(false, engine);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT_LEAVE: // the mouse left the window: it hovers nothing
            if (input) input->feedPointerLeave();
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN: {
        // Held keys make SDL repeat the event; dropping repeats gives the engine one key-down per
        // press.
        if (e.key.repeat) break;
        SDL_Keycode sym = e.key.keysym.sym;
        // Ctrl+Q leaves before the key is fed, so the game never sees that press. F11 below is
        // still passed on if it has an engine name.
        if (sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) {
            quit_ = true;
            break;
        }
        if (sym == SDLK_F11) setFullscreen(!fullscreen_);
        std::string name = engineKeyName(sym);
        if (input && !name.empty()) input->feedKeyDown(name);
        break;
    }
    case SDL_KEYUP: {
        std::string name = engineKeyName(e.key.keysym.sym);
        if (input && !name.empty()) input->feedKeyUp(name);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as synthetic mouse events; the finger events handle them.
        if (input && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            pointer_.press(drawablePoint(e.button.x, e.button.y), letterbox_, *input);
        break;
    case SDL_MOUSEMOTION:
        if (input && e.motion.which != SDL_TOUCH_MOUSEID)
            pointer_.move(drawablePoint(e.motion.x, e.motion.y), letterbox_, *input);
        break;
    case SDL_MOUSEBUTTONUP:
        if (input && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            pointer_.release(drawablePoint(e.button.x, e.button.y), letterbox_, *input);
        break;
    case SDL_FINGERDOWN:
        // The first finger down drives the pointer until it lifts. Others are ignored meanwhile,
        // so a second touch cannot make the pointer jump or end the press.
        if (input && !haveFinger_) {
            haveFinger_ = true;
            finger_ = e.tfinger.fingerId;
            pointer_.press(fingerPoint(e.tfinger.x, e.tfinger.y), letterbox_, *input);
        }
        break;
    case SDL_FINGERMOTION:
        if (input && haveFinger_ && e.tfinger.fingerId == finger_)
            pointer_.move(fingerPoint(e.tfinger.x, e.tfinger.y), letterbox_, *input);
        break;
    case SDL_FINGERUP:
        if (haveFinger_ && e.tfinger.fingerId == finger_) {
            // Cleared even without an Input module; otherwise no later finger could take over the
            // pointer.
            haveFinger_ = false;
            if (input) pointer_.release(fingerPoint(e.tfinger.x, e.tfinger.y), letterbox_, *input);
        }
        break;
    default:
        break;
    }
}

// Resets the wait time first, so lastWaitMs() speaks of this frame alone. With noRender or a
// minimised window the list is not even stored; a windowed run still waits, so the loop does not
// spin at full speed.
bool SdlFrontEnd::presentable(engine::Engine& engine) {
    waitedMs_ = 0;
    if (!initialized_) return false;
    if (options_.noRender || minimized_) {
        pacer_.skipped();
        if (!headless_) paceFrame(engine);
        return false;
    }
    return true;
}

void SdlFrontEnd::present(engine::Engine& engine, engine::DrawList&& list) {
    if (!presentable(engine)) return;
    // haveFrame_ guards the very first frame: an empty first list equals the empty lastList_ but
    // has not been shown.
    const bool same = haveFrame_ && list == lastList_;
    if (!same) {
        // The old list moves to previousList_ before it is overwritten. An equal list leaves both
        // untouched, and the caller's list is then not moved from.
        previousList_ = std::move(lastList_);
        lastList_ = std::move(list);
    }
    presentKept(engine, same);
}

void SdlFrontEnd::present(engine::Engine& engine, const engine::DrawList& list) {
    if (!presentable(engine)) return;
    const bool same = haveFrame_ && list == lastList_;
    if (!same) {
        previousList_ = std::move(lastList_);
        lastList_ = list;
    }
    presentKept(engine, same);
}

void SdlFrontEnd::presentKept(engine::Engine& engine, bool same) {
    // Stored before the headless return, because captureFrame() needs the sprites and the flag in
    // those runs as well.
    lastSprites_ = &engine.sprites();
    haveFrame_ = true;
    // Off screen nobody sees a frame until it is captured, and the software renderer is
    // slow (a busy frame takes tens of milliseconds), so headless runs paint on capture.
    if (headless_) return;
    // A sprite whose pixels changed may be under items that did not: all is painted again.
    const bool texturesKept =
        painter_->texturesUpToDate(same ? lastList_ : previousList_, lastList_, engine.sprites());
    // All three must hold: equal lists alone are not enough if the window was spoiled or a sprite
    // has new pixels.
    if (same && !invalidated_ && texturesKept) {
        // The window still shows this very picture.
        ++framesSkipped_;
        pacer_.skipped();
        paceFrame(engine);
        return;
    }
    if (paintEverything_)
        painter_->paint(lastList_, letterbox_, engine.sprites());
    else
        painter_->paintKept(previousList_, lastList_, invalidated_ || !texturesKept, letterbox_,
                            engine.sprites());
    painter_->textTextures().endFrame();
    invalidated_ = false;
    SDL_RenderPresent(renderer_);
    ++framesPainted_;
    // Compared with the value after presented(), so the message appears at the moment the pacer
    // gives up on vsync and not on every frame.
    const bool held = pacer_.vsyncHolds();
    pacer_.presented(SDL_GetPerformanceCounter(), vsync_);
    if (vsync_ && held && !pacer_.vsyncHolds())
        engine::log::debug("vsync does not hold on this display: frames are paced by the clock");
    paceFrame(engine);
}

// For example, 25,920,000 pixels over 100 frames on a 540x960 area (518,400 pixels) give 259,200
// per frame, or 0.5 screens. It is 0 before the first painted frame, which also avoids dividing by
// zero.
double SdlFrontEnd::screensPerPaintedFrame() const {
    const double screen = double(letterbox_.width) * double(letterbox_.height);
    if (!painter_ || framesPainted_ == 0 || screen <= 0) return 0;
    return double(painter_->pixelsPainted()) / double(framesPainted_) / screen;
}

void SdlFrontEnd::paceFrame(engine::Engine& engine) {
    // Passed every frame, so a target rate the game changes takes effect at the next wait.
    pacer_.setRates(engine.time().targetFrameRate, displayRate_);
    const std::uint64_t before = SDL_GetPerformanceCounter();
    waitUntil(pacer_.due(before));
    // Measured around the wait rather than taken from the deadline, so any overshoot of the sleep
    // is counted.
    waitedMs_ +=
        double(SDL_GetPerformanceCounter() - before) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

// With 5000 microseconds left it sleeps 4000, then goes on in steps of at most 200. The clock is
// read again each round, so a sleep that ran long shortens the rest. A deadline already past
// returns at once.
void SdlFrontEnd::waitUntil(std::uint64_t counter) const {
    // Sleeps overshoot by up to a millisecond or so: sleep to about a millisecond before
    // the deadline, then in short steps.
    const double perMicro = double(SDL_GetPerformanceFrequency()) / 1e6;
    for (;;) {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        // Must come before the subtraction: the counters are unsigned, and a passed deadline would
        // wrap round to an enormous wait.
        if (now >= counter) return;
        const auto micros = std::int64_t(double(counter - now) / perMicro);
        // Less than one microsecond is left; returning avoids a loop of zero-length sleeps.
        if (micros <= 0) return;
        const std::int64_t step = micros > 2000 ? micros - 1000 : std::min<std::int64_t>(micros, 200);
        std::this_thread::sleep_for(std::chrono::microseconds(step));
    }
}

// The result is not capped: after a long stall the caller gets the whole gap. The first call after
// init() gives 1/60 s.
float SdlFrontEnd::measureFrameTime() {
    std::uint64_t now = SDL_GetPerformanceCounter();
    float dt = 1.f / 60.f;
    if (lastMeasure_ != 0) dt = float(double(now - lastMeasure_) / double(SDL_GetPerformanceFrequency()));
    lastMeasure_ = now;
    return dt;
}

// The engine whose frame was presented last must still exist, since its sprites are used again
// here. The pacer and the frame counters are not touched.
FrameImage SdlFrontEnd::captureFrame() {
    FrameImage image;
    if (!initialized_ || !haveFrame_ || !lastSprites_) return image;
    // The back buffer's contents after a present are undefined on most renderers, so the
    // frame is painted again; nothing is presented.
    painter_->paint(lastList_, letterbox_, *lastSprites_);
    painter_->textTextures().endFrame();
    image.width = letterbox_.outputWidth;
    image.height = letterbox_.outputHeight;
    // Four bytes per pixel over the whole output, bars included: 540x960 takes 2,073,600 bytes.
    image.rgba.resize(size_t(image.width) * size_t(image.height) * 4);
    // Read with no viewport set: SDL reads relative to the viewport.
    SDL_RenderSetViewport(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0) {
        engine::log::warning(std::string("cannot read the frame's pixels: ") + SDL_GetError());
        return {};
    }
    return image;
}

bool SdlFrontEnd::screenshot(const std::string& path) {
    std::string why;
    if (screenshot(path, why)) return true;
    engine::log::warning("screenshot " + engine::printable(path) + ": " + why);
    return false;
}

bool SdlFrontEnd::screenshot(const std::string& path, std::string& why) {
    FrameImage image = captureFrame();
    if (image.empty()) {
        why = "no frame has been drawn";
        return false;
    }
    // The surface borrows the image's pixels without copying them, so `image` must live until the
    // surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        why = SDL_GetError();
        return false;
    }
    const bool ok = savePng(s, path, why);
    SDL_FreeSurface(s);
    return ok;
}

} // namespace platform
