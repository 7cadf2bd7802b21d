/*
 * Builds an engine with its modules, kits, containers and scenes, then advances it by one fixed
 * time step per call. Construction ends by asking for the boot scene; the owner's frames carry the
 * game on from there.
 */
#include "app/headless_game.h"

#include "app/game_names.h"
#include "content/art/art_kit.h"
#include "content/composition/composition.h"
#include "content/scenes/scenes.h"
#include "content/sound/sound_kit.h"
#include "content/ui/info_panel.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/di/scene_containers.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/memory_file_store.h"
#include "engine/prefs/preferences.h"
#include "engine/screen/screen.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/web/web_requests.h"
#include "framework/run/run.h"

namespace app {

HeadlessGame::HeadlessGame(unsigned long long seed, float frameSeconds)
    : frameSeconds_(frameSeconds), run_(std::make_unique<Tesk::Run>()) {
    // Seeded before the set-up below, so draws it makes from this source follow from the seed too.
    engine::Random::seed(seed);
    // A new memory store for each game, so saved progress does not carry over from an earlier one.
    engine::Preferences::openShared(std::make_shared<engine::MemoryFileStore>(), "/spellreel-headless");
    engine_ = std::make_unique<engine::Engine>();
    engine::Engine& e = *engine_;
    e.addModule(std::make_shared<engine::Screen>(540, 960));
    e.addModule(std::make_shared<engine::Input>());
    e.addModule(std::make_shared<engine::PointerDispatcher>());
    e.addModule(std::make_shared<content::InfoPanelControl>());
    nameGameLayers();
    e.addModule(std::make_shared<engine::PhysicsWorld>());
    // No client: nothing here reaches the network.
    e.addModule(std::make_shared<engine::WebRequests>());
    content::registerArtKit(false, e.sprites());
    content::registerSoundKit(e.clips());
    containers_ = std::make_unique<engine::SceneContainers>(e, content::projectInstallers());
    content::addSceneInstallers(*containers_);
    content::setDeveloperKeys(false);
    content::registerScenes(e);
    e.loadScene(content::kBootScene);
}

HeadlessGame::~HeadlessGame() {
    // The containers end the run before the engine goes.
    containers_.reset();
    // Reset by hand because members are destroyed only after this body: otherwise the preferences
    // would close while the engine still existed.
    engine_.reset();
    engine::Preferences::closeShared();
}

void HeadlessGame::frame() {
    engine_->frame(frameSeconds_);
}

bool HeadlessGame::runUntilScene(int scene, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Tested before stepping, so a scene that is already active with no load pending costs no
        // frame.
        if (engine_->activeScene() == scene && !engine_->sceneLoadPending()) return true;
        frame();
    }
    // Looks at the result of the last frame, which the loop has not tested; with maxFrames 0 no
    // frame runs and this is the only test.
    return engine_->activeScene() == scene && !engine_->sceneLoadPending();
}

} // namespace app
