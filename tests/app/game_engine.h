// The game's own engine for app tests that look inside a run: the modules, layers, art, scene
// containers and scenes the game sets up, on a headless screen of the given size, booted up to
// the main menu. With `withPixels` the art is painted (for tests that look at rendered frames).
#pragma once

#include <memory>

#include "app/game_names.h"
#include "content/art/art_kit.h"
#include "content/composition/composition.h"
#include "content/scenes/scenes.h"
#include "content/ui/info_panel.h"
#include "engine/core/engine.h"
#include "engine/di/scene_containers.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/screen/screen.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/pointer_dispatcher.h"
#include "framework/run/run.h"

namespace app_testing {

struct GameEngine {
    // The game's shared state belongs to this game alone: first, so that it outlives the rest.
    Tesk::Run run;
    engine::Engine engine;
    std::shared_ptr<engine::Screen> screen;
    std::unique_ptr<engine::SceneContainers> containers;

    explicit GameEngine(int width = 1080, int height = 1920, bool withPixels = false)
        : screen(std::make_shared<engine::Screen>(width, height)) {
        engine.addModule(screen);
        engine.addModule(std::make_shared<engine::Input>());
        engine.addModule(std::make_shared<engine::PointerDispatcher>());
        engine.addModule(std::make_shared<content::InfoPanelControl>());
        engine.addModule(std::make_shared<engine::FocusNavigator>());
        app::nameGameLayers();
        engine.addModule(std::make_shared<engine::PhysicsWorld>());
        content::registerArtKit(withPixels, engine.sprites());
        containers = std::make_unique<engine::SceneContainers>(engine, content::projectInstallers());
        content::addSceneInstallers(*containers);
        content::registerScenes(engine);
    }

    // Runs the boot, which loads the main menu by itself; false if the menu never came. The
    // frame limit only ends a stuck boot; it is no measure of speed.
    bool bootToMenu() {
        engine.loadScene(content::kBootScene);
        for (int frame = 0; frame < 600 && engine.activeScene() != content::kMainMenuScene; ++frame)
            engine.frame(1.f / 60.f);
        return engine.activeScene() == content::kMainMenuScene;
    }
};

} // namespace app_testing
