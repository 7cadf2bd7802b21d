/*
 * Assembles the battle scene from configuration: buildBattleLane places the background, the lane,
 * the player and the on-screen displays, then the spawner last, because it takes handles to the
 * player, the wave label and the experience bar. Enemies are described by templates whose
 * functions run when an object is made: enemyShellTemplate gives the body with an empty model
 * holder, and makeEnemiesStats pairs a kind's numbers with the template of its model. Layout
 * positions in the configuration are pixels and are divided by kPixelsPerUnit for the world. The
 * lane's size and the spawner use the same spawnY and spawnHalfWidth, so a change to one must
 * reach the other.
 */
#include "content/battle/battle_builder.h"

#include <algorithm>

#include "content/art/art_kit.h"
#include "content/battle/player_builder.h"
#include "content/style/style.h"
#include "content/ui/ui_builder.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_model.h"
#include "engine/di/container.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "game/battle/base_enemy.h"
#include "game/battle/damage_popup.h"
#include "game/battle/enemy_spawner.h"
#include "game/battle/player.h"
#include "game/battle/stages.h"

namespace content {

using namespace GameAssets::Scripts;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

void registerEnemyModels(engine::Engine& engine) {
    // Every art kit model named "enemy_...", with its animations in the kit's order.
    std::vector<engine::SkeletonModelData> models;
    for (const auto& a : artKitAnimations()) {
        // The lookup skips models registered before this call, which makes a second call harmless.
        // It works only because new models are collected first and added after the loop: adding
        // one at its first animation would make this test skip the rest of its animations.
        if (!std::string_view(a.model).starts_with("enemy_") || engine.skeletons().find(a.model)) continue;
        // Grouping compares with the last collected model alone, so the kit must list the
        // animations of one model next to each other. Split runs would give two models of the same
        // name.
        if (models.empty() || models.back().name != a.model) models.push_back({a.model, {}});
        // The duration is in seconds, the frame count divided by the shared frame rate.
        models.back().animations.push_back(
            {a.animation, float(a.frames) / engine::SkeletonAnimation::kFramesPerSecond});
    }
    for (auto& m : models)
        engine.skeletons().add(std::move(m));
}

engine::ObjectTemplate enemyModelTemplate(const EnemyKindConfig& kind) {
    // The function keeps its own copy of the kind, so the template does not depend on the caller's
    // list staying alive.
    return engine::ObjectTemplate("Model_" + kind.enemyName, [kind](engine::GameObject& root) {
        // Magics find the enemy from a hit box two levels up: enemy, model holder, model.
        const int layer = engine::PhysicsLayers::indexOf(kEnemyLayerName);
        // A negative index means the layer is not defined; the model then stays on the layer it
        // already has.
        if (layer >= 0) root.setLayer(layer);
        // The scale acts on the picture and the hit box together. A kind of scale 1.5 gets a body
        // 1.6 * 1.5 = 2.4 units wide, the same figure widestEnemyBody uses to size the lane.
        root.transform().setLocalScale({kind.scale, kind.scale, 1});
        // The skeleton is looked up when a model is made, not when the template is, so
        // registerEnemyModels must have run before the first enemy appears.
        auto* anim = root.addComponent<engine::SkeletonAnimation>(root.engine().skeletons().find(kind.art));
        anim->setTint(kind.tint);
        // The frame is 2.56 units square with the feet near its bottom; the box covers the body.
        auto* box = root.addComponent<engine::BoxCollider>(Vec2{kEnemyBodyWidth, 1.8f}, Vec2{0, 0.9f});
        box->setIsTrigger(true);
    });
}

std::shared_ptr<EnemiesStatsContainer> makeEnemiesStats(const std::vector<EnemyKindConfig>& kinds) {
    auto out = std::make_shared<EnemiesStatsContainer>();
    for (const auto& k : kinds) {
        // The name is both the record's key and the name that stage profiles refer to as enemyKey,
        // so it must match the configuration exactly.
        EnemyStats s(enemyModelTemplate(k), k.enemyName);
        s.UpdateStats(k.damage, k.attackSpeed, k.maxHp, k.moveSpeed, k.xp);
        out->statsList.push_back(std::move(s));
    }
    return out;
}

namespace {

// A bar: a track image with a fill child that the slider sizes from its value. `plain` bars
// are flat rectangles: a nine-slice's borders do not fit a bar a few pixels high.
engine::Slider* bar(engine::Transform& parent, const std::string& name, Vec2 position, Vec2 size, Color fill,
                    bool plain = false) {
    // Track and fill ignore the pointer and the slider is not interactable: the bar only shows a
    // value, and touches pass through to what lies beneath.
    engine::Image* track =
        ui::image(parent, name, position, size, plain ? Color::rgba8(30, 24, 24, 200) : Color::white(),
                  plain ? "" : "ui/bar/background", !plain);
    track->setRaycastTarget(false);
    auto* slider = track->gameObject().addComponent<engine::Slider>();
    slider->setInteractable(false);
    engine::Image* fillImage =
        ui::image(track->transform(), "Fill", {0, 0}, size, fill, plain ? "" : "ui/bar/fill/green", !plain);
    fillImage->setRaycastTarget(false);
    // The fill starts at the full size of the track; from here the slider controls its extent.
    slider->setFillRect(&fillImage->gameObject());
    return slider;
}

} // namespace

engine::ObjectTemplate enemyShellTemplate(const BattleSceneConfig& config) {
    return engine::ObjectTemplate("Enemy", [config](engine::GameObject& root) {
        engine::Engine& eng = root.engine();
        auto* enemy = root.addComponent<BaseEnemy>();
        enemy->damageColor = config.damageColor;
        enemy->damageEffectDuration = config.damageEffectDuration;
        // The holder stays empty here. It sits between the enemy and its model, giving the two
        // levels that the hit box lookup counts on, so the model must not be attached to the root
        // directly.
        engine::GameObject* holder = eng.createObject("ModelHolder", &root.transform());
        enemy->modelHolder = holder->handle();

        engine::GameObject* canvasObject = eng.createObject("HpCanvas", &root.transform());
        auto& rect = canvasObject->rectTransform();
        rect.setSizeDelta({150, 22});
        // A world-space canvas would otherwise take one layout pixel as one unit; at 0.01 the 150
        // by 22 bar measures 1.5 by 0.22 units.
        rect.setLocalScale({0.01f, 0.01f, 1});
        // Under the feet: the kinds differ in height, not in where they stand.
        rect.setLocalPosition({0, -0.22f, 0});
        auto* canvas = canvasObject->addComponent<engine::Canvas>(engine::CanvasMode::WorldSpace);
        enemy->hpCanvas = canvas->handle<engine::Canvas>();
        enemy->hpCanvasOrder = kEnemyHealthBarsOrder;
        auto* healthBar = canvasObject->addComponent<HealthBar>();
        bar(rect, "HpSlider", {0, 0}, {150, 22}, Color::rgba8(235, 60, 50), true);
        enemy->healthBar = healthBar->handle<HealthBar>();
    });
}

engine::ObjectTemplate damagePopupTemplate() {
    return engine::ObjectTemplate("DamagePopup", [](engine::GameObject& root) {
        auto& rect = root.rectTransform();
        rect.setSizeDelta({240, 70});
        auto* text = root.addComponent<engine::Text>("");
        text->setFontSize(38);
        text->setBold(true);
        text->setRaycastTarget(false);
        // Popups are white or red: always outlined.
        text->setOutline(style::kTextOutline, style::kTextOutlineWidth);
        auto* holder = root.addComponent<DamageTextHolder>();
        holder->DamageText = text->handle<engine::Text>();
        // Text and rectangle are on the same object, so both handles refer to the pop-up's root.
        holder->DamageTextRect = root.handle();
    });
}

namespace {

// The saved location's profile (the last one for a saved location past the list); the meadow's
// look without a configuration.
Stages::LocationProfile playedLocation(const Stages::LocationsConfig* locations) {
    if (!locations || locations->locations.empty()) {
        Stages::LocationProfile meadow;
        meadow.backgroundSprite = "location/meadow";
        return meadow;
    }
    // A save without this key counts as location 0. With three locations, a saved 5 gives index 2,
    // the last one.
    auto it = Tesk::Saves::Int.find(Tesk::Key_Save::location);
    const int saved = it == Tesk::Saves::Int.end() ? 0 : it->second->Value();
    const size_t index = saved >= 0 && size_t(saved) < locations->locations.size()
                             ? size_t(saved)
                             : locations->locations.size() - 1;
    return locations->locations[index];
}

engine::SpriteRenderer* worldSprite(engine::Engine& eng, const std::string& name, const std::string& sprite,
                                    Vec3 at, Vec3 scale, int order) {
    engine::GameObject* o = eng.createObject(name);
    o->transform().setPosition(at);
    o->transform().setLocalScale(scale);
    auto* r = o->addComponent<engine::SpriteRenderer>(eng.sprites().find(sprite));
    r->sortingOrder = order;
    return r;
}

} // namespace

// No kinds gives 0, and the lane is then sized from the spawn width and the margin alone.
float widestEnemyBody(const std::vector<EnemyKindConfig>& kinds) {
    float widest = 0;
    for (const auto& k : kinds)
        widest = std::max(widest, kEnemyBodyWidth * k.scale);
    return widest;
}

// Works in the sprite's own axes before its quarter turn: the x scale sets the lane's height on
// screen and the y scale its width. With playerY -400 and spawnY 600, bottom is -5.5 and top 6.7,
// so the length is 12.2, the centre y 0.6 and the x scale about 2.26.
LanePlacement lanePlacement(const BattleSceneConfig& config, float widestBody) {
    constexpr float kSpriteLength = 5.4f, kSpriteWidth = 1.92f; // units, at the sprite's own size
    constexpr float kMargin = 0.1f;                             // units of path beside the body
    const float bottom = config.playerY / kPixelsPerUnit - 1.5f;
    const float spawnY = config.spawnY / kPixelsPerUnit;
    const float top = spawnY + 0.7f;
    const float length = top - bottom;
    // Half the path needed at the spawn line: an enemy's centre can be spawnHalfWidth off the
    // middle and its body reaches half a width further. For 200 pixels and a 1.6 unit body this is
    // 2 + 0.8 + 0.1 = 2.9 units.
    const float reach = config.spawnHalfWidth / kPixelsPerUnit + widestBody / 2 + kMargin;
    // lanePathHalf takes the place along the lane as a fraction of its length and gives half the
    // path as a fraction of the sprite's width; dividing by it turns the needed reach into the
    // full sprite width.
    const float width = reach / lanePathHalf((spawnY - bottom) / length);
    return {{0, (bottom + top) / 2, 0}, {length / kSpriteLength, width / kSpriteWidth, 1}};
}

BattleParts buildBattleLane(engine::Engine& eng, engine::Transform& uiRoot, const BattleSceneConfig& config,
                            const PlayerConfig& playerConfig) {
    engine::Container* container = eng.injector();
    // Without a container or a registered configuration this stays null, and playedLocation falls
    // back to the meadow.
    const Stages::LocationsConfig* locations =
        container ? container->tryResolve<Stages::LocationsConfig>() : nullptr;
    registerEnemyModels(eng);

    // In the world, so the enemies walk over it: the interface paints after the world.
    const Stages::LocationProfile location = playedLocation(locations);
    worldSprite(eng, "Background", location.backgroundSprite, {0, 0, 0}, {2, 2, 1}, -1000);
    const float spawnY = config.spawnY / kPixelsPerUnit;
    const LanePlacement placed = lanePlacement(config, widestEnemyBody(loadEnemyKinds()));
    engine::SpriteRenderer* lane =
        worldSprite(eng, "Lane", location.laneSprite, placed.position, placed.scale, -900);
    // The quarter turn stands the sprite upright; lanePlacement's scales are swapped to suit it,
    // so neither can change alone.
    lane->transform().setEulerAngles({0, 0, 90});

    BattleParts parts;
    Player* player = buildPlayer(eng, uiRoot, config.playerY, playerConfig);
    parts.player = player;

    // The wave label and the experience bar, between the reels and the scene's top bar.
    Stages::StagesView* stagesView =
        ui::rectObject(uiRoot, "WaveLabel", {0, 700}, {500, 70})->addComponent<Stages::StagesView>();
    engine::Text* waveText = stagesView->gameObject().addComponent<engine::Text>("");
    waveText->setFontSize(46);
    waveText->setBold(true);
    waveText->setColor(Color::rgba8(255, 240, 200));
    waveText->setRaycastTarget(false);
    ui::outlineIfLight(*waveText);
    stagesView->stageText = waveText->handle<engine::Text>();

    engine::GameObject* xpObject = ui::rectObject(uiRoot, "XpBar", {0, 770}, {620, 40});
    // The object stays inactive until the view has its slider and text, so the view is not running
    // with empty handles. The pop-up spawner and the enemy spawner below are set up the same way.
    xpObject->setActive(false);
    auto* xpView = xpObject->addComponent<XpView>();
    engine::Slider* xpSlider =
        bar(xpObject->transform(), "XpSlider", {0, 0}, {620, 34}, Color::rgba8(120, 200, 255));
    engine::Text* xpText = ui::label(xpObject->transform(), "XpText", "", style::kTextSmall, {0, 2},
                                     {620, 40}, Color::white(), true);
    xpView->xpSlider = xpSlider->handle<engine::Slider>();
    xpView->xpText = xpText->handle<engine::Text>();
    xpObject->setActive(true);

    // Above the interface and the enemies' health bars, below every modal.
    engine::GameObject* popupCanvas = ui::canvas(eng, "PopupCanvas", kDamagePopupsOrder);
    engine::GameObject* popupObject = eng.createObject("DamagePopUpSpawner");
    popupObject->setActive(false);
    auto* popups = popupObject->addComponent<DamagePopUpSpawner>();
    popups->damageTextTemplate = damagePopupTemplate();
    popups->uiCanvas = popupCanvas->getComponent<engine::Canvas>()->handle<engine::Canvas>();
    popupObject->setActive(true);

    engine::GameObject* spawnerObject = eng.createObject("EnemySpawner");
    spawnerObject->setActive(false);
    // The spawner stands on the spawn line, the same height lanePlacement used to measure the
    // path.
    spawnerObject->transform().setPosition({0, spawnY, 0});
    auto* spawner = spawnerObject->addComponent<EnemySpawner>();
    // Converted to units here, as the spawner works in world space while the configuration is in
    // pixels.
    spawner->spawnHalfWidth = config.spawnHalfWidth / kPixelsPerUnit;
    spawner->delayBetweenStages = config.delayBetweenStages;
    spawner->stageSpawnDuration = config.stageSpawnDuration;
    spawner->player = player->handle<DamageableEntity>();
    spawner->enemyTemplate = enemyShellTemplate(config);
    spawner->stagesView = stagesView->handle<Stages::StagesView>();
    spawner->xpView = xpView->handle<XpView>();
    spawnerObject->setActive(true);
    parts.spawner = spawner;
    return parts;
}

} // namespace content
