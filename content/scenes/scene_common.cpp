// What every scene shares: the title screen placeholder and the scene camera.
#include "content/scenes/scenes.h"
#include "content/ui/ui_builder.h"
#include "engine/render/camera.h"
#include "framework/run/run.h"

namespace content {

using engine::Color;
using engine::Vec2;

// Returns the canvas so that a caller can add its own elements below the two titles.
engine::GameObject* placeholderScreen(engine::Engine& engine, const std::string& titleKey, Color background) {
    addSceneCamera(engine, background);
    engine::GameObject* canvas = ui::canvas(engine, "Canvas");
    auto& root = canvas->transform();
    ui::label(root, "Title", ui::loc("game_title"), 110, {0, 520}, {1000, 160}, Color::rgba8(255, 214, 84),
              true);
    ui::label(root, "SceneName", ui::loc(titleKey), 64, {0, 360}, {1000, 100}, Color::white());
    return canvas;
}

namespace {
// Off until set. The battle scene reads it while being built, so a change made later does not add
// or remove the keys in a battle already standing.
Tesk::RunLocal<bool> developerKeys_{false};
}

void setDeveloperKeys(bool on) {
    developerKeys_ = on;
}

bool developerKeys() {
    return developerKeys_;
}

// The builders are passed as functions, not called here; a new scene needs its own line with an
// identifier, a name and a builder.
void registerScenes(engine::Engine& engine) {
    engine.registerScene(kBootScene, "Boot", buildBootScene);
    engine.registerScene(kMainMenuScene, "MainMenu", buildMainMenuScene);
    engine.registerScene(kBattleScene, "Battle", buildBattleScene);
}

// Used by the real scenes and the placeholder alike, so a new orthographic size changes the view
// of them all.
engine::GameObject* addSceneCamera(engine::Engine& engine, engine::Color background) {
    engine::GameObject* o = engine.createObject("Main Camera");
    auto* cam = o->addComponent<engine::Camera>();
    cam->setOrthographicSize(9.6f);
    cam->setBackgroundColor(background);
    return o;
}

} // namespace content
