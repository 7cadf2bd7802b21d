// The battle scene: the player's lane with the enemies walking down it, the character at its
// foot casting the magics the row of reels above stops on, and the victory and defeat panels.
// Until the booster choice exists, developer keys add reels (and spin them); keys also hit or
// hinder the current wave. The gear button (or Escape) opens the options over the paused
// battle; the battle music plays.
#include "content/battle/battle_builder.h"
#include "content/battle/player_builder.h"
#include "content/battle/reward_payer.h"
#include "content/battle/stand_in_player.h"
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
    // The lane the enemies walk down, the player's character at its foot, the wave label and
    // the experience bar.
    const PlayerConfig playerConfig = loadPlayerConfig();
    BattleParts parts = buildBattleLane(engine, root, loadBattleScene(), playerConfig);

    const SlotGameConfig config = loadSlotGame();
    const GameAssets::Scripts::ImagesStorage* images = nullptr;
    GameAssets::Scripts::ImagesStorage loadedImages;
    if (engine::Container* c = engine.injector())
        images = c->tryResolve<GameAssets::Scripts::ImagesStorage>();
    if (!images) {
        loadedImages = loadImagesStorage();
        images = &loadedImages;
    }
    engine::GameObject* definitions = buildMagicDefinitions(engine, loadMagicDefinitions());
    buildSlotMachine(root, *definitions, *images, config);

    engine::GameObject* dev = engine.createObject("SlotDeveloper");
    dev->addComponent<SlotDeveloperKeys>();
    dev->addComponent<EnemyDeveloperKeys>();

    ui::label(root, "SceneName", ui::loc("battle_title"), 44, {0, 860}, {400, 80}, Color::rgba8(255, 214, 84),
              true);
    ui::label(root, "DeveloperHint", ui::loc("battle_developer_hint"), 34, {0, -900}, {1000, 60},
              Color::rgba8(220, 220, 200));
    ui::sceneButton(root, "BackButton", ui::loc("button_back"), {-400, 860}, {220, 100}, kMainMenuScene,
                    "ui/button/orange");
    options::addOptionsButton(root, {420, 860});
    options::buildOptionsPanel(engine, true);
    engine::GameObject* music = options::addMusic(engine, "music/battle");
    buildBattleResults(engine, *parts.player, music, playerConfig);
    engine.createObject("RewardPayer")->addComponent<RewardPayer>();
}

} // namespace content
