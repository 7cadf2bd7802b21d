/*
 * Looks up enemy records by name with a linear scan and orders them by the number inside the name.
 */
#include "game/battle/enemy_stats.h"

#include <algorithm>
#include <charconv>

namespace GameAssets::Scripts {

const EnemyStats* EnemiesStatsContainer::GetStatByName(const std::string& key) const {
    for (const EnemyStats& s : statsList)
        if (s.Name() == key) return &s;
    return nullptr;
}

namespace {
// "slime_12_big" gives 12, while "slime", "slime_" and "slime_2x" give nothing: the whole part
// between the underscores must be a number that fits.
std::optional<long long> sortNumber(const std::string& name) {
    const auto bar = name.find('_');
    if (bar == std::string::npos) return std::nullopt;
    const auto rest = name.find('_', bar + 1);
    const char* first = name.data() + bar + 1;
    const char* last = name.data() + (rest == std::string::npos ? name.size() : rest);
    long long v = 0;
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    return v;
}
} // namespace

bool EnemiesStatsContainer::Sort(std::string* problem) {
    // All keys are read before any record moves, so a bad name leaves the list as it was.
    std::vector<std::pair<long long, size_t>> keys;
    for (size_t i = 0; i < statsList.size(); ++i) {
        auto n = sortNumber(statsList[i].Name());
        if (!n) {
            if (problem) *problem = "cannot sort '" + statsList[i].Name() + "': no number after '_'";
            return false;
        }
        keys.emplace_back(*n, i);
    }
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<EnemyStats> sorted;
    sorted.reserve(statsList.size());
    // Each index occurs once in the keys, so no record is moved from twice.
    for (auto& k : keys)
        sorted.push_back(std::move(statsList[k.second]));
    statsList = std::move(sorted);
    return true;
}

} // namespace GameAssets::Scripts
