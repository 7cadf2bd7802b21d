#include "content/slot/slot_config.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/printable.h"

namespace content {

using nlohmann::json;
// "text"s + printable(...): a literal before a temporary string trips a false -Wrestrict in g++ 12.
using namespace std::string_literals;
using namespace GameAssets::Scripts;

namespace {

constexpr MagicClass kElements[] = {MagicClass::Air, MagicClass::Fire, MagicClass::Lightning,
                                    MagicClass::Water};
constexpr ItemGrade kGrades[] = {ItemGrade::Common, ItemGrade::Rare, ItemGrade::Legendary};

// The limits of the designers' values. A slot's amount is how many casts one stop makes, 0.2 s
// apart: 100 is twenty seconds of casting. Prices and damages stay far below where the sums
// the game makes of them (money, damage per level times level) lose their precision.
constexpr int kMaxAmount = 100;
constexpr int kMaxPrice = 1'000'000'000;
constexpr int kMaxDamagePerLevel = 1'000'000;
constexpr float kMaxStartDamage = 1e6f;
constexpr int kMaxCooldown = 600;       // seconds
constexpr float kMaxTimeForStop = 60.f; // seconds
constexpr float kMaxScale = 5.f;

// A JSON value with the path that led to it, for messages.
class Field {
public:
    Field(const std::string& source, const json& value, std::string path)
        : source_(source), value_(value), path_(std::move(path)) {}

    [[noreturn]] void fail(const std::string& reason) const {
        throw ConfigError(source_ + ": " + (path_.empty() ? std::string("(top level)") : path_) + ": " +
                          reason);
    }

    Field at(const std::string& key) const {
        if (!value_.is_object()) fail("must be an object");
        auto it = value_.find(key);
        const std::string p = path_.empty() ? key : path_ + "." + key;
        if (it == value_.end()) Field(source_, value_, p).fail("missing");
        return Field(source_, *it, p);
    }
    bool has(const std::string& key) const { return value_.is_object() && value_.contains(key); }
    Field operator[](size_t i) const {
        return Field(source_, value_[i], path_ + "[" + std::to_string(i) + "]");
    }

    size_t arraySize(size_t minimum) const {
        if (!value_.is_array()) fail("must be a list");
        if (value_.size() < minimum)
            fail("needs at least " + std::to_string(minimum) + " entries (has " +
                 std::to_string(value_.size()) + ")");
        return value_.size();
    }
    // Bounds keep the game playable: an amount or a time out of them would stall the battle.
    int integer(int minimum, int maximum) const {
        if (!value_.is_number_integer()) fail("must be a whole number");
        // Past 2^63 the value only fits unsigned; read as signed it would wrap negative.
        if (value_.is_number_unsigned() && value_.get<unsigned long long>() > (unsigned long long)(maximum))
            fail("must be at most " + std::to_string(maximum) + " (is " +
                 std::to_string(value_.get<unsigned long long>()) + ")");
        const auto v = value_.get<long long>();
        if (v < minimum)
            fail("must be at least " + std::to_string(minimum) + " (is " + std::to_string(v) + ")");
        if (v > maximum)
            fail("must be at most " + std::to_string(maximum) + " (is " + std::to_string(v) + ")");
        return int(v);
    }
    float number(float minimum, float maximum) const {
        if (!value_.is_number()) fail("must be a number");
        const double v = value_.get<double>();
        if (!(v >= double(minimum)))
            fail("must be at least " + formatNumber(minimum) + " (is " + formatNumber(v) + ")");
        if (!(v <= double(maximum)))
            fail("must be at most " + formatNumber(maximum) + " (is " + formatNumber(v) + ")");
        return float(v);
    }
    std::string text() const {
        if (!value_.is_string()) fail("must be a text");
        auto s = value_.get<std::string>();
        if (s.empty()) fail("must not be empty");
        return s;
    }
    MagicClass element() const {
        const std::string s = text();
        for (MagicClass c : kElements)
            if (s == ToString(c)) return c;
        fail("unknown element '"s + engine::printable(s) + "' (Air, Fire, Lightning or Water)");
    }
    ItemGrade grade() const {
        const std::string s = text();
        for (ItemGrade g : kGrades)
            if (s == ToString(g)) return g;
        fail("unknown grade '"s + engine::printable(s) + "' (Common, Rare or Legendary)");
    }
    std::vector<int> prices(size_t minimum) const {
        std::vector<int> out(arraySize(minimum));
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = (*this)[i].integer(1, kMaxPrice);
        return out;
    }

private:
    static std::string formatNumber(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    const std::string& source_;
    const json& value_;
    std::string path_;
};

json parse(const std::string& text, const std::string& source) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        // Not only parse_error: a number past the double range is out_of_range.
        // nlohmann's text starts with its own "[json.exception.parse_error.101] " tag.
        std::string what = e.what();
        if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        throw ConfigError(source + ": (top level): not valid JSON: "s + engine::printable(what, 200));
    }
}

std::string fileName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Every (element, grade) pair needs an entry somewhere in the list.
template <class Has> void requireEveryPair(const Field& list, const std::string& what, Has has) {
    for (MagicClass c : kElements)
        for (ItemGrade g : kGrades)
            if (!has(c, g)) list.fail(std::string("no ") + what + " for " + ToString(c) + " " + ToString(g));
}

} // namespace

namespace {
std::string& assetsDirSetting() {
    // Set by the program from where it finds its data; no path is compiled in.
    static std::string dir;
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
    if (assetsDir().empty()) throw ConfigError(name + ": (file): no assets folder is set");
    return assetsDir() + "/config/" + name;
}

std::string readConfigFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ConfigError(path + ": (file): cannot read: " + std::strerror(errno));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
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
        if (slots.arraySize(ReelLevel::kSlotCount) != ReelLevel::kSlotCount)
            slots.fail("needs exactly " + std::to_string(ReelLevel::kSlotCount) + " entries");
        ReelLevel level;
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
    constexpr size_t kMinLevels = 10;
    MagicUpgradeDataContainer out;
    out.commonDamagePerLevel = root.at("commonDamagePerLevel").integer(0, kMaxDamagePerLevel);
    out.commonPrices = root.at("commonPrices").prices(kMinLevels);
    out.rareDamagePerLevel = root.at("rareDamagePerLevel").integer(0, kMaxDamagePerLevel);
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
        out.push_back({m.at("magicClass").element(), m.at("itemGrade").grade(),
                       m.at("startDamage").number(0, kMaxStartDamage),
                       m.at("reelCooldown").integer(0, kMaxCooldown)});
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
    out.symbolCoefficent = root.at("symbolCoefficent").number(0.1f, kMaxScale);
    out.scaleSize = root.at("scaleSize").number(0.1f, kMaxScale);
    out.rowPositionY = root.at("rowPositionY").number(-960, 960);
    if (root.has("substrateSprites")) {
        Field sprites = root.at("substrateSprites");
        for (MagicClass c : kElements)
            if (sprites.has(ToString(c))) out.substrateSprites[c] = sprites.at(ToString(c)).text();
    }
    return out;
}

namespace {
template <class T> T loadFile(const std::string& name, T (*parseFn)(const std::string&, const std::string&)) {
    const std::string path = configPath(name);
    return parseFn(readConfigFile(path), fileName(path));
}
} // namespace

ImagesStorage loadImagesStorage() {
    return loadFile("images_storage.json", parseImagesStorage);
}
ReelLevelsContainer loadReelLevels() {
    return loadFile("reel_levels.json", parseReelLevels);
}
MagicUpgradeDataContainer loadMagicUpgrades() {
    return loadFile("magic_upgrades.json", parseMagicUpgrades);
}
std::vector<MagicDefinitionConfig> loadMagicDefinitions() {
    return loadFile("magics.json", parseMagicDefinitions);
}
SlotGameConfig loadSlotGame() {
    return loadFile("slot_game.json", parseSlotGame);
}

} // namespace content
