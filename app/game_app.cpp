#include "app/game_app.h"

#include <chrono>
#include <csignal>
#include <fstream>

#include "app/frame_report.h"
#include "app/game_names.h"
#include "app/save_churn.h"
#include "app/state_dump.h"
#include "content/art/art_kit.h"
#include "content/composition/composition.h"
#include "content/scenes/scenes.h"
#include "content/sound/sound_kit.h"
#include "engine/app/application.h"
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
#include "platform/curl/curl_web_client.h"
#include "platform/desktop/data_folder.h"
#include "platform/desktop/posix_file_store.h"
#include "platform/sdl/sdl_front_end.h"

namespace app {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;
extern "C" void onStopSignal(int) {
    g_stopSignal = 1;
}

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

} // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}
GameApp::~GameApp() = default;

bool GameApp::drawing() const {
    return frontEnd_ && !(options_.headless && options_.noRender);
}

int GameApp::run() {
    const auto started = Clock::now();
    // The framework's and the game's shared state, and the random source, belong to this run
    // alone: declared first, so it outlives everything the run makes, and the next run in
    // this process starts from nothing of this one.
    Tesk::Run gameRun;
    if (options_.seed) engine::Random::seed(*options_.seed);
    // From the start, so a stop at any moment still ends with the final save. SIGHUP: the
    // terminal closed or the session ended.
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        std::signal(s, onStopSignal);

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
    platform::DataFolderLock folderLock(folder);
    if (folderLock.outcome() == platform::DataFolderLock::Outcome::InUse) {
        engine::log::error("the data folder " + engine::quoted(folder.string(), 300) +
                           " is in use by another copy of the game; close that one first, or give "
                           "this one a folder of its own with --data-dir");
        return 2;
    }
    if (folderLock.outcome() == platform::DataFolderLock::Outcome::Failed)
        engine::log::warning("cannot hold the data folder (" + folderLock.error() +
                             "); a second copy on it would not be noticed");
    const std::string readProblem =
        engine::Preferences::openShared(std::make_shared<platform::PosixFileStore>(), folder).readProblem();
    if (!readProblem.empty()) {
        // Starting from nothing would show the player an empty game and write over their
        // progress at the first save.
        engine::log::error("the saved progress cannot be read (" + readProblem +
                           "); the game stops here and leaves it as it is. Check the file (its "
                           "permissions, the disk) and start again.");
        engine::Preferences::closeShared();
        return 1;
    }

    std::vector<ScriptCommand> commands;
    if (!options_.script.empty()) {
        try {
            commands = loadScript(options_.script);
        } catch (const ScriptError& e) {
            engine::log::error(e.what());
            engine::Preferences::closeShared();
            return 1;
        }
    }

    engine::Engine engine;
    engine_ = &engine;
    auto* screen =
        engine.addModule(std::make_shared<engine::Screen>(options_.windowWidth, options_.windowHeight));
    engine.addModule(std::make_shared<engine::Input>());
    engine.addModule(std::make_shared<engine::PointerDispatcher>());
    engine.addModule(std::make_shared<engine::FocusNavigator>());
    auto& application = engine::Application::of(engine);
    auto& mixer = engine::AudioMixer::of(engine);
    nameGameLayers();
    engine.addModule(std::make_shared<engine::PhysicsWorld>());
    // The web client (and its library) is made when the first request is.
    engine.addModule(std::make_shared<engine::WebRequests>(platform::makeCurlWebClient));

    const bool wantPixels = !(options_.headless && options_.noRender);
    content::registerArtKit(wantPixels, engine.sprites());
    // Recipes only: a clip is synthesised when it is first heard.
    content::registerSoundKit(engine.clips());

    std::unique_ptr<platform::SdlFrontEnd> frontEnd;
    if (wantPixels || !options_.headless) {
        frontEnd = std::make_unique<platform::SdlFrontEnd>();
        platform::FrontEndOptions fo;
        fo.windowWidth = options_.windowWidth;
        fo.windowHeight = options_.windowHeight;
        fo.fullscreen = options_.fullscreen;
        fo.headless = options_.headless;
        fo.noRender = options_.noRender;
        if (!frontEnd->init(fo)) {
            engine::log::error("cannot open the game window (try --headless)");
            engine::Preferences::closeShared();
            return 1;
        }
        frontEnd_ = frontEnd.get();
        // At once rather than on the first frame: the sound kit starts warming up as soon as
        // the device is open, while the first scene loads.
        frontEnd->attach(engine);
    }
    // A minimised or paused application is silent until it comes back.
    application.pauseChanged.add([&mixer](bool paused) { paused ? mixer.pauseAll() : mixer.resumeAll(); });

    int exitCode = 0;
    {
        engine::SceneContainers containers(engine, content::projectInstallers());
        content::addSceneInstallers(containers);
        content::setDeveloperKeys(options_.developerKeys);
        content::registerScenes(engine);
        engine.loadScene(content::kBootScene);

        std::unique_ptr<ScriptRunner> runner;
        if (!options_.script.empty())
            runner = std::make_unique<ScriptRunner>(engine, *this, std::move(commands), options_.script);

        const float fixedDt = float(options_.dt.value_or(1.0 / 60.0));
        long long frames = 0;
        bool firstFrameLogged = false;
        Clock::time_point firstFrameAt;
        std::unique_ptr<FrameReport> report;
        if (options_.frameReport) report = std::make_unique<FrameReport>();
        auto* prefs = &engine::Preferences::shared();
        std::unique_ptr<SaveChurn> churn;
        if (const SaveChurn::Mode mode = SaveChurn::wanted(); mode != SaveChurn::Mode::Off)
            churn = std::make_unique<SaveChurn>(mode, engine, containers.project());
        for (;;) {
            if (g_stopSignal) break;
            if (report) report->begin(prefs);
            if (frontEnd_) {
                frontEnd_->pumpEvents(engine);
                if (frontEnd_->quitRequested()) break;
            }
            if (report) report->lap(FrameReport::Events);
            if (runner) {
                runner->beforeFrame();
                if (runner->finished()) {
                    if (runner->failed()) {
                        engine::log::error(runner->error());
                        exitCode = 1;
                    }
                    break;
                }
            }
            const float dt = options_.headless || !frontEnd_ ? fixedDt : frontEnd_->measureFrameTime();
            if (report) report->lap(FrameReport::Script);
            engine.frame(dt);
            if (report) report->lap(FrameReport::Update);
            if (drawing())
                frontEnd_->present(
                    engine, engine::buildDrawList(engine, {float(screen->width()), float(screen->height())}));
            if (report) {
                report->lap(FrameReport::Draw);
                report->end(prefs);
            }
            if (churn) churn->afterFrame();
            if (!firstFrameLogged) {
                firstFrameLogged = true;
                firstFrameAt = Clock::now();
                engine::log::info("first frame after " + std::to_string(int(msSince(started))) + " ms");
            }
            ++frames;
            if (options_.frames && frames >= *options_.frames) break;
            if (options_.seconds && engine.time().realTime + 1e-9 >= *options_.seconds) break;
            if (application.quitRequested()) break;
        }

        if (frontEnd_ && !frontEnd_->headless()) {
            // From the end of the first frame: what the pacing gave, without the start-up.
            const double seconds = msSince(firstFrameAt) / 1000.0;
            engine::log::info("window: " + std::to_string(frames - 1) + " frames in " +
                              std::to_string(seconds) + " s, " + std::to_string(frontEnd_->framesPainted()) +
                              " painted, " + std::to_string(frontEnd_->framesSkipped()) + " unchanged");
        }
        application.notifyQuitting();
        if (report) engine::log::info(report->summary());
        if (!options_.screenshot.empty()) {
            std::string why;
            if (!screenshot(options_.screenshot, why)) {
                engine::log::error("--screenshot: " + why);
                exitCode = 1;
            }
        }
        if (!engine::Preferences::shared().save() || !engine::Preferences::shared().saveProblem().empty()) {
            engine::log::error("the last save failed (" + engine::Preferences::shared().saveProblem() +
                               "): progress since the last one that worked is lost");
            exitCode = 1;
        }
        // The containers end the run before the engine goes (see SceneContainers).
    }
    if (frontEnd) {
        frontEnd->shutdown();
        frontEnd_ = nullptr;
    }
    engine_ = nullptr;
    engine::Preferences::closeShared();
    return exitCode;
}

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

engine::Vec2 GameApp::screenSize() {
    auto* s = engine_->module<engine::Screen>();
    return s ? engine::Vec2{float(s->width()), float(s->height())} : engine::Vec2{1080, 1920};
}

} // namespace app
