/*
 * Turns JSON text into the slot machine's typed configuration. Each parse function wraps the
 * document in a Field that carries the source name, pulls out values through range-checked readers
 * and returns a filled struct, so a bad value ends the parse with an exception and no half-filled
 * result gets out. Parsing takes text and never touches the disk; finding and reading the file are
 * separate steps, which need the assets folder to be set first. The load functions parse nothing:
 * they return references into the one gameConfig().
 */
#include "content/slot/slot_config.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/config/game_config.h"
#include "content/magic/magic_builder.h"
#include "content/util/config_json.h"
#include "engine/core/file_read.h"

namespace content {

using namespace GameAssets::Scripts;
using namespace config;

namespace {

// Every (element, grade) pair needs an entry somewhere in the list.
template <class Has> void requireEveryPair(const Field& list, const std::string& what, Has has) {
    // Tests presence only, so two entries for one pair pass. The first gap found, in the order of
    // kElements and then kGrades, is the one reported.
    for (MagicClass c : kElements)
        for (ItemGrade g : kGrades)
            if (!has(c, g)) list.fail(std::string("no ") + what + " for " + ToString(c) + " " + ToString(g));
}

} // namespace

namespace {
std::string& assetsDirSetting() {
    // Set by the program from where it finds its data; no path is compiled in.
    static std::string dir;
    // A local static is built on first use, so the setter and the getter work whatever order the
    // program's other statics are initialised in.
    return dir;
}
} // namespace

void setAssetsDir(std::string dir) {
    assetsDirSetting() = std::move(dir);
}

const std::string& assetsDir() {
    return assetsDirSetting();
}

std::string configPath(const std::string& name) {
    // With an empty folder the result would be "/config/" plus the name, an absolute path at the
    // root of the file system, so this stops with a clear error instead.
    if (assetsDir().empty()) throw ConfigError(name + ": (file): no assets folder is set");
    return assetsDir() + "/config/" + name;
}

std::string readConfigFile(const std::string& path) {
    engine::FileRead read = engine::readRegularFile(path, kMaxConfigFileBytes);
    if (read.status == engine::FileRead::Status::Missing)
        throw ConfigError(path + ": (file): cannot read: " + std::strerror(ENOENT));
    // Whatever is neither Missing nor Read ends here with the reader's own reason, so past this
    // line the text is complete.
    if (read.status != engine::FileRead::Status::Read)
        throw ConfigError(path + ": (file): cannot read: " + read.error);
    // A member of a local is not moved by a plain return; without std::move the whole text, up to
    // 4 MiB, would be copied.
    return std::move(read.text);
}

ImagesStorage parseImagesStorage(const std::string& text, const std::string& source) {
    const json doc = parse(text, source);
    Field root(source, doc, "");
    Field list = root.at("imagesHolders");
    ImagesStorage out;
    for (size_t i = 0, n = list.arraySize(1); i < n; ++i) {
        Field h = list[i];
        ImageHolder holder;
        holder.magicClass = h.at("magicClass").element();
        holder.grade = h.at("grade").grade();
        holder.spriteName = h.at("magicSprite").text();
        out.imagesHolders.push_back(std::move(holder));
    }
    // Runs after the loop because it searches the finished list; the lambda compares both element
    // and grade, so an icon for one grade does not cover another.
    requireEveryPair(list, "image", [&](MagicClass c, ItemGrade g) {
        for (auto& h : out.imagesHolders)
            if (h.magicClass == c && h.grade == g) return true;
        return false;
    });
    return out;
}

ReelLevelsContainer parseReelLevels(const std::string& text, const std::string& source) {
    const json doc = parse(text, source);
    Field root(source, doc, "");
    // Levels 0 to 3: nothing opened, rare, legendary, both.
    Field list = root.at("reelLevels");
    ReelLevelsContainer out;
    for (size_t i = 0, n = list.arraySize(4); i < n; ++i) {
        Field slots = list[i].at("slotsInfo");
        // The loop below reads exactly kSlotCount entries into a fixed array, so a longer list
        // would be cut without a word if only a minimum were checked.
        if (slots.arraySize(ReelLevel::kSlotCount) != ReelLevel::kSlotCount)
            slots.fail("needs exactly " + std::to_string(ReelLevel::kSlotCount) + " entries");
        ReelLevel level;
        // The slot's last value is its place in the list, taken from k and not from the file, so
        // reordering the entries in the JSON renumbers them.
        for (size_t k = 0; k < size_t(ReelLevel::kSlotCount); ++k) {
            // An amount of 0 would cast nothing and the reel would never get its attack's end.
            level.slotsInfo[k] =
                SlotInfo{slots[k].at("grade").grade(), slots[k].at("amount").integer(1, kMaxAmount), int(k)};
        }
        out.reelLevels.push_back(std::move(level));
    }
    return out;
}

MagicUpgradeDataContainer parseMagicUpgrades(const std::string& text, const std::string& source) {
    const json doc = parse(text, source);
    Field root(source, doc, "");
    // One minimum for the three price lists, so no grade can be configured with fewer upgrade
    // steps than another is allowed.
    constexpr size_t kMinLevels = 10;
    MagicUpgradeDataContainer out;
    out.commonDamagePerLevel = root.at("commonDamagePerLevel").integer(0, kMaxDamagePerLevel);
    out.commonPrices = root.at("commonPrices").prices(kMinLevels);
    out.rareDamagePerLevel = root.at("rareDamagePerLevel").integer(0, kMaxDamagePerLevel);
    // Only rare and legendary have a price to open; common has no such field, and 0 is accepted,
    // which makes opening free.
    out.priceToOpenRare = root.at("priceToOpenRare").integer(0, kMaxPrice);
    out.rarePrices = root.at("rarePrices").prices(kMinLevels);
    out.legendaryDamagePerLevel = root.at("legendaryDamagePerLevel").integer(0, kMaxDamagePerLevel);
    out.priceToOpenLegendary = root.at("priceToOpenLegendary").integer(0, kMaxPrice);
    out.legendaryPrices = root.at("legendaryPrices").prices(kMinLevels);
    return out;
}

std::vector<MagicDefinitionConfig> parseMagicDefinitions(const std::string& text, const std::string& source) {
    const json doc = parse(text, source);
    Field root(source, doc, "");
    Field list = root.at("magics");
    std::vector<MagicDefinitionConfig> out;
    for (size_t i = 0, n = list.arraySize(1); i < n; ++i) {
        Field m = list[i];
        MagicDefinitionConfig d;
        d.magicClass = m.at("magicClass").element();
        d.itemGrade = m.at("itemGrade").grade();
        d.startDamage = m.at("startDamage").number(0, kMaxStartDamage);
        d.reelCooldown = m.at("reelCooldown").integer(0, kMaxCooldown);
        // Without this field the struct's default kind stays. A given name must be in
        // magicKinds(), so a misspelt one fails here at parsing, with its field named, and not
        // later when the template is made.
        if (m.has("kind")) {
            Field kind = m.at("kind");
            d.kind = kind.text();
            const auto& kinds = magicKinds();
            if (std::find(kinds.begin(), kinds.end(), d.kind) == kinds.end())
                kind.fail("unknown magic '"s + engine::printable(d.kind) + "'");
        }
        if (m.has("tuning")) {
            Field t = m.at("tuning");
            // The keys come from the file, so the map holds just the values written there; an
            // absent one gets no entry, which is how it keeps its default.
            for (const std::string& key : t.keys())
                d.tuning[key] = t.at(key).number(-1e6f, 1e6f);
        }
        out.push_back(std::move(d));
    }
    requireEveryPair(list, "magic", [&](MagicClass c, ItemGrade g) {
        for (auto& m : out)
            if (m.magicClass == c && m.itemGrade == g) return true;
        return false;
    });
    return out;
}

SlotGameConfig parseSlotGame(const std::string& text, const std::string& source) {
    const json doc = parse(text, source);
    Field root(source, doc, "");
    SlotGameConfig out;
    out.timeForStop = root.at("timeForStop").number(0, kMaxTimeForStop);
    // The lower bound is 0.1 and not 0 because buildSlotMachine multiplies this and scaleSize into
    // the height of the reel row: a zero in either would flatten it, while the smallest pair, 0.1
    // × 0.1, still leaves a hundredth of the symbol size.
    out.symbolCoefficent = root.at("symbolCoefficent").number(0.1f, kMaxScale);
    out.scaleSize = root.at("scaleSize").number(0.1f, kMaxScale);
    // Measured from the middle of the canvas, where the row is anchored. Half of the 1920 layout
    // height is 960, so the limits keep the row's centre between the two edges.
    out.rowPositionY = root.at("rowPositionY").number(-960, 960);
    if (root.has("substrateSprites")) {
        Field sprites = root.at("substrateSprites");
        // Optional for each element: one the file does not name gets no map entry, so the builder
        // looks up no sprite for it.
        for (MagicClass c : kElements)
            if (sprites.has(ToString(c))) out.substrateSprites[c] = sprites.at(ToString(c)).text();
    }
    return out;
}

const ImagesStorage& loadImagesStorage() {
    return gameConfig().images;
}
const ReelLevelsContainer& loadReelLevels() {
    return gameConfig().reelLevels;
}
const MagicUpgradeDataContainer& loadMagicUpgrades() {
    return gameConfig().magicUpgrades;
}
const std::vector<MagicDefinitionConfig>& loadMagicDefinitions() {
    return gameConfig().magics;
}
const SlotGameConfig& loadSlotGame() {
    return gameConfig().slotGame;
}

} // namespace content
