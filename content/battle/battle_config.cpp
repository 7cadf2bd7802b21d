/*
 * Turns JSON text into the battle's configuration structures and hands out the ones already
 * loaded. The parsers read through Field, which carries the source name and the path for error
 * messages and checks ranges, so the battle code can rely on the limits set here.
 * validateLocations is a separate step because it compares two documents, and it has to run after
 * both the locations and the enemy kinds are parsed. The load functions return references into
 * gameConfig() rather than parsing again, and playedLevel combines that data with the player's
 * saves.
 */
#include "content/battle/battle_config.h"

#include <algorithm>
#include <set>

#include "content/config/game_config.h"
#include "content/util/config_json.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"

namespace content {

using config::Field;
using config::json;
using namespace GameAssets::Scripts;

namespace {

// More enemies of one kind in one stage than a lane can hold would only stall the battle.
constexpr int kMaxStageEnemies = 1000;

engine::Color colorOf(const Field& f) {
    // The argument of arraySize is a minimum, so the comparison is what turns away a fifth entry.
    // Channels are fractions: [1, 0.5, 0, 1] is an opaque orange, while 255 is out of range.
    if (f.arraySize(4) != 4) f.fail("needs exactly 4 entries (r, g, b, a from 0 to 1)");
    float c[4];
    for (size_t i = 0; i < 4; ++i) {
        c[i] = f[i].number(0, 1);
    }
    return {c[0], c[1], c[2], c[3]};
}

} // namespace

std::vector<EnemyKindConfig> parseEnemyKinds(const std::string& text, const std::string& source) {
    const json doc = config::parse(text, source);
    Field root(source, doc, "");
    Field list = root.at("enemies");
    std::vector<EnemyKindConfig> out;
    std::set<std::string> names;
    for (size_t i = 0, n = list.arraySize(1); i < n; ++i) {
        Field e = list[i];
        EnemyKindConfig k;
        k.enemyName = e.at("enemyName").text();
        // Stages refer to enemies by this name, so two records sharing it would leave unclear
        // which one is meant. insert reports a repeat through its second result.
        if (!names.insert(k.enemyName).second) e.at("enemyName").fail("'" + k.enemyName + "' is named twice");
        k.damage = e.at("damage").number(0, config::kMaxStartDamage);
        k.attackSpeed = e.at("attackSpeed").number(0.05f, 600); // a period: 0 would attack every frame
        // Health starts at 1 or more, so no kind enters the battle already dead. Damage and speed
        // may be 0.
        k.maxHp = e.at("maxHp").number(1, 1e9f);
        k.moveSpeed = e.at("moveSpeed").number(0, 100);
        k.xp = e.at("xp").integer(0, 1'000'000);
        Field model = e.at("model");
        k.art = model.at("art").text();
        // Tint and scale are optional; a record without them keeps the defaults of
        // EnemyKindConfig.
        if (model.has("tint")) k.tint = colorOf(model.at("tint"));
        if (model.has("scale")) k.scale = model.at("scale").number(0.05f, config::kMaxScale);
        out.push_back(std::move(k));
    }
    return out;
}

Stages::LocationsConfig parseLocations(const std::string& text, const std::string& source) {
    const json doc = config::parse(text, source);
    Field root(source, doc, "");
    Field list = root.at("locations");
    Stages::LocationsConfig out;
    for (size_t i = 0, n = list.arraySize(1); i < n; ++i) {
        Field l = list[i];
        Stages::LocationProfile location;
        location.menuModel = l.at("menuModel").text();
        location.backgroundSprite = l.at("backgroundSprite").text();
        if (l.has("laneSprite")) location.laneSprite = l.at("laneSprite").text();
        Field levels = l.at("levels");
        // A location needs at least one level and a level at least one stage.
        for (size_t j = 0, nl = levels.arraySize(1); j < nl; ++j) {
            Field stages = levels[j].at("stages");
            Stages::StagesConfig level;
            for (size_t s = 0, ns = stages.arraySize(1); s < ns; ++s) {
                Field profiles = stages[s].at("enemyProfiles");
                Stages::StageProfile stage;
                // A stage may have no profiles at all, and an amount may be 0. Whether the level
                // as a whole has an enemy is left to validateLocations.
                for (size_t p = 0, np = profiles.arraySize(0); p < np; ++p)
                    stage.enemyProfiles.push_back({profiles[p].at("enemyKey").text(),
                                                   profiles[p].at("amount").integer(0, kMaxStageEnemies)});
                level.stages.push_back(std::move(stage));
            }
            location.levels.push_back(std::move(level));
        }
        Field places = l.at("levelButtons");
        // An empty list passes here but still fails the count check below, since there is at least
        // one level.
        for (size_t j = 0, np = places.arraySize(0); j < np; ++j)
            location.levelButtons.push_back(
                {places[j].at("x").number(-2000), places[j].at("y").number(-2000)});
        // The menu shows one button per level: a level without one could never be started.
        if (location.levelButtons.size() != location.levels.size())
            places.fail("has " + std::to_string(location.levelButtons.size()) + " places for " +
                        std::to_string(location.levels.size()) + " levels");
        out.locations.push_back(std::move(location));
    }
    return out;
}

void validateLocations(const Stages::LocationsConfig& locations, const std::vector<EnemyKindConfig>& kinds,
                       const std::string& source) {
    std::set<std::string> names;
    for (const auto& k : kinds)
        names.insert(k.enemyName);
    for (size_t i = 0; i < locations.locations.size(); ++i) {
        const auto& levels = locations.locations[i].levels;
        for (size_t j = 0; j < levels.size(); ++j) {
            // The path is built up front for both messages below, in the form
            // "locations[0].levels[2]", to lead straight to the faulty entry.
            const std::string at =
                source + ": locations[" + std::to_string(i) + "].levels[" + std::to_string(j) + "]";
            int enemies = 0;
            for (size_t s = 0; s < levels[j].stages.size(); ++s)
                for (const auto& p : levels[j].stages[s].enemyProfiles) {
                    // The name is checked even when the amount is 0, so a misspelt key does not
                    // stay hidden until someone raises the amount.
                    if (!names.contains(p.enemyKey))
                        throw ConfigError(at + ".stages[" + std::to_string(s) + "]: enemy '" + p.enemyKey +
                                          "' has no record in enemies.json");
                    // Summed over all stages of the level, so an empty stage is accepted beside a
                    // filled one. At 1000 per profile at most, the sum would need over two million
                    // profiles to overflow an int.
                    enemies += p.amount;
                }
            // A level without enemies would never end: victory is tested when an enemy dies.
            if (enemies == 0) throw ConfigError(at + ": has no enemy in any stage");
        }
    }
}

StageXpContainer parseStageXp(const std::string& text, const std::string& source) {
    const json doc = config::parse(text, source);
    Field root(source, doc, "");
    Field list = root.at("xpForStageComplete");
    StageXpContainer out;
    // At least one entry is required and each is at least 1, so a completed stage is never listed
    // with zero experience.
    for (size_t i = 0, n = list.arraySize(1); i < n; ++i)
        out.xpForStageComplete.push_back(list[i].integer(1, 1'000'000));
    return out;
}

BattleSceneConfig parseBattleScene(const std::string& text, const std::string& source) {
    const json doc = config::parse(text, source);
    Field root(source, doc, "");
    BattleSceneConfig out;
    out.delayBetweenStages = root.at("delayBetweenStages").number(0, 600);
    out.stageSpawnDuration = root.at("stageSpawnDuration").number(0, 600);
    // Both heights are layout pixels from the middle of a 1920 pixel screen, hence the limits of
    // 960 either way.
    out.spawnY = root.at("spawnY").number(-960, 960);
    out.playerY = root.at("playerY").number(-960, 960);
    // Equal heights are refused too. This keeps the lane in lanePlacement longer than 2.2 units,
    // its fixed extra below the player and past the spawn line, so the divisions by its length
    // hold.
    if (out.spawnY <= out.playerY) root.at("spawnY").fail("must be above playerY");
    // Optional, with the structure's default otherwise. The limit of 540 pixels is 5.4 units to
    // either side.
    if (root.has("spawnHalfWidth")) out.spawnHalfWidth = root.at("spawnHalfWidth").number(0, 540);
    out.damageEffectDuration = root.at("damageEffectDuration").number(0, 60);
    out.damageColor = colorOf(root.at("damageColor"));
    return out;
}

const std::vector<EnemyKindConfig>& loadEnemyKinds() {
    return gameConfig().enemyKinds;
}

const Stages::LocationsConfig& loadLocations() {
    return gameConfig().locations;
}

const char* locationNameKey(int index) {
    static const char* keys[] = {"location_meadow", "location_desert", "location_ice_cave"};
    // The bound 3 is the number of keys above and must grow with the list; an index outside it
    // shows the meadow's name.
    return index >= 0 && index < 3 ? keys[index] : "location_meadow";
}

PlayedLevel playedLevel() {
    auto savedInt = [](const char* key) {
        // find leaves the save table untouched when the key is absent, and a missing value reads
        // as 0.
        auto it = Tesk::Saves::Int.find(key);
        return it == Tesk::Saves::Int.end() ? 0 : int(it->second->Value());
    };
    PlayedLevel out;
    const int count = int(loadLocations().locations.size());
    // With three locations a saved 7 becomes 2 and a saved -1 becomes 0. The inner max keeps the
    // upper bound from falling to -1 for an empty list, which std::clamp does not allow; the
    // result is then 0 although no location exists.
    out.location = std::clamp(savedInt(Tesk::Key_Save::location), 0, std::max(count - 1, 0));
    // The level is limited from below only, so code that indexes the location's levels with it has
    // to check the upper end itself.
    out.level = std::max(savedInt(Tesk::Key_Save::level), 0);
    return out;
}

const StageXpContainer& loadStageXp() {
    return gameConfig().stageXp;
}

const BattleSceneConfig& loadBattleScene() {
    return gameConfig().battleScene;
}

} // namespace content
