/*
 * Reads the configuration through one table that pairs each file name with the function that fills
 * its part of GameConfig. readGameConfig walks the table in order into a fresh object,
 * loadGameConfig keeps the result for the run, and gameConfig hands it out, loading it first if
 * needed.
 */
#include "content/config/game_config.h"

#include <memory>

#include "content/boosters/booster_cards.h"
#include "content/localization/localization_setup.h"

namespace content {

namespace {

// Makes a plain function out of a field and its parser, since ConfigFile::read is a function
// pointer and cannot hold captured state.
template <auto Field, auto Parse>
void readInto(const std::string& text, const std::string& source, GameConfig& c) {
    c.*Field = Parse(text, source);
}

// Holds null until the first successful load, which is how gameConfig() knows that it must load.
std::unique_ptr<GameConfig>& current() {
    static std::unique_ptr<GameConfig> config;
    return config;
}

} // namespace

const std::vector<ConfigFile>& configFiles() {
    static const std::vector<ConfigFile> files = {
        {"images_storage.json", readInto<&GameConfig::images, parseImagesStorage>},
        {"reel_levels.json", readInto<&GameConfig::reelLevels, parseReelLevels>},
        {"magic_upgrades.json", readInto<&GameConfig::magicUpgrades, parseMagicUpgrades>},
        {"magics.json", readInto<&GameConfig::magics, parseMagicDefinitions>},
        {"slot_game.json", readInto<&GameConfig::slotGame, parseSlotGame>},
        {"enemies.json", readInto<&GameConfig::enemyKinds, parseEnemyKinds>},
        // After enemies.json: every enemy of every stage must have a record there.
        {"locations.json",
         [](const std::string& text, const std::string& source, GameConfig& c) {
             // validateLocations reads c.enemyKinds, so moving this entry above enemies.json would
             // check the stages against an empty list.
             c.locations = parseLocations(text, source);
             validateLocations(c.locations, c.enemyKinds, source);
         }},
        {"stage_xp.json", readInto<&GameConfig::stageXp, parseStageXp>},
        {"battle.json", readInto<&GameConfig::battleScene, parseBattleScene>},
        {"player.json", readInto<&GameConfig::player, parsePlayerConfig>},
        {"boosters.json",
         [](const std::string& text, const std::string& source, GameConfig& c) {
             c.boosters = parseBoosters(text, source, boosterCardTemplates());
         }},
        // Checked only: the tables refresh reads its list again.
        {"tables.json", [](const std::string& text, const std::string& source,
                           GameConfig&) { (void)parseTableList(text, source); }},
        {"localization_main.csv", [](const std::string& text, const std::string& source,
                                     GameConfig& c) { c.texts = parseStrings(text, source); }},
    };
    return files;
}

GameConfig readGameConfig(const std::string& dir) {
    GameConfig config;
    for (const ConfigFile& file : configFiles())
        file.read(readConfigFile(dir + "/config/" + file.name), file.name, config);
    return config;
}

const GameConfig& loadGameConfig() {
    if (assetsDir().empty()) throw ConfigError("(assets): no assets folder is set");
    // The new configuration is complete before it replaces the old one, so a ConfigError leaves
    // the old one in place. A successful reload destroys it, and references taken from it earlier
    // must not be used any more.
    current() = std::make_unique<GameConfig>(readGameConfig(assetsDir()));
    return *current();
}

// A parser must not call this: during the first load nothing is stored yet, so it would start a
// second load inside the first.
const GameConfig& gameConfig() {
    return current() ? *current() : loadGameConfig();
}

} // namespace content
