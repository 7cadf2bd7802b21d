/*
 * Answers questions about magics by joining the loaded configuration with the player's saved
 * progress. magicFacts finds a definition by element and grade and works out its damage and
 * availability from saved values, while mainGradeOfReel counts the slots of the saved reel level.
 * describeMagic and elementNameKey build text keys, with tuning numbers formatted by shortNumber.
 * No result is kept here, so each answer describes the moment of the call.
 */
#include "content/magic/magic_facts.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "framework/localization/localization.h"
#include "game/magic/lightning_magics.h"
#include "game/magic/magic_data_provider.h"
#include "game/menus/main_menu/upgrade_page.h"

namespace content {

using GameAssets::Scripts::ItemGrade;
using GameAssets::Scripts::MagicClass;
using GameAssets::Scripts::MagicDataProvider;

namespace {

std::string lower(std::string s) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

std::optional<MagicFacts> magicFacts(MagicClass magicClass, ItemGrade grade) {
    for (const MagicDefinitionConfig& m : loadMagicDefinitions()) {
        if (m.magicClass != magicClass || m.itemGrade != grade) continue;
        const int step = loadMagicUpgrades().DamagePerLevel(grade);
        const int level = MagicDataProvider::GetDamageLevel(magicClass, grade);
        MagicFacts facts;
        // Points into the list loadMagicDefinitions gives, so it is usable only while that list
        // stays alive and unmoved.
        facts.definition = &m;
        facts.nameKey = "magic_" + lower(m.kind);
        // Rounded once, after the sum: startDamage 12.5, step 3 and level 2 make 18.5, shown as
        // 19; the next level's 21.5 is shown as 22.
        facts.damage = int(std::lround(m.startDamage + float(step) * float(level)));
        facts.nextDamage = int(std::lround(m.startDamage + float(step) * float(level + 1)));
        facts.cooldown = m.reelCooldown;
        facts.open = grade == ItemGrade::Common ||
                     MagicDataProvider::GetBool(MagicDataProvider::GetMagicBoughtKey(magicClass, grade));
        facts.atMaximum = facts.open && !GameAssets::Scripts::UI::MainMenu::UpgradePage::NextPrice(
                                            loadMagicUpgrades(), magicClass, grade);
        return facts;
    }
    return std::nullopt;
}

ItemGrade mainGradeOfReel(MagicClass magicClass) {
    const auto& levels = loadReelLevels().reelLevels;
    const int level = MagicDataProvider::GetInt(MagicDataProvider::GetMagicReelLevelKey(magicClass));
    if (level < 0 || size_t(level) >= levels.size()) return ItemGrade::Common;
    std::array<int, 3> count{};
    for (const auto& slot : levels[size_t(level)].slotsInfo)
        if (size_t(slot.grade) < count.size()) ++count[size_t(slot.grade)];
    // Only a strictly larger count replaces the best: counts 2, 2, 2 give grade 0, and 1, 3, 2
    // give grade 1.
    size_t best = 0;
    for (size_t g = 1; g < count.size(); ++g)
        if (count[g] > count[best]) best = g;
    return ItemGrade(best);
}

std::string shortNumber(float value) {
    return shortNumber(value, Tesk::Localization::currentLanguage());
}

std::string shortNumber(float value, Tesk::Language language) {
    using Tesk::Language;
    // Whole tenths settle the rounding before the format is chosen: 3.04 becomes 30 and prints
    // "3", 2.46 becomes 25 and prints "2.5" or "2,5".
    const long tenths = std::lround(double(value) * 10);
    char text[32];
    if (tenths % 10 == 0) {
        std::snprintf(text, sizeof text, "%ld", tenths / 10);
    } else {
        const char sign = language == Language::RU || language == Language::TR ? ',' : '.';
        // The minus is written separately because integer division loses it: -5 tenths has 0 as
        // its whole part but must read -0.5.
        std::snprintf(text, sizeof text, "%s%ld%c%ld", tenths < 0 ? "-" : "", std::labs(tenths) / 10, sign,
                      std::labs(tenths) % 10);
    }
    return text;
}

Tesk::TextLine describeMagic(const MagicDefinitionConfig& definition) {
    // The tuning values each kind's text shows, in the order of its "{0}", "{1}".
    static const std::map<std::string, std::vector<std::string>> kShown = {
        {"IceArrowRare", {"freezeTime"}},
        {"IceBlast", {"freezeDuration"}},
        {"Tornado", {"duration", "slowDuration"}},
        {"LightningBall", {"duration"}},
    };
    Tesk::TextLine line{"magic_does_" + lower(definition.kind), {}};
    if (definition.kind == "ChainedLightning")
        line.args.push_back(Tesk::TextArg::plain(
            std::to_string(GameAssets::Scripts::Lightning::ChainedLightning::kMaxTargets)));
    if (auto shown = kShown.find(definition.kind); shown != kShown.end()) {
        for (const std::string& name : shown->second) {
            // One missing value drops the numbered text and any arguments already added: Tornado
            // with duration but no slowDuration returns "magic_does_tornado_plain".
            auto value = definition.tuning.find(name);
            // A kind whose numbers are not all configured says what it does without them.
            if (value == definition.tuning.end()) return {line.key + "_plain", {}};
            line.args.push_back(Tesk::TextArg::plain(shortNumber(value->second)));
        }
    }
    return line;
}

std::string elementNameKey(MagicClass magicClass) {
    return "element_" + lower(GameAssets::Scripts::ToString(magicClass));
}

} // namespace content
