#include "content/magic/magic_facts.h"

#include <array>
#include <cctype>
#include <cmath>

#include "game/magic/magic_data_provider.h"

namespace content {

using GameAssets::Scripts::ItemGrade;
using GameAssets::Scripts::MagicClass;
using GameAssets::Scripts::MagicDataProvider;

namespace {

std::string lower(std::string s) {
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
        facts.definition = &m;
        facts.nameKey = "magic_" + lower(m.kind);
        facts.damage = int(std::lround(m.startDamage + float(step) * float(level)));
        facts.nextDamage = int(std::lround(m.startDamage + float(step) * float(level + 1)));
        facts.cooldown = m.reelCooldown;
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
    size_t best = 0;
    for (size_t g = 1; g < count.size(); ++g)
        if (count[g] > count[best]) best = g;
    return ItemGrade(best);
}

std::string elementNameKey(MagicClass magicClass) {
    return "element_" + lower(GameAssets::Scripts::ToString(magicClass));
}

} // namespace content
