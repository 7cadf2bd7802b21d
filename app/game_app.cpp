#include "app/game_app.h"

#include <chrono>
#include <csignal>
#include <fstream>

#include "app/frame_report.h"
#include "app/game_names.h"
#include "app/platform_page.h"
#include "app/player_policy.h"
#include "app/save_churn.h"
#include "app/state_dump.h"
#include "content/art/art_kit.h"
#include "content/battle/battle_crowd.h"
#include "content/composition/composition.h"
#include "content/scenes/scenes.h"
#include "content/sound/sound_kit.h"
#include "content/ui/info_panel.h"
#include "engine/app/application.h"
#include "engine/assets/sprite_warm_up.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/printable.h"
#include "engine/core/random.h"
#include "engine/di/scene_containers.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/draw_list_builder.h"
#include "engine/screen/screen.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/web/web_requests.h"
#include "framework/run/run.h"
#include "platform/desktop/data_folder.h"
#include "platform/desktop/freed_memory.h"
#include "platform/platform_services.h"
#include "platform/sdl/sdl_front_end.h"

namespace app {

namespace {

// A type that a signal handler may portably write. The handler does nothing else; the loop in
// run() polls the flag between frames.
volatile std::sig_atomic_t g_stopSignal = 0;
extern "C" void onStopSignal(int) {
    g_stopSignal = 1;
}

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

} // namespace

// Also false while frontEnd_ is null, so callers may use the pointer after a true result.
bool GameApp::drawing() const {
    return frontEnd_ && !(options_.headless && options_.noRender);
}

// Everything a run holds between its frames, on the heap: in the browser the frames are
// called by the page after run() has returned.
struct GameApp::Session {
    // The framework's and the game's shared state, and the random source, belong to this run
    // alone: first, so it outlives everything the run makes, and the next run in this process
    // starts from nothing of this one.
    Tesk::Run gameRun;
    Clock::time_point started = Clock::now();
    std::unique_ptr<platform::DataFolderLock> folderLock;
    // In a window, what loading scenes freed goes back to the system.
    std::unique_ptr<platform::FreedMemoryReturner> freedMemory;
    std::vector<ScriptCommand> commands;
    engine::Engine engine;
    engine::Screen* screen = nullptr;
    std::unique_ptr<platform::SdlFrontEnd> frontEnd;
    std::unique_ptr<engine::SceneContainers> containers;
    std::unique_ptr<ScriptRunner> runner;
    std::unique_ptr<AutoPlayer> autoPlayer;
    float fixedDt = 1.0f / 60.0f;
    long long frames = 0;
    bool firstFrameLogged = false;
    Clock::time_point firstFrameAt;
    std::unique_ptr<FrameReport> report;
    engine::Preferences* prefs = nullptr;
    std::unique_ptr<SaveChurn> churn;
    int exitCode = 0;
};

GameApp::GameApp(Options options) : options_(std::move(options)) {}
GameApp::~GameApp() = default;

int GameApp::run() {
    if (const int failed = start(); failed != 0) {
        session_.reset();
        return failed;
    }
    platform::runFrames([this] { return frame(); }, [this] { return finish(); });
    return exitCode_;
}

int GameApp::start() {
    // A window run's threads allocate from one heap (before any of them starts).
    if (!options_.headless) platform::FreedMemoryReturner::shareOneHeap();
    session_ = std::make_unique<Session>();
    Session& s = *session_;
    if (options_.seed) engine::Random::seed(*options_.seed);
    // From the start, so a stop at any moment still ends with the final save. SIGHUP: the
    // terminal closed or the session ended.
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        std::signal(sig, onStopSignal);

    // Saves folder, held for this copy alone, and stored preferences.
    std::filesystem::path folder;
    try {
        folder = platform::resolveDataFolder(
            kDataFolderName,
            options_.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(options_.dataDir));
    } catch (const std::exception& e) {
        engine::log::error(std::string("cannot use the data folder: ") + e.what());
        return 1;
    }
    s.folderLock = std::make_unique<platform::DataFolderLock>(folder);
    if (s.folderLock->outcome() == platform::DataFolderLock::Outcome::InUse) {
        engine::log::error("the data folder " + engine::quoted(folder.string(), 300) +
                           " is in use by another copy of the game; close that one first, or give "
                           "this one a folder of its own with --data-dir");
        return 2;
    }
    if (s.folderLock->outcome() == platform::DataFolderLock::Outcome::Failed)
        engine::log::warning("cannot hold the data folder (" + s.folderLock->error() +
                             "); a second copy on it would not be noticed");
    const std::string readProblem =
        engine::Preferences::openShared(platform::makeFileStore(), folder).readProblem();
    if (!readProblem.empty()) {
        // Starting from nothing would show the player an empty game and write over their
        // progress at the first save.
        engine::log::error("the saved progress cannot be read (" + readProblem +
                           "); the game stops here and leaves it as it is. Check the file (its "
                           "permissions, the disk) and start again.");
        engine::Preferences::closeShared();
        return 1;
    }

    if (!options_.script.empty()) {
        try {
            s.commands = loadScript(options_.script);
        } catch (const ScriptError& e) {
            engine::log::error(e.what());
            engine::Preferences::closeShared();
            return 1;
        }
    }

    engine::Engine& engine = s.engine;
    engine_ = &engine;
    s.screen =
        engine.addModule(std::make_shared<engine::Screen>(options_.windowWidth, options_.windowHeight));
    engine.addModule(std::make_shared<engine::Input>());
    engine.addModule(std::make_shared<engine::PointerDispatcher>());
    engine.addModule(std::make_shared<content::InfoPanelControl>());
    engine.addModule(std::make_shared<engine::FocusNavigator>());
    engine::Application::of(engine);
    auto& mixer = engine::AudioMixer::of(engine);
    nameGameLayers();
    engine.addModule(std::make_shared<engine::PhysicsWorld>());
    // The web client (and its library) is made when the first request is.
    engine.addModule(std::make_shared<engine::WebRequests>(platform::makeWebClient));

    const bool wantPixels = !(options_.headless && options_.noRender);
    content::registerArtKit(wantPixels, engine.sprites());
    // In a window, scenes have sprites painted ahead on the side (headless runs paint on the
    // frame, as they always have, and start no thread for it).
    if (!options_.headless) engine.addModule(std::make_shared<engine::SpriteWarmUp>());
    if (!options_.headless) s.freedMemory = std::make_unique<platform::FreedMemoryReturner>();
    // Recipes only: a clip is synthesised when it is first heard.
    content::registerSoundKit(engine.clips());

    if (wantPixels || !options_.headless) {
        s.frontEnd = std::make_unique<platform::SdlFrontEnd>();
        platform::FrontEndOptions fo;
        fo.windowWidth = options_.windowWidth;
        fo.windowHeight = options_.windowHeight;
        fo.fullscreen = options_.fullscreen;
        fo.headless = options_.headless;
        fo.noRender = options_.noRender;
        if (!s.frontEnd->init(fo)) {
            engine::log::error("cannot open the game window (try --headless)");
            engine::Preferences::closeShared();
            engine_ = nullptr;
            return 1;
        }
        frontEnd_ = s.frontEnd.get();
        // At once rather than on the first frame: the sound kit starts warming up as soon as
        // the device is open, while the first scene loads.
        s.frontEnd->attach(engine);
    }
    // A minimised or paused application is silent until it comes back.
    engine::Application::of(engine).pauseChanged.add(
        [&mixer](bool paused) { paused ? mixer.pauseAll() : mixer.resumeAll(); });

    s.containers = std::make_unique<engine::SceneContainers>(engine, content::projectInstallers());
    content::addSceneInstallers(*s.containers);
    content::setDeveloperKeys(options_.developerKeys);
    content::setBattleCrowd(options_.battleCrowd);
    content::registerScenes(engine);
    engine.loadScene(content::kBootScene);
    attachPlatformPage(engine);

    if (options_.autoplay)
        s.autoPlayer = std::make_unique<AutoPlayer>(
            engine, AutoPlayer::Settings{CardPolicy::Random, true, options_.seed.value_or(1)});
    if (!options_.script.empty())
        s.runner = std::make_unique<ScriptRunner>(engine, *this, std::move(s.commands), options_.script);

    s.fixedDt = float(options_.dt.value_or(1.0 / 60.0));
    if (options_.frameReport) s.report = std::make_unique<FrameReport>();
    s.prefs = &engine::Preferences::shared();
    if (const SaveChurn::Mode mode = SaveChurn::wanted(); mode != SaveChurn::Mode::Off)
        s.churn = std::make_unique<SaveChurn>(mode, engine, s.containers->project());
    return 0;
}

bool GameApp::frame() {
    Session& s = *session_;
    engine::Engine& engine = s.engine;
    auto& application = engine::Application::of(engine);
    if (g_stopSignal) return false;
    if (s.report) s.report->begin(s.prefs, engine.sceneName(engine.activeScene()));
    if (frontEnd_) {
        frontEnd_->pumpEvents(engine);
        if (frontEnd_->quitRequested()) return false;
    }
    if (s.report) s.report->lap(FrameReport::Events);
    if (s.runner) {
        s.runner->beforeFrame();
        if (s.runner->finished()) {
            if (s.runner->failed()) {
                engine::log::error(s.runner->error());
                s.exitCode = 1;
            }
            return false;
        }
    }
    if (s.autoPlayer) s.autoPlayer->beforeFrame();
    const float dt = options_.headless || !frontEnd_ ? s.fixedDt : frontEnd_->measureFrameTime();
    if (s.report) s.report->lap(FrameReport::Script);
    engine.frame(dt);
    if (s.report) s.report->lap(FrameReport::Update);
    if (drawing())
        frontEnd_->present(
            engine, engine::buildDrawList(engine, {float(s.screen->width()), float(s.screen->height())}));
    if (s.report) {
        s.report->lap(FrameReport::Draw, drawing() ? frontEnd_->lastWaitMs() : 0.0);
        s.report->end(s.prefs, engine.sceneName(engine.activeScene()));
    }
    if (s.churn) s.churn->afterFrame();
    if (!s.firstFrameLogged) {
        s.firstFrameLogged = true;
        s.firstFrameAt = Clock::now();
        engine::log::info("first frame after " + std::to_string(int(msSince(s.started))) + " ms");
    }
    ++s.frames;
    if (options_.frames && s.frames >= *options_.frames) return false;
    if (options_.seconds && engine.time().realTime + 1e-9 >= *options_.seconds) return false;
    return !application.quitRequested();
}

int GameApp::finish() {
    Session& s = *session_;
    engine::Engine& engine = s.engine;
    if (frontEnd_ && !frontEnd_->headless()) {
        // From the end of the first frame: what the pacing gave, without the start-up.
        const double seconds = msSince(s.firstFrameAt) / 1000.0;
        engine::log::info("window: " + std::to_string(s.frames - 1) + " frames in " +
                          std::to_string(seconds) + " s, " + std::to_string(frontEnd_->framesPainted()) +
                          " painted, " + std::to_string(frontEnd_->framesSkipped()) + " unchanged, " +
                          std::to_string(frontEnd_->screensPerPaintedFrame()) + " screens a painted frame");
    }
    engine::Application::of(engine).notifyQuitting();
    if (s.report) engine::log::info(s.report->summary());
    if (!options_.screenshot.empty()) {
        std::string why;
        if (!screenshot(options_.screenshot, why)) {
            engine::log::error("--screenshot: " + why);
            s.exitCode = 1;
        }
    }
    if (!engine::Preferences::shared().save() || !engine::Preferences::shared().saveProblem().empty()) {
        engine::log::error("the last save failed (" + engine::Preferences::shared().saveProblem() +
                           "): progress since the last one that worked is lost");
        s.exitCode = 1;
    }
    // The containers end the run before the engine goes (see SceneContainers).
    s.runner.reset();
    s.autoPlayer.reset();
    s.containers.reset();
    if (s.frontEnd) {
        s.frontEnd->shutdown();
        frontEnd_ = nullptr;
        s.frontEnd.reset();
    }
    engine_ = nullptr;
    exitCode_ = s.exitCode;
    // As the run's own scope ended it: the saves close while the engine is still there, and
    // the data folder is let go last.
    engine::Preferences::closeShared();
    session_.reset();
    return exitCode_;
}

// out is left as it was when the object has no screen point.
bool GameApp::screenPointOf(engine::GameObject& object, engine::Vec2& out) {
    auto p = engine::screenPointOf(*engine_, object);
    if (!p) return false;
    out = *p;
    return true;
}

bool GameApp::screenshot(const std::string& path, std::string& error) {
    if (!drawing()) {
        error = "nothing is drawn in this run (--no-render)";
        return false;
    }
    if (std::string why; !frontEnd_->screenshot(path, why)) {
        error = "cannot write " + engine::quoted(path, 300) + ": " + why;
        return false;
    }
    return true;
}

bool GameApp::dump(const std::string& path, std::string& error) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f << dumpStateJson(*engine_) << '\n';
    // Closed here, so a write that fails only as the buffer goes out (a full disk) is seen.
    f.close();
    if (!f) {
        error = "cannot write " + engine::quoted(path, 300);
        return false;
    }
    return true;
}

bool GameApp::field(engine::GameObject& object, const std::string& name, std::string& out) {
    return objectField(object, name, out);
}

// The fixed size is the answer when the engine has no Screen module; it is not taken from the
// options.
engine::Vec2 GameApp::screenSize() {
    auto* s = engine_->module<engine::Screen>();
    return s ? engine::Vec2{float(s->width()), float(s->height())} : engine::Vec2{1080, 1920};
}

} // namespace app
