// The booster catalogue: the shipped one gives every element a new reel, two different magic
// boosts and a faster cooldown, drawn from art the kit has and texts the tables have; broken
// files are refused when they load with the field and the reason.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "content/art/art_kit.h"
#include "content/boosters/booster_cards.h"
#include "content/boosters/booster_config.h"
#include "content/slot/slot_config.h"

using namespace content;
using namespace GameAssets::Scripts;
using namespace GameAssets::Scripts::Boosters;

// The catalogue is checked against two independent sources, the kit's sprite names and the first
// column of the text table, so a booster cannot name art or text that does not exist.
TEST(BoosterConfig, ShippedCatalogueServesEveryElement) {
    const BoosterCatalogue catalogue = loadBoosters();
    const auto names = artKitNames();
    const std::set<std::string> sprites(names.begin(), names.end());
    std::set<std::string> textKeys;
    {
        std::ifstream csv(configPath("localization_main.csv"));
        // The key is what stands before the first comma, so a row "element_air,Air" would give
        // element_air. A line without a comma goes in whole, because find then returns npos and
        // substr takes everything.
        for (std::string line; std::getline(csv, line);)
            textKeys.insert(line.substr(0, line.find(',')));
    }
    for (MagicClass c : {MagicClass::Air, MagicClass::Fire, MagicClass::Lightning, MagicClass::Water}) {
        SCOPED_TRACE(ToString(c));
        int newReels = 0, times = 0;
        // Holds the pair of card count and increase for each magic boost. Two boosts with equal
        // numbers, such as (2, 1) twice, count once, so the size check below asks for boosts that
        // really differ.
        std::set<std::pair<int, int>> magics;
        for (const auto& b : catalogue.holder->boostersList) {
            if (b->magicClass != c) continue;
            // Stricter than the loader, whose message for a bad weight allows 0: each shipped
            // booster must have a weight above it.
            EXPECT_GT(b->Weight(), 0) << b->id;
            EXPECT_TRUE(b->CardTemplate()) << b->id;
            EXPECT_TRUE(textKeys.count(b->description)) << b->id << ": " << b->description;
            // An empty sprite name is passed over as a picture the card does without; a name that
            // is given must be in the kit.
            for (const std::string& s : {b->backgroundSprite, b->abilitySprite, b->substrateSprite})
                if (!s.empty()) {
                    EXPECT_TRUE(sprites.count(s)) << b->id << ": " << s;
                }
            // Magic boosts are told by their type and new reels by their kind; whatever is left
            // counts as a cooldown booster. A fourth kind would therefore be counted in times
            // until it gets a branch of its own.
            if (auto* m = dynamic_cast<const MagicBooster*>(b.get()))
                magics.insert({m->cardsAmount, m->increaseAmount});
            else if (b->Kind() == BoosterType::NewReel)
                ++newReels;
            else
                ++times;
        }
        EXPECT_EQ(newReels, 1);
        EXPECT_GE(magics.size(), 2u);
        EXPECT_GE(times, 1);
    }
    EXPECT_TRUE(textKeys.count("element_air") && textKeys.count("booster_choice_title"));
}

TEST(BoosterConfig, BrokenFilesAreRefusedWithTheFieldAndTheReason) {
    // The rest is pasted after the bracket that closes the boosters array, so it has to begin with
    // a comma, as the boostersList, boostersSets and screen cases do.
    auto file = [](const std::string& booster, const std::string& rest = "") {
        return R"({"boosters": [)" + booster + "]" + rest + "}";
    };
    const std::string ok =
        R"({"id": "n", "kind": "NewReel", "element": "Air", "weight": 1, "description": "d",
                               "background": "ui/panel/light"})";
    // Only the two numbers vary, so a case can move one of them out of range and keep the other at
    // a value that is allowed.
    auto magic = [](int cards, int weight) {
        return R"({"id": "m", "kind": "BoostMagic", "element": "Fire", "weight": )" + std::to_string(weight) +
               R"(, "description": "d", "background": "b", "cardsAmount": )" + std::to_string(cards) +
               R"(, "increaseAmount": 1})";
    };
    struct Case {
        std::string text;
        std::string message;
    };
    // Card counts 7 and 0 lie just outside the range of 1 to 6. In the list case "n" resolves and
    // "x" does not, so the message points at index 1. For the repeated id the second record is the
    // one blamed, again index 1. The set of two is refused for its length, with 3 as the least.
    const Case cases[] = {
        {file(magic(7, 1)),
         "boosters.json: boosters[0].cardsAmount: must be at most 6 (a reel has six slots)"},
        {file(magic(0, 1)), "boosters.json: boosters[0].cardsAmount: must be at least 1 (is 0)"},
        {file(magic(2, -1)), "boosters.json: boosters[0].weight: must be at least 0 (is -1)"},
        {file(ok, R"(, "boostersList": ["n", "x"])"),
         "boosters.json: boostersList[1]: names no booster ('x')"},
        {file(ok, R"(, "boostersSets": [{"stageIndex": 0, "boosters": ["n", "n"]}])"),
         "boosters.json: boostersSets[0].boosters: needs at least 3 entries (has 2)"},
        {file(ok + "," + ok), "boosters.json: boosters[1].id: repeats 'n'"},
        {file(ok, R"(, "screen": {"bumpEase": "Wobbly"})"),
         "boosters.json: screen.bumpEase: unknown ease 'Wobbly' (Linear, OutQuad, InOutBack, ...)"},
        {file(R"({"id": "t", "kind": "Slower", "element": "Air", "weight": 1})"),
         "boosters.json: boosters[0].kind: unknown kind 'Slower' (NewReel, BoostMagic or TimeDecrease)"},
    };
    for (const Case& c : cases) {
        try {
            parseBoosters(c.text, "boosters.json", {});
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ConfigError& e) {
            // The whole text is compared, so a change to the wording, the path or the quoted value
            // in the loader has to be made here as well.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}
