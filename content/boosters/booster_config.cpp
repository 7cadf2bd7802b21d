/*
 * Turns the booster JSON into a catalogue: the screen's timings, the boosters with their card
 * templates, the list of boosters and the sets of three tied to a stage index. The boosters are
 * read before the list and the sets, because both name them by id and look them up in one map.
 * List and sets share the same booster objects, so a change to one booster shows wherever it is
 * named. A bad value throws, and then no catalogue is returned.
 */
#include "content/boosters/booster_config.h"

#include <map>

#include "content/boosters/booster_cards.h"
#include "content/config/game_config.h"
#include "content/util/config_json.h"

namespace content {

using namespace GameAssets::Scripts;
using namespace GameAssets::Scripts::Boosters;
using config::Field;
using config::json;

namespace {

// Compares the text with the name of every ease, so spelling and capitals must match exactly.
// Nothing follows fail because it throws instead of returning.
engine::Ease easeOf(const Field& f) {
    const std::string name = f.text();
    for (int i = 0; i < engine::kEaseCount; ++i)
        if (engine::easeName(engine::Ease(i)) == name) return engine::Ease(i);
    f.fail("unknown ease '" + name + "' (Linear, OutQuad, InOutBack, ...)");
}

// An absent key gives an empty string instead of an error, for the sprites a booster can do
// without.
std::string optionalText(const Field& parent, const std::string& key) {
    return parent.has(key) ? parent.at(key).text() : std::string();
}

void readTimings(const Field& s, ChoiceScreenTimings& t) {
    // Every field may be left out: the defaults stand.
    auto num = [&](const char* key, float& out) {
        // A missing key leaves the output untouched; a value that is present must not be negative.
        if (s.has(key)) out = s.at(key).number(0);
    };
    auto ease = [&](const char* key, engine::Ease& out) {
        if (s.has(key)) out = easeOf(s.at(key));
    };
    num("openDelay", t.openDelay);
    num("backgroundFadeInTime", t.backgroundFadeInTime);
    num("backgroundAlpha", t.backgroundAlpha);
    num("cardGrowTime", t.cardGrowTime);
    ease("cardGrowEase", t.cardGrowEase);
    num("timeForBoostersDisappear", t.timeForBoostersDisappear);
    num("delayAfterBoostersDisappear", t.delayAfterBoostersDisappear);
    num("timeForMoveToCenter", t.timeForMoveToCenter);
    num("delayAfterMoveToCenter", t.delayAfterMoveToCenter);
    num("timeToZeroScale", t.timeToZeroScale);
    num("delayAfterZeroScale", t.delayAfterZeroScale);
    num("numberMoveDuration", t.numberMoveDuration);
    num("delayAfterNumberMove", t.delayAfterNumberMove);
    ease("numberMoveEase", t.numberMoveEase);
    num("badgeShift", t.badgeShift);
    num("bumpScale", t.bumpScale);
    num("bumpTime", t.bumpTime);
    num("delayAfterBump", t.delayAfterBump);
    ease("bumpEase", t.bumpEase);
    num("cardFadeDuration", t.cardFadeDuration);
    num("delayAfterCardFade", t.delayAfterCardFade);
    ease("cardFadeEase", t.cardFadeEase);
    num("slotMoveTime", t.slotMoveTime);
    num("slotScale", t.slotScale);
    num("delayAfterSlotMove", t.delayAfterSlotMove);
    ease("slotMoveEase", t.slotMoveEase);
    num("bgFadeDuration", t.bgFadeDuration);
    num("delayAfterBgFade", t.delayAfterBgFade);
    ease("bgFadeEase", t.bgFadeEase);
    num("finishBackgroundAlpha", t.finishBackgroundAlpha);
    if (s.has("sortingOrder")) t.sortingOrder = s.at("sortingOrder").integer(0);
    if (s.has("finishSortingOrder")) t.finishSortingOrder = s.at("finishSortingOrder").integer(0);
    // number(0) sets only the lower bound, so the upper one is checked here: an alpha of 0.6
    // passes, 1.2 fails.
    if (t.backgroundAlpha > 1) s.at("backgroundAlpha").fail("must be at most 1");
    if (t.finishBackgroundAlpha > 1) s.at("finishBackgroundAlpha").fail("must be at most 1");
}

std::shared_ptr<Booster> readBooster(const Field& f, const BoosterCardTemplates& cards) {
    const std::string kind = f.at("kind").text();
    // The kind decides the object's type and its own extra fields; the fields common to all kinds
    // are filled in afterwards.
    std::shared_ptr<Booster> b;
    if (kind == "NewReel") {
        b = std::make_shared<NewReelBooster>();
    } else if (kind == "BoostMagic") {
        auto m = std::make_shared<MagicBooster>();
        m->cardsAmount = f.at("cardsAmount").integer(1);
        // Together with the lower bound above this leaves 1 to 6.
        if (m->cardsAmount > 6) f.at("cardsAmount").fail("must be at most 6 (a reel has six slots)");
        m->increaseAmount = f.at("increaseAmount").integer(1);
        b = m;
    } else if (kind == "TimeDecrease") {
        b = std::make_shared<TimeBooster>();
    } else {
        // The booster pointer is still empty here, so the throw is what keeps the lines below from
        // using it.
        f.at("kind").fail("unknown kind '" + kind + "' (NewReel, BoostMagic or TimeDecrease)");
    }
    b->id = f.at("id").text();
    b->magicClass = f.at("element").element();
    // A weight of 0 is accepted; only negative ones are refused.
    b->weight = f.at("weight").integer(0);
    b->description = f.at("description").text();
    b->backgroundSprite = f.at("background").text();
    b->abilitySprite = optionalText(f, "ability");
    b->substrateSprite = optionalText(f, "substrate");
    b->backLightSprite = optionalText(f, "backLight");
    b->cardTemplate = kind == "BoostMagic" ? cards.magic : cards.plain;
    return b;
}

} // namespace

BoosterCatalogue parseBoosters(const std::string& text, const std::string& source,
                               const BoosterCardTemplates& cards) {
    const json doc = config::parse(text, source);
    Field root(source, doc, "");
    BoosterCatalogue out;
    out.holder = std::make_shared<BoostersHolder>();
    if (root.has("screen")) {
        Field screen = root.at("screen");
        readTimings(screen, out.timings);
        if (screen.has("cardSpacing")) out.cardSpacing = screen.at("cardSpacing").number(0);
    }
    std::map<std::string, std::shared_ptr<Booster>> byId;
    // Keeps the boosters in file order, which the map loses because it sorts by id.
    std::vector<std::shared_ptr<Booster>> all;
    Field boosters = root.at("boosters");
    // At least one booster is required, whereas the list and the sets below may be empty.
    for (size_t i = 0, n = boosters.arraySize(1); i < n; ++i) {
        auto b = readBooster(boosters[i], cards);
        // For a repeated id emplace keeps the first entry and reports false.
        if (!byId.emplace(b->id, b).second) boosters[i].at("id").fail("repeats '" + b->id + "'");
        all.push_back(b);
    }
    // Serves the list and the sets alike, and reports an unknown id at the very field that names
    // it.
    auto find = [&](const Field& f) {
        const std::string id = f.text();
        auto it = byId.find(id);
        if (it == byId.end()) f.fail("names no booster ('" + id + "')");
        return it->second;
    };
    // Leaving the key out lists every booster. An empty array is different: it leaves the list
    // empty.
    if (root.has("boostersList")) {
        Field list = root.at("boostersList");
        for (size_t i = 0, n = list.arraySize(0); i < n; ++i)
            out.holder->boostersList.push_back(find(list[i]));
    } else {
        out.holder->boostersList = all;
    }
    if (root.has("boostersSets")) {
        Field sets = root.at("boostersSets");
        for (size_t i = 0, n = sets.arraySize(0); i < n; ++i) {
            BoostersSet set;
            set.StageIndex = sets[i].at("stageIndex").integer(0);
            Field three = sets[i].at("boosters");
            // arraySize(3) refuses fewer than three entries and the comparison refuses more.
            if (three.arraySize(3) != 3) three.fail("must name exactly three boosters");
            set.FirstBooster = find(three[0]);
            set.SecondBooster = find(three[1]);
            set.ThirdBooster = find(three[2]);
            out.holder->boostersSets.push_back(set);
        }
    }
    return out;
}

const BoosterCatalogue& loadBoosters() {
    return gameConfig().boosters;
}

} // namespace content
