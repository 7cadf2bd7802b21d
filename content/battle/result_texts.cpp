/*
 * Picks the text lines for the two result panels from the saved progress and the player's money.
 * Victory compares the level played with the one saved now, while defeat looks for the cheapest
 * magic upgrade the money covers.
 */
#include "content/battle/result_texts.h"

#include <string>

#include "content/magic/magic_facts.h"
#include "content/slot/slot_config.h"
#include "game/magic/magic_data_provider.h"
#include "game/menus/main_menu/upgrade_page.h"

namespace content {

using GameAssets::Scripts::ItemGrade;
using GameAssets::Scripts::MagicClass;
using GameAssets::Scripts::MagicDataProvider;
using Tesk::TextArg;
using Tesk::TextLine;

namespace {

// Levels count from 0 in the save and from 1 on screen, so level 0 is shown as 1.
std::vector<TextArg> levelArgs(const PlayedLevel& level) {
    return {TextArg::key(locationNameKey(level.location)), TextArg::plain(std::to_string(level.level + 1))};
}

} // namespace

std::vector<TextLine> victoryLines(const PlayedLevel& played) {
    std::vector<TextLine> lines{{"result_level_done", levelArgs(played)}};
    // The saved level is read again here; when it still equals the one played, the second line is
    // left out.
    const PlayedLevel next = playedLevel();
    if (next.location != played.location || next.level != played.level)
        lines.push_back({"result_next_open", levelArgs(next)});
    return lines;
}

std::vector<TextLine> defeatLines(const PlayedLevel& played, int money) {
    std::vector<TextLine> lines{{"result_level_lost", levelArgs(played)}};
    if (auto upgrade = affordableUpgrade(money))
        lines.push_back(*upgrade);
    else
        lines.push_back({"result_save_up", {}});
    return lines;
}

std::optional<TextLine> affordableUpgrade(int money) {
    const auto& upgrades = loadMagicUpgrades();
    std::optional<TextLine> best;
    int bestPrice = 0;
    for (MagicClass c : {MagicClass::Air, MagicClass::Fire, MagicClass::Lightning, MagicClass::Water})
        for (ItemGrade g : {ItemGrade::Common, ItemGrade::Rare, ItemGrade::Legendary}) {
            const std::optional<int> price =
                GameAssets::Scripts::UI::MainMenu::UpgradePage::NextPrice(upgrades, c, g);
            // A price equal to the money still counts, and only a strictly lower price replaces
            // the best: of 120, 90 and 90 with money 130, the second is kept.
            if (!price || *price > money || (best && *price >= bestPrice)) continue;
            const auto facts = magicFacts(c, g);
            // Skipping before bestPrice changes keeps a magic without facts from shutting out a
            // dearer one that has them.
            if (!facts) continue;
            // Common grades count as open without a look at the save; the others need their bought
            // flag.
            const bool open = g == ItemGrade::Common ||
                              MagicDataProvider::GetBool(MagicDataProvider::GetMagicBoughtKey(c, g));
            bestPrice = *price;
            if (open)
                best = TextLine{"result_try_damage",
                                {TextArg::key(facts->nameKey),
                                 TextArg::plain(std::to_string(upgrades.DamagePerLevel(g))),
                                 TextArg::plain(std::to_string(*price))}};
            else
                best = TextLine{"result_try_open",
                                {TextArg::key(facts->nameKey), TextArg::plain(std::to_string(*price))}};
        }
    return best;
}

} // namespace content
