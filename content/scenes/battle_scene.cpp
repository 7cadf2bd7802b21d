// The battle scene: the player's lane and, above it, the row of reels. Until the booster
// choice and the player's character exist, developer keys add reels and spin them and a
// stand-in attacker ends each attack at once. The gear button (or Escape) opens the options
// over the paused battle; the battle music plays.
#include "content/config/game_config.h"
#include "content/options/options_ui.h"
#include "content/scenes/scenes.h"
#include "content/slot/slot_config.h"
#include "content/slot/slot_developer_keys.h"
#include "content/slot/slot_machine_builder.h"
#include "content/ui/scene_button.h"
#include "content/ui/ui_builder.h"
#include "engine/di/container.h"

namespace content {

using engine::Color;

void buildBattleScene(engine::Engine& engine) {
    addSceneCamera(engine, Color::rgba8(60, 90, 50));
    engine::GameObject* canvas = ui::canvas(engine, "Canvas");
    auto& root = canvas->transform();

    ui::stretch(
        ui::image(root, "Background", {0, 0}, {1080, 1920}, Color::white(), "location/meadow")->transform());
    // The lane the enemies walk down, with the player's character at its foot.
    ui::image(root, "Lane", {0, -230}, {760, 1340}, Color::rgba8(70, 60, 45, 110));
    ui::image(root, "Player", {0, -760}, {256, 256}, Color::white(), "mage/idle/0");

    // Read and checked at start-up: nothing here reads a file.
    const GameConfig& config = gameConfig();
    const GameAssets::Scripts::ImagesStorage* images = nullptr;
    if (engine::Container* c = engine.injector())
        images = c->tryResolve<GameAssets::Scripts::ImagesStorage>();
    if (!images) images = &config.images;
    engine::GameObject* definitions = buildMagicDefinitions(engine, config.magics);
    buildSlotMachine(root, *definitions, *images, config.slotGame);

    engine::GameObject* dev = engine.createObject("SlotDeveloper");
    dev->addComponent<SlotDeveloperKeys>();
    dev->addComponent<StandInAttacker>();

    ui::label(root, "SceneName", "Battle", 44, {0, 860}, {400, 80}, Color::rgba8(255, 214, 84), true);
    ui::label(root, "DeveloperHint", "1-4: add Air, Fire, Lightning, Water reel   space: spin", 34, {0, -900},
              {1000, 60}, Color::rgba8(220, 220, 200));
    ui::sceneButton(root, "BackButton", "Back", {-400, 860}, {220, 100}, kMainMenuScene, "ui/button/orange");
    options::addOptionsButton(root, {420, 860});
    options::buildOptionsPanel(engine, true);
    options::addMusic(engine, "music/battle");
}

} // namespace content
