// The battle scene: the player's lane with the enemies walking down it and, above it, the row
// of reels, which the one-of-three booster choice fills: it opens at once for the first reel
// and again at every full experience bar. Until the player's character exists, space asks
// for a spin, a stand-in attacker ends each attack at once, and keys hit or hinder the current
// wave as magics will; keys 1-4 add a reel only with --developer-keys. The gear button (or
// Escape) opens the options over the paused battle; the battle music plays.
#include "content/battle/battle_builder.h"
#include "content/battle/stand_in_player.h"
#include "content/boosters/choice_screen_builder.h"
#include "content/options/options_ui.h"
#include "content/scenes/scenes.h"
#include "content/slot/slot_config.h"
#include "content/slot/slot_developer_keys.h"
#include "content/slot/slot_machine_builder.h"
#include "content/ui/scene_button.h"
#include "content/ui/ui_builder.h"
#include "content/ui/wallet_ui.h"
#include "engine/di/container.h"

namespace content {

using engine::Color;

void buildBattleScene(engine::Engine& engine) {
    addSceneCamera(engine, Color::rgba8(60, 90, 50));
    engine::GameObject* canvas = ui::canvas(engine, "Canvas");
    auto& root = canvas->transform();
    // The lane the enemies walk down, the player's character at its foot, the wave label and
    // the experience bar.
    buildBattleLane(engine, root, loadBattleScene());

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
    Zor::SlotGame* slotGame = buildSlotMachine(root, *definitions, *images, config);

    engine::GameObject* dev = engine.createObject("SlotDeveloper");
    dev->addComponent<SlotDeveloperKeys>()->reelKeys = developerKeys();
    dev->addComponent<StandInAttacker>();
    dev->addComponent<EnemyDeveloperKeys>();

    ui::label(root, "SceneName", ui::loc("battle_title"), 44, {0, 860}, {400, 80}, Color::rgba8(255, 214, 84),
              true);
    ui::label(root, "DeveloperHint",
              ui::loc(developerKeys() ? "battle_developer_reel_hint" : "battle_developer_hint"), 34,
              {0, -900}, {1000, 60}, Color::rgba8(220, 220, 200));
    ui::sceneButton(root, "BackButton", ui::loc("button_back"), {-400, 860}, {220, 100}, kMainMenuScene,
                    "ui/button/orange");
    options::addOptionsButton(root, {420, 860});
    ui::walletView(root, {390, 690});
    options::buildOptionsPanel(engine, true);

    std::shared_ptr<BoosterCatalogue> catalogue;
    if (engine::Container* c = engine.injector(); c && c->isBound<BoosterCatalogue>())
        catalogue = c->resolveShared<BoosterCatalogue>();
    if (!catalogue) catalogue = std::make_shared<BoosterCatalogue>(loadBoosters());
    buildChoiceScreen(engine, slotGame, *catalogue);
    options::addMusic(engine, "music/battle");
}

} // namespace content
