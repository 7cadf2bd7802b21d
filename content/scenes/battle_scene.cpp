// The battle scene: the player's lane with the enemies walking down it, the character at its
// foot casting the magics the row of reels above stops on, the one-of-three booster choice that
// fills the row (at once for the first reel, again at every full experience bar), and the
// victory and defeat panels. Only with --developer-keys do the developer keys (spin, hit or
// hinder the current wave, add a reel) and their hint exist: a player's battle has neither. The
// gear button (or Escape) opens the options over the paused battle; the speed switch beside the
// back button plays it at x1, x2 or x3; the battle music plays.
#include "content/battle/battle_builder.h"
#include "content/battle/battle_config.h"
#include "content/battle/battle_crowd.h"
#include "content/battle/player_builder.h"
#include "content/battle/stand_in_player.h"
#include "content/boosters/choice_screen_builder.h"
#include "content/config/game_config.h"
#include "content/options/options_ui.h"
#include "content/scenes/scenes.h"
#include "content/slot/slot_config.h"
#include "content/slot/slot_developer_keys.h"
#include "content/slot/slot_machine_builder.h"
#include "content/style/style.h"
#include "content/ui/info_panel.h"
#include "content/ui/scene_button.h"
#include "content/ui/ui_builder.h"
#include "content/ui/wallet_ui.h"
#include "engine/di/container.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/localization/localized_string.h"
#include "game/battle/battle_speed.h"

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

    // Read and checked at start-up: nothing here reads a file.
    const GameConfig& config = gameConfig();
    const GameAssets::Scripts::ImagesStorage* images = nullptr;
    if (engine::Container* c = engine.injector())
        images = c->tryResolve<GameAssets::Scripts::ImagesStorage>();
    if (!images) images = &config.images;
    engine::GameObject* definitions = buildMagicDefinitions(engine, config.magics);
    Zor::SlotGame* slotGame = buildSlotMachine(root, *definitions, *images, config.slotGame);
    buildInfoPanel(engine);

    SlotDeveloperKeys* slotKeys = nullptr;
    if (developerKeys()) {
        engine::GameObject* dev = engine.createObject("SlotDeveloper");
        slotKeys = dev->addComponent<SlotDeveloperKeys>();
        slotKeys->reelKeys = true;
        dev->addComponent<EnemyDeveloperKeys>();
    }

    // Both on dark plates: the sky behind the title is pale, the grass behind the hint busy.
    // The title names the location and the level; the header's right keeps room beside the gear.
    ui::image(root, "TitlePlate", {-20, 860}, {470, 84}, Color{1, 1, 1, 0.85f}, "ui/panel/dark", true)
        ->setRaycastTarget(false);
    engine::Text* title = ui::label(root, "SceneName", std::string(), style::kTextBody, {-20, 860}, {440, 80},
                                    Color::rgba8(255, 214, 84), true);
    const PlayedLevel played = playedLevel();
    title->gameObject().addComponent<Tesk::LocalizedString>()->SetKey(
        "battle_header", {Tesk::TextArg::key(locationNameKey(played.location)),
                          Tesk::TextArg::plain(std::to_string(played.level + 1))});
    if (developerKeys()) {
        // Every developer key, in two lines.
        ui::image(root, "HintPlate", {0, -896}, {1060, 116}, Color{1, 1, 1, 0.8f}, "ui/panel/dark", true)
            ->setRaycastTarget(false);
        ui::label(root, "DeveloperHint", ui::loc("battle_developer_hint"), 34, {0, -896}, {1020, 100},
                  Color::white());
    }
    ui::sceneButton(root, "BackButton", ui::loc("button_back"), {-400, 860}, {220, 100}, kMainMenuScene,
                    "ui/button/orange");
    options::addOptionsButton(root, {420, 860});
    // The battle speed: x1, x2, x3 in turn, kept in the preferences.
    engine::Button* speedButton =
        ui::button(root, "BattleSpeedButton", "x1", {-400, 740}, {160, 90}, {}, "ui/button/orange");
    options::addClickSound(speedButton->gameObject());
    auto* speed = speedButton->gameObject().addComponent<GameAssets::Scripts::BattleSpeed>();
    if (auto* label = speedButton->gameObject().getComponentInChildren<engine::Text>(true))
        speed->label = label->handle<engine::Text>();
    speedButton->gameObject().addComponent<GameAssets::Scripts::BattleSpeedButton>();
    ui::walletView(root, {390, 690});
    options::buildOptionsPanel(engine, true);

    std::shared_ptr<BoosterCatalogue> catalogue;
    if (engine::Container* c = engine.injector(); c && c->isBound<BoosterCatalogue>())
        catalogue = c->resolveShared<BoosterCatalogue>();
    if (!catalogue) catalogue = std::make_shared<BoosterCatalogue>(loadBoosters());
    auto* choice = buildChoiceScreen(engine, slotGame, *catalogue);
    if (slotKeys) slotKeys->choiceScreen = choice->handle<GameAssets::Scripts::Boosters::ChoiceScreen>();
    if (battleCrowd()) {
        auto* crowd = engine.createObject("BattleCrowd")->addComponent<BattleCrowd>();
        crowd->spawner = parts.spawner;
        crowd->choiceScreen = choice->handle<GameAssets::Scripts::Boosters::ChoiceScreen>();
    }
    // The panels' rewards reach the wallet through its own events.
    engine::GameObject* music = options::addMusic(engine, "music/battle");
    buildBattleResults(engine, *parts.player, music, playerConfig);
}

} // namespace content
