/*
 * Builds the player's side of a battle: the animated character with its health bar, and the
 * victory and defeat panels with the reward ranges. buildPlayer registers the model, assembles the
 * character while it is inactive and returns it; buildBattleResults takes such a character and
 * hands it both panels, so it has to run second. The panels come from one template and differ in
 * component type, texts, colour and sounds. Their explanatory lines are callbacks, which take the
 * money as an argument.
 */
#include "content/battle/player_builder.h"

#include "content/art/art_kit.h"
#include "content/battle/battle_builder.h"
#include "content/battle/result_texts.h"
#include "content/options/options_ui.h"
#include "content/style/style.h"
#include "content/ui/ui_builder.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_model.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "framework/sound/sound.h"
#include "game/audio/audio_controller.h"
#include "game/battle/player.h"
#include "game/battle/result_panels.h"
#include "game/battle/reward_holder.h"

namespace content {

using namespace GameAssets::Scripts;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kPlayerModel = "mage";
// Under the options panel (100), over the battle's interface.
constexpr int kResultsCanvasOrder = 90;

// A jingle or a loop on its own source that follows the music setting; it waits to be played.
Audio::AudioController* panelSound(GameObject& parent, const std::string& name, const std::string& clip,
                                   bool loop) {
    GameObject* o = parent.engine().createObject(name, &parent.transform());
    auto* source = o->addComponent<engine::AudioSource>(parent.engine().clips().find(clip));
    source->setPlayOnAwake(false);
    source->setLoop(loop);
    if (auto* g = engine::AudioMixer::of(parent.engine()).group(Tesk::Sound::kMusicGroup))
        source->setOutputGroup(g);
    auto* controller = o->addComponent<Audio::AudioController>();
    controller->audioType = SettingsType::Music;
    return controller;
}

// The button's action is a component of type Handler on the button's own object, so Exit and
// Restart share this code and need no callback.
template <class Handler>
engine::Button* resultButton(engine::Transform& parent, const std::string& name, const char* key, Vec2 at,
                             const std::string& sprite) {
    engine::Button* b = ui::button(parent, name, ui::loc(key), at, {300, 120}, {}, sprite);
    options::addClickSound(b->gameObject());
    b->gameObject().addComponent<Handler>();
    return b;
}

// One panel: a dimmer over the whole screen holding the body (title, a turning wheel of light
// behind the coin, the amount, the two buttons).
template <class Panel>
Panel* resultPanel(engine::Transform& canvas, const std::string& name, const char* titleKey, Color titleColor,
                   const std::string& jingle, const std::string& music, engine::GameObject* fightMusic) {
    // The panel stays active to hear its event; the dimmer under it is what shows.
    GameObject& root = *ui::rectObject(canvas, name, {0, 0}, {0, 0});
    ui::stretch(root.rectTransform());
    engine::Image* background = ui::image(root.transform(), "Background", {0, 0}, {0, 0}, Color::clear());
    ui::stretch(background->gameObject().rectTransform());
    // Positions inside are measured from the panel's centre with y upwards. The body reaches 380
    // either way, so the title, centred at 276 and 130 high, ends at 341, and the buttons end at
    // -330.
    GameObject* content = ui::rectObject(background->transform(), "Content", {0, 80}, {820, 760});
    ui::image(content->transform(), "Body", {0, 0}, {820, 760}, Color::white(), "ui/panel/dark", true);
    ui::label(content->transform(), "Title", ui::loc(titleKey), 86, {0, 276}, {760, 130}, titleColor, true);
    // The wheel and the coin share one centre; 360 against 170 leaves a rim of 95 on each side.
    // Neither takes raycasts, so they cannot catch a press.
    engine::Image* wheel = ui::image(content->transform(), "Wheel", {0, 110}, {360, 360},
                                     Color{1, 0.9f, 0.5f, 0.45f}, "ui/rays");
    wheel->setRaycastTarget(false);
    wheel->gameObject().addComponent<WallCircleSpinner>()->duration = 8;
    ui::image(content->transform(), "Coin", {0, 110}, {170, 170}, Color::white(), "ui/coin")
        ->setRaycastTarget(false);
    engine::Text* reward = ui::label(content->transform(), "Reward", "0", 72, {0, -40}, {600, 100},
                                     Color::rgba8(255, 220, 90), true);
    // Two lines are enough because victoryLines and defeatLines return at most two. They sit at
    // -118 and -164, above the buttons, and start hidden because they have no text yet.
    std::vector<engine::Handle<engine::Text>> lines;
    for (int k = 0; k < 2; ++k) {
        engine::Text* line =
            ui::label(content->transform(), "Info" + std::to_string(k), std::string(), style::kTextSmall,
                      {0, -118 - 46 * float(k)}, {800, 46}, Color::white());
        line->gameObject().setActive(false);
        lines.push_back(line->handle<engine::Text>());
    }
    // Escape leaves for the menu.
    resultButton<Exit>(content->transform(), "ExitButton", "result_menu", {-180, -270}, "ui/button/orange")
        ->setCancel(true);
    resultButton<Restart>(content->transform(), "RestartButton", "result_restart", {180, -270},
                          "ui/button/green");

    auto* panel = root.addComponent<Panel>();
    panel->backgroundImage = background->template handle<engine::Image>();
    panel->rewardText = reward->template handle<engine::Text>();
    panel->infoLines = std::move(lines);
    panel->contentHolder = content->handle();
    // The handle stays unset when there is no fight music object or when it carries no controller.
    if (fightMusic)
        if (auto* c = fightMusic->getComponent<Audio::AudioController>())
            panel->fightMusicController = c->template handle<Audio::AudioController>();
    // Both sounds hang from the root and not from the dimmer, so they do not depend on the dimmer
    // being shown. The jingle does not loop, the music does.
    panel->jingleController =
        panelSound(root, "Jingle", jingle, false)->template handle<Audio::AudioController>();
    panel->resultPanelMusicController =
        panelSound(root, "Music", music, true)->template handle<Audio::AudioController>();
    return panel;
}

// Looks the amount up without creating an entry, so a player with nothing saved yet counts as
// having 0.
int savedMoney() {
    auto it = Tesk::Saves::Int.find(Tesk::Key_Save::money_amount());
    return it == Tesk::Saves::Int.end() ? 0 : int(it->second->Value());
}

} // namespace

// The early return lets this be called for each battle without adding the model to the same engine
// twice.
void registerPlayerModel(engine::Engine& engine) {
    if (engine.skeletons().find(kPlayerModel)) return;
    // The character's names for the art's animations.
    const std::pair<const char*, const char*> names[] = {
        {PlayerAnimationName::IdleAnimation, "idle"},
        {PlayerAnimationName::AttackAnimation, "attack"},
        {PlayerAnimationName::SpecialAttackAnimation, "attack"},
        {PlayerAnimationName::DeathAnimation, "death"},
        {PlayerAnimationName::WinAnimation, "win"},
        {PlayerAnimationName::FlyAnimation, "walk"},
    };
    // Each length is the art's frame count divided by the frame rate: as many frames as
    // kFramesPerSecond make one second. Names may share one art animation, as both attacks do.
    engine::SkeletonModelData model{kPlayerModel, {}};
    for (auto [name, art] : names)
        model.animations.push_back(
            {name, float(artKitFrameCount(kPlayerModel, art)) / engine::SkeletonAnimation::kFramesPerSecond,
             art});
    engine.skeletons().add(std::move(model));
}

Player* buildPlayer(engine::Engine& eng, engine::Transform& uiRoot, float playerY,
                    const PlayerConfig& config) {
    registerPlayerModel(eng);
    GameObject* o = eng.createObject("Player");
    // playerY comes in layout pixels and the character stands in world units, hence the division.
    o->transform().setPosition({0, playerY / kPixelsPerUnit, 0});
    // The object stays inactive until its components, values and handles are in place, and is
    // switched on just before it is returned.
    o->setActive(false);

    GameObject* model = eng.createObject("Model", &o->transform());
    model->transform().setLocalScale({0.9f, 0.9f, 1});
    auto* anim = model->addComponent<engine::SkeletonAnimation>(eng.skeletons().find(kPlayerModel));
    anim->sortingOrder = 1500;
    // The attack point is a child of the character and not of the model, so the model's 0.9 scale
    // does not shorten its height: 1.4 stays 1.4 units.
    GameObject* attackPoint = eng.createObject("AttackPoint", &o->transform());
    attackPoint->transform().setLocalPosition({0, config.attackPointHeight, 0});

    // The bar lies on the interface under the character's feet, with the health beside it.
    GameObject* barObject = ui::rectObject(uiRoot, "PlayerHealthBar", {0, playerY - 50}, {360, 44});
    // Here playerY is used undivided, because the interface is laid out in pixels: -760 puts the
    // bar's centre at -810. Both places derive from the same value, so moving the character moves
    // its bar too.
    auto* bar = barObject->addComponent<PlayerHealthBar>();
    engine::Image* track = ui::image(barObject->transform(), "HpSlider", {0, 0}, {360, 40}, Color::white(),
                                     "ui/bar/background", true);
    track->setRaycastTarget(false);
    auto* slider = track->gameObject().addComponent<engine::Slider>();
    // The slider only displays a value here, so it must not react to being dragged.
    slider->setInteractable(false);
    engine::Image* fill =
        ui::image(track->transform(), "Fill", {0, 0}, {360, 40}, Color::white(), "ui/bar/fill/red", true);
    fill->setRaycastTarget(false);
    slider->setFillRect(&fill->gameObject());
    engine::Text* text = ui::label(barObject->transform(), "HealthText", "", style::kTextSmall, {0, 2},
                                   {360, 44}, Color::white(), true);
    bar->healthText = text->handle<engine::Text>();

    auto* player = o->addComponent<Player>();
    player->health = config.health;
    player->maxAttackDistance = config.maxAttackDistance;
    player->attackPoint = attackPoint->handle();
    player->skeletonAnimation = anim->handle<engine::SkeletonAnimation>();
    player->healthBar = bar->handle<HealthBar>();
    o->setActive(true);
    return player;
}

void buildBattleResults(engine::Engine& eng, Player& player, GameObject* fightMusic,
                        const PlayerConfig& config) {
    GameObject* holderObject = eng.createObject("RewardHolder");
    // Inactive while the ranges are copied in, so that it is switched on with the configured
    // amounts and not its defaults.
    holderObject->setActive(false);
    auto* rewards = holderObject->addComponent<RewardHolder>();
    rewards->minVictoryReward = config.minVictoryReward;
    rewards->maxVictoryReward = config.maxVictoryReward;
    rewards->minDefeatReward = config.minDefeatReward;
    rewards->maxDefeatReward = config.maxDefeatReward;
    holderObject->setActive(true);

    GameObject* canvas = ui::canvas(eng, "ResultsCanvas", kResultsCanvasOrder);
    auto* victory =
        resultPanel<VictoryPanel>(canvas->transform(), "VictoryPanel", "result_victory",
                                  Color::rgba8(255, 214, 84), "sfx/victory", "music/victory", fightMusic);
    auto* defeat =
        resultPanel<DefeatPanel>(canvas->transform(), "DefeatPanel", "result_defeat",
                                 Color::rgba8(240, 110, 90), "sfx/defeat", "music/defeat", fightMusic);
    // What each says under the money: of the level this battle plays, and of the money the
    // player holds once the reward is paid.
    const PlayedLevel played = playedLevel();
    // The balance is read while the panels are built, and the reward is added when the text is
    // made: 100 saved and 30 earned are judged as 130. Reading it after the reward is paid would
    // count the reward twice.
    const int moneyBefore = savedMoney();
    // The lambdas hold copies, since they outlive this function. Keeping the level from the time
    // of building lets victoryLines compare it with the one saved by then.
    victory->explain = [played](int) { return victoryLines(played); };
    defeat->explain = [played, moneyBefore](int money) { return defeatLines(played, moneyBefore + money); };
    player.victoryPanel = victory->handle<ResultPanel>();
    player.defeatPanel = defeat->handle<ResultPanel>();
}

} // namespace content
