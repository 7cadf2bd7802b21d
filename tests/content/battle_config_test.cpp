// The battle's configuration files: the shipped content makes three locations of five levels
// from at least five kinds of enemy that look different, and broken files are refused when
// they load with the file, the field and the reason.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <tuple>

#include "content/art/art_kit.h"
#include "content/battle/battle_builder.h"
#include "content/battle/battle_config.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/physics/layers.h"
#include "game/battle/base_enemy.h"

using namespace content;
using namespace GameAssets::Scripts;

// The list sizes are asserted, so a short list ends the test, while the checks on single kinds
// only expect, so one run can report several faulty kinds, each traced by its name.
TEST(BattleConfig, ShippedLocationsLevelsAndKindsAreComplete) {
    const std::vector<EnemyKindConfig> kinds = loadEnemyKinds();
    ASSERT_GE(kinds.size(), 5u);
    // A look is the art plus the red, green and blue of its tint. Two kinds that share all four
    // collapse into one entry, so five kinds with one such pair give a set of four and fail the
    // size comparison after the loop. Alpha is left out: a difference in alpha alone does not
    // count as a different look.
    std::set<std::tuple<std::string, float, float, float>> looks;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.enemyName);
        EXPECT_NE(k.enemyName.find('_'), std::string::npos);
        // The art name must lead to at least one walk frame in the kit, so a misspelt art name in
        // the file fails here under the kind's own trace.
        EXPECT_GT(artKitFrameCount(k.art, EnemySkeletonAnimationKeys::FrontWalk), 0);
        looks.insert({k.art, k.tint.r, k.tint.g, k.tint.b});
    }
    EXPECT_EQ(looks.size(), kinds.size()) << "every kind looks different";

    const Stages::LocationsConfig locations = loadLocations();
    ASSERT_GE(locations.locations.size(), 3u);
    for (const auto& l : locations.locations)
        EXPECT_GE(l.levels.size(), 5u);
    EXPECT_GE(loadStageXp().xpForStageComplete.size(), 3u);
    const BattleSceneConfig scene = loadBattleScene();
    // A larger y lies further up the lane, so enemies must start above the player for the approach
    // to have any length.
    EXPECT_GT(scene.spawnY, scene.playerY);
}

TEST(BattleConfig, BrokenFilesAreRefusedWithTheFieldAndTheReason) {
    // The one valid enemy record. The profiles below refer to its name, slime_1, so a key such as
    // ghost_9 is unknown simply because this list does not hold it.
    const std::string kind = R"({"enemyName": "slime_1", "damage": 1, "attackSpeed": 1, "maxHp": 5,
                                 "moveSpeed": 1, "xp": 1, "model": {"art": "enemy_slime"}})";
    const std::vector<EnemyKindConfig> kinds =
        parseEnemyKinds(R"({"enemies": [)" + kind + "]}", "enemies.json");
    // Wraps the text in one location with one level. The profiles text lands inside the stages
    // array, so it may hold several stages parted by commas, as the third case does. The default
    // single place matches the single level, which keeps the button count right unless a case
    // replaces it.
    auto level = [](const std::string& profiles, const std::string& places = R"([{"x": 0, "y": 0}])") {
        return R"({"locations": [{"menuModel": "m", "backgroundSprite": "b", "levelButtons": )" + places +
               R"(, "levels": [{"stages": [)" + profiles + "]}]}]}";
    };
    struct Case {
        std::string text;
        std::string message;
    };
    // The paths in the messages count from zero. An amount of 0 is within range for one profile,
    // yet the third case is refused because neither of its two stages brings an enemy: one list is
    // empty and the other asks for 0. The last two cases miss the one-place-per-level rule from
    // both sides, with 0 and with 2 places.
    const Case cases[] = {
        {level(R"({"enemyProfiles": [{"enemyKey": "ghost_9", "amount": 2}]})"),
         "locations.json: locations[0].levels[0].stages[0]: enemy 'ghost_9' has no record in enemies.json"},
        {level(R"({"enemyProfiles": [{"enemyKey": "slime_1", "amount": -1}]})"),
         "locations.json: locations[0].levels[0].stages[0].enemyProfiles[0].amount: must be at least 0 (is "
         "-1)"},
        {level(R"({"enemyProfiles": []}, {"enemyProfiles": [{"enemyKey": "slime_1", "amount": 0}]})"),
         "locations.json: locations[0].levels[0]: has no enemy in any stage"},
        {R"({"locations": []})", "locations.json: locations: needs at least 1 entries (has 0)"},
        {level(R"({"enemyProfiles": [{"enemyKey": "slime_1", "amount": 1}]})", "[]"),
         "locations.json: locations[0].levelButtons: has 0 places for 1 levels"},
        {level(R"({"enemyProfiles": [{"enemyKey": "slime_1", "amount": 1}]})",
               R"([{"x": 0, "y": 0}, {"x": 10, "y": 90}])"),
         "locations.json: locations[0].levelButtons: has 2 places for 1 levels"},
    };
    for (const Case& c : cases) {
        try {
            // Parsing sees only the one text, while validation also takes the enemy list, which is
            // what lets it find a key without a record. Either step may throw, so both stand
            // inside the try.
            validateLocations(parseLocations(c.text, "locations.json"), kinds, "locations.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ConfigError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The same valid record twice is refused, so the fault lies in the repeated name and not in a
    // field.
    EXPECT_THROW(parseEnemyKinds(R"({"enemies": [)" + kind + "," + kind + "]}", "enemies.json"), ConfigError)
        << "a name twice";
    EXPECT_THROW(parseStageXp(R"({"xpForStageComplete": [10, 0]})", "stage_xp.json"), ConfigError);
}

TEST(BattleConfig, AKindsModelPlaysTheEnemyAnimationsOnTheEnemyLayer) {
    // The game names its layers at start-up (layer 8 is its "Enemy").
    engine::PhysicsLayers::define(8, kEnemyLayerName);
    engine::Engine e;
    registerArtKit(false, e.sprites());
    registerEnemyModels(e);
    EnemyKindConfig kind;
    kind.enemyName = "slime_4";
    kind.art = "enemy_slime";
    // Green and blue at one half keep this tint apart from plain white, so a template that dropped
    // the configured tint would show in the comparison below.
    kind.tint = {1, 0.5f, 0.5f, 1};
    engine::GameObject* model = enemyModelTemplate(kind).instantiate(e);
    auto* anim = model->getComponent<engine::SkeletonAnimation>();
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->tint(), kind.tint);
    for (const char* name :
         {EnemySkeletonAnimationKeys::FrontIdle, EnemySkeletonAnimationKeys::FrontWalk,
          EnemySkeletonAnimationKeys::FrontAttack, EnemySkeletonAnimationKeys::FrontDeath}) {
        // The name is read back after it is set, which shows that the skeleton took the animation,
        // and the sprite check shows that there is a picture for it.
        anim->setAnimationName(name);
        EXPECT_EQ(anim->animationName(), name);
        EXPECT_TRUE(anim->currentSprite()) << name;
    }
    EXPECT_EQ(model->layer(), 8);

    // Every shipped kind's model plays its walk.
    for (const EnemyKindConfig& k : loadEnemyKinds()) {
        auto* a = enemyModelTemplate(k).instantiate(e)->getComponent<engine::SkeletonAnimation>();
        a->setAnimationName(EnemySkeletonAnimationKeys::FrontWalk);
        EXPECT_EQ(a->animationName(), EnemySkeletonAnimationKeys::FrontWalk) << k.enemyName;
    }
}

// Every enemy the spawner may place stands on the drawn path, whole, from the spawn line down to
// where it stops before the character: the spread and the lane's width agree, measured on the
// lane's own pixels.
TEST(BattleConfig, EnemiesSpawnAndWalkOnTheDrawnPath) {
    const BattleSceneConfig scene = loadBattleScene();
    const float body = widestEnemyBody(loadEnemyKinds());
    ASSERT_GT(body, 0);
    const LanePlacement lane = lanePlacement(scene, body);
    engine::SpriteRegistry art;
    registerArtKit(true, art);
    for (const auto& location : loadLocations().locations) {
        SCOPED_TRACE(location.laneSprite);
        const engine::SpriteData* sprite = art.prepared(art.find(location.laneSprite));
        ASSERT_TRUE(sprite && sprite->pixels);
        // The sprite stands upright: its width runs up the lane, its height across it.
        auto alphaAt = [&](float x, float y) {
            const float col =
                float(sprite->width) / 2 + (y - lane.position.y) * sprite->pixelsPerUnit / lane.scale.x;
            const float row = float(sprite->height) / 2 + x * sprite->pixelsPerUnit / lane.scale.y;
            if (col < 0 || row < 0 || col >= float(sprite->width) || row >= float(sprite->height)) return 0.f;
            return float((*sprite->pixels)[(size_t(row) * size_t(sprite->width) + size_t(col)) * 4 + 3]) /
                   255;
        };
        const float spread = scene.spawnHalfWidth / kPixelsPerUnit;
        const float spawnY = scene.spawnY / kPixelsPerUnit;
        const float stopY = scene.playerY / kPixelsPerUnit + BaseEnemy::kStopAbovePlayer;
        for (float y = spawnY; y >= stopY; y -= 0.25f) {
            // The path's ends fade into the grass; across it, its sides must hold every body.
            const float middle = alphaAt(0, y);
            ASSERT_GT(middle, 0.1f) << "the path reaches y " << y;
            for (float x : {-spread - body / 2, -spread + body / 2, spread - body / 2, spread + body / 2})
                EXPECT_GE(alphaAt(x, y), middle * 0.9f) << "x " << x << " y " << y;
        }
    }
}

// Each location's lane is made of its own ground: the fringe along the path's sides, where the
// ground around reaches over it, is nearer in colour to that location's ground than to any
// other location's.
TEST(BattleConfig, EachLocationsLaneBlendsIntoItsOwnGround) {
    engine::SpriteRegistry art;
    registerArtKit(true, art);
    using Rgb = std::array<double, 3>;
    auto mean = [&](const std::string& name, auto&& take) {
        const engine::SpriteData* d = art.prepared(art.find(name));
        EXPECT_TRUE(d && d->pixels) << name;
        Rgb sum{};
        double count = 0;
        if (!d || !d->pixels) return sum;
        for (int y = 0; y < d->height; ++y)
            for (int x = 0; x < d->width; ++x) {
                const auto* p = &(*d->pixels)[(size_t(y) * size_t(d->width) + size_t(x)) * 4];
                if (!take(x, y, d->width, d->height, p[3] / 255.0)) continue;
                for (int c = 0; c < 3; ++c)
                    sum[size_t(c)] += p[c];
                ++count;
            }
        for (double& c : sum)
            c /= std::max(1.0, count);
        return sum;
    };
    const auto& locations = loadLocations().locations;
    ASSERT_GE(locations.size(), 2u);
    std::vector<Rgb> grounds, fringes;
    for (const auto& l : locations) {
        // The ground: the lower third of the background, where the lane lies.
        grounds.push_back(
            mean(l.backgroundSprite, [](int, int y, int, int h, double) { return y > h * 2 / 3; }));
        // The fringe: half-covered pixels along the sides, away from the faded ends.
        fringes.push_back(mean(l.laneSprite, [](int x, int, int w, int, double a) {
            return x > w / 6 && x < w * 4 / 5 && a > 0.3 && a < 0.8;
        }));
    }
    auto distance = [](const Rgb& a, const Rgb& b) {
        return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
    };
    for (size_t i = 0; i < locations.size(); ++i)
        for (size_t j = 0; j < locations.size(); ++j) {
            if (j == i) continue;
            EXPECT_LT(distance(fringes[i], grounds[i]), distance(fringes[i], grounds[j]))
                << locations[i].laneSprite << " against the ground of " << locations[j].backgroundSprite;
        }
}
