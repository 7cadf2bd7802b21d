/*
 * Checks how a booster offer is drawn, what a chosen booster does to the reels, and how its card
 * looks before it can be pressed. The provider tests go from a single weighted draw, through the
 * collection built for the reels present, to complete offers with pre-made sets and short lists.
 * The effect test raises each booster's event on the fixture's bus and reads the result from the
 * slot machine. The card tests set a view and then a model on a controller, without a choice
 * screen. Boosters that grow slots need a fixed order: GetUpgradedSlots picks the slots, and only
 * then can the event or the card use them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "booster_test_support.h"
#include "engine/core/random.h"
#include "game/boosters/random_choice_provider.h"
#include "slot_test_fixture.h"

using namespace booster_testing;
using namespace GameAssets::Scripts::EventBusSystem;
using slot_testing::SlotFixture;

namespace {

using List = std::vector<std::shared_ptr<Booster>>;

// Turns boosters into names so a failed comparison prints readable lists. A null entry becomes
// "null" instead of being dropped, so it still breaks an exact match.
std::vector<std::string> ids(const List& list) {
    std::vector<std::string> out;
    for (auto& b : list)
        out.push_back(b ? b->id : "null");
    return out;
}

// Every element: a new-reel booster, two magic boosters and a time booster, with distinct
// weights so the collections' order is known.
std::shared_ptr<BoostersHolder> fullCatalogue() {
    // Each element adds four entries in a fixed order, so an index is 4 * element + kind. For
    // example, 13 = 4 * 3 + 1 is the first magic booster of Water. Tests that pick boosters by
    // index depend on this layout.
    auto h = std::make_shared<BoostersHolder>();
    for (MagicClass c : {MagicClass::Air, MagicClass::Fire, MagicClass::Lightning, MagicClass::Water}) {
        const std::string e = ToString(c);
        h->boostersList.push_back(booster<NewReelBooster>(c, 10, "new_" + e));
        h->boostersList.push_back(magicBooster(c, 4, "magic_" + e, 2, 1));
        h->boostersList.push_back(magicBooster(c, 6, "magic2_" + e, 3, 2));
        h->boostersList.push_back(booster<TimeBooster>(c, 5, "time_" + e));
    }
    return h;
}

} // namespace

// The second argument replaces the random roll: it receives the total weight and returns a number
// from 1 to that total.
TEST(RandomChoiceProvider, DrawsEachBoosterWithProbabilityWeightOverTotal) {
    // Every roll from 1 to the total, once: the draw counts are the weights.
    const List collection = {booster<NewReelBooster>(MagicClass::Air, 5, "a"),
                             booster<NewReelBooster>(MagicClass::Fire, 0, "never"),
                             booster<NewReelBooster>(MagicClass::Water, 3, "b"),
                             booster<NewReelBooster>(MagicClass::Lightning, 2, "c")};
    // Ten rolls must split 5, 3 and 2. The zero-weight booster gets no entry in the map, so an
    // exact map comparison also proves that it was never drawn.
    std::map<std::string, int> drawn;
    for (int r = 1; r <= 10; ++r)
        ++drawn[RandomChoiceProvider::GetRandomBooster(collection, [r](int total) {
                    EXPECT_EQ(total, 10);
                    return r;
                })->id];
    EXPECT_EQ(drawn, (std::map<std::string, int>{{"a", 5}, {"b", 3}, {"c", 2}}));
    // With a total of 0 there is nothing to roll for, so the result is null, the same as for an
    // empty list. Callers must expect it.
    const List zeros = {booster<NewReelBooster>(MagicClass::Air, 0, "z")};
    EXPECT_EQ(RandomChoiceProvider::GetRandomBooster(zeros), nullptr);
    EXPECT_EQ(RandomChoiceProvider::GetRandomBooster({}), nullptr);
}

// The time booster weighs 50, more than all the others together, so one leak into the first choice
// would show at once. Among the new reels the total is 5 + 3 + 2 = 10, hence air comes first in 5
// of 10 offers.
TEST(RandomChoiceProvider, FirstChoiceOffersTheNewReelsWithTheHeaviestFirstHalfTheTime) {
    auto holder = std::make_shared<BoostersHolder>();
    holder->boostersList = {booster<NewReelBooster>(MagicClass::Air, 5, "air"),
                            booster<TimeBooster>(MagicClass::Air, 50, "time"),
                            booster<NewReelBooster>(MagicClass::Fire, 3, "fire"),
                            booster<NewReelBooster>(MagicClass::Water, 2, "water")};
    RandomChoiceProvider provider(holder, nullptr);
    // A fixed seed makes the 4000 offers the same on each run, so the tolerance below cannot fail
    // by chance from one run to the next.
    engine::Random::seed(11);
    int airFirst = 0;
    const int runs = 4000;
    for (int i = 0; i < runs; ++i) {
        auto offer = ids(provider.GetBoostersSet(0));
        ASSERT_EQ(offer.size(), 3u);
        // The copy is sorted because only the contents must match here. The offer itself keeps its
        // order, which the count of first places needs.
        std::vector<std::string> sorted = offer;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<std::string>{"air", "fire", "water"})) << "three distinct new reels";
        if (offer[0] == "air") ++airFirst;
    }
    // The standard deviation of this share is about sqrt(0.25 / 4000) = 0.008, so 0.03 leaves
    // almost four of them on each side.
    EXPECT_NEAR(double(airFirst) / runs, 0.5, 0.03);
}

TEST(RandomChoiceProvider, CollectionsFollowTheReelsPresent) {
    struct Case {
        const char* what;
        std::vector<MagicClass> reels;
        bool startChoice;
        std::vector<std::string> collection;
    };
    // Collections are ordered by falling weight: new reels 10, magic2 6, time 5, magic 4, with
    // equal weights in catalogue order. An element without a reel offers only its new-reel
    // booster, and an element with one offers only its upgrades. With Fire present that gives
    // three new reels, then 6, 5 and 4 for Fire.
    const Case cases[] = {
        {"no reel yet", {}, false, {"new_Air", "new_Fire", "new_Lightning", "new_Water"}},
        {"the first choice, whatever is there",
         {MagicClass::Fire},
         true,
         {"new_Air", "new_Fire", "new_Lightning", "new_Water"}},
        {"one reel (Fire)",
         {MagicClass::Fire},
         false,
         {"new_Air", "new_Lightning", "new_Water", "magic2_Fire", "time_Fire", "magic_Fire"}},
        {"all four reels",
         {MagicClass::Air, MagicClass::Fire, MagicClass::Lightning, MagicClass::Water},
         false,
         {"magic2_Air", "magic2_Fire", "magic2_Lightning", "magic2_Water", "time_Air", "time_Fire",
          "time_Lightning", "time_Water", "magic_Air", "magic_Fire", "magic_Lightning", "magic_Water"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case, because reels added for one case would change the
        // collection of the next.
        SlotFixture f;
        for (MagicClass r : c.reels)
            f.addReel(r);
        RandomChoiceProvider provider(fullCatalogue(), f.game);
        EXPECT_EQ(ids(provider.CreateBoostersCollection(c.startChoice)), c.collection);
    }
}

TEST(RandomChoiceProvider, PreMadeSetsComeFirstAndShortCollectionsNeverHang) {
    // The set below uses catalogue entries 1, 0 and 13: two for Air and one for Water, while Fire
    // is the only reel.
    auto holder = fullCatalogue();
    // A pre-made offer at choice 3, naming an element that has no reel.
    holder->boostersSets.push_back(
        {3, holder->boostersList[1], holder->boostersList[0], holder->boostersList[13]});
    SlotFixture f;
    f.addReel(MagicClass::Fire);
    RandomChoiceProvider provider(holder, f.game);
    // The set comes back in its listed order, although its magic boosters have no reel and a
    // normal collection would leave them out. A pre-made set is therefore not filtered by the
    // reels present.
    EXPECT_EQ(ids(provider.GetBoostersSet(3)),
              (std::vector<std::string>{"magic_Air", "new_Air", "magic_Water"}));
    // Choice 2 has no pre-made set, so this offer is drawn, and the six candidates for a single
    // Fire reel fill all three places.
    EXPECT_EQ(provider.GetBoostersSet(2).size(), 3u);

    struct Short {
        const char* what;
        std::vector<int> weights;
        size_t offered;
    };
    // An offer has as many entries as there are boosters with a positive weight, up to three.
    // Weights 4, 0, 1 give two entries, since the zero one cannot fill the third place.
    for (const Short& s : {Short{"two that can be drawn", {4, 0, 1}, 2}, Short{"one", {0, 7}, 1},
                           Short{"none", {0, 0}, 0}, Short{"nothing at all", {}, 0}}) {
        SCOPED_TRACE(s.what);
        auto few = std::make_shared<BoostersHolder>();
        int n = 0;
        for (int w : s.weights)
            few->boostersList.push_back(booster<NewReelBooster>(MagicClass::Air, w, std::to_string(n++)));
        // A null game is enough here, because choice 0 does not depend on the reels.
        auto offer = RandomChoiceProvider(few, nullptr).GetBoostersSet(0);
        EXPECT_EQ(offer.size(), s.offered);
        for (auto& b : offer)
            EXPECT_GT(b->Weight(), 0);
    }
}

// Building the provider removes the repeats from the holder's own list, so the list has to be
// filled before that. Left in, the four entries would total 20 and air would be drawn in 15 rolls
// of 20 instead of 5 of 10.
TEST(BoostersHolder, ABoosterListedTwiceIsKeptOnceAtItsFirstPlace) {
    auto holder = std::make_shared<BoostersHolder>();
    auto air = booster<NewReelBooster>(MagicClass::Air, 5, "air");
    auto fire = booster<NewReelBooster>(MagicClass::Fire, 5, "fire");
    holder->boostersList = {air, fire, air, air};
    RandomChoiceProvider provider(holder, nullptr);
    EXPECT_EQ(ids(holder->boostersList), (std::vector<std::string>{"air", "fire"}));
    // Its weight counts once: the total the draw rolls against is 10.
    int total = 0;
    RandomChoiceProvider::GetRandomBooster(provider.CreateBoostersCollection(true), [&](int t) {
        total = t;
        return 1;
    });
    EXPECT_EQ(total, 10);
}

// Goes through the real bus, so it covers both the event a booster raises and the slot machine's
// answer to it.
TEST(Boosters, EachKindRaisesItsEffectAndTheSlotMachineCarriesItOut) {
    SlotFixture f;
    Zor::UISGReel& fire = f.addReel(MagicClass::Fire);
    // A copy, not a reference: the amounts change in place when the event arrives.
    const auto before = fire.startInfo;
    auto magic = magicBooster(MagicClass::Fire, 1, "m", 3, 2);
    // Picks the slots and finds the reel. The event raised later uses this stored choice, so this
    // call has to come first.
    magic->GetUpgradedSlots(*f.game);
    ASSERT_EQ(magic->indexes.size(), 3u);
    EXPECT_EQ(magic->Reel(), &fire);
    // A set drops repeats, so a size of 3 proves that no slot was picked twice and none gets the
    // increase of 2 two times over.
    std::set<int> distinct(magic->indexes.begin(), magic->indexes.end());
    EXPECT_EQ(distinct.size(), 3u);
    for (int i : distinct)
        EXPECT_TRUE(i >= 0 && i < 6) << i;
    magic->RaiseStoredEvent(*f.bus);
    // All six slots are compared, so an increase that lands on a slot outside the picked ones
    // fails too.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(fire.startInfo[size_t(k)].amount, before[size_t(k)].amount + (distinct.count(k) ? 2 : 0))
            << k;

    auto time = booster<TimeBooster>(MagicClass::Fire, 1, "t");
    // Raised twice to show that time boosters add up on a reel: the same object may be used again,
    // and the second use counts as well.
    time->RaiseStoredEvent(*f.bus);
    time->RaiseStoredEvent(*f.bus);
    EXPECT_EQ(fire.appliedTimeBoosters, 2);

    booster<NewReelBooster>(MagicClass::Water, 1, "n")->RaiseStoredEvent(*f.bus);
    // The new reel is appended after Fire, which is why it is read at index 1.
    ASSERT_EQ(f.game->Reels.size(), 2u);
    EXPECT_EQ(f.game->Reels[1]->magicClass, MagicClass::Water);

    // A magic booster for an element without a reel finds none and changes nothing.
    auto air = magicBooster(MagicClass::Air, 1, "a", 2, 5);
    air->GetUpgradedSlots(*f.game);
    EXPECT_EQ(air->Reel(), nullptr);
    EXPECT_TRUE(air->indexes.empty());
    const auto fireNow = fire.startInfo;
    air->RaiseStoredEvent(*f.bus);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(fire.startInfo[size_t(k)].amount, fireNow[size_t(k)].amount);
}

// The card reads the live reel: each icon shows the current amount of its slot, and the badge
// shows the increase still to come.
TEST(BoosterCard, MagicCardShowsTheReelsSlotsWithBadgesOnlyWhereBoosted) {
    SlotFixture f;
    Zor::UISGReel& fire = f.addReel(MagicClass::Fire);
    auto magic = magicBooster(MagicClass::Fire, 1, "m", 2, 3);
    magic->GetUpgradedSlots(*f.game);
    engine::GameObject* card = magic->CardTemplate().instantiate(f.e);
    ConcreteChoiceController place(f.bus.get());
    place.SetView(card->getComponent<ConcreteChoiceView>());
    place.SetModel(magic);
    ConcreteChoiceView& view = *place.View();
    EXPECT_EQ(view.header->text(), "element_fire");
    EXPECT_EQ(view.description->text(), "desc_m") << "the description says what grows";
    ASSERT_EQ(view.reelImages.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        // All six badges carry the "+3" text, including the hidden ones, so only the active flag
        // tells a boosted slot from another.
        IconHandler* icon = view.reelImages[size_t(k)];
        EXPECT_EQ(icon->Badge()->getComponentInChildren<engine::Text>(true)->text(), "+3");
        const bool boosted = std::count(magic->indexes.begin(), magic->indexes.end(), k) > 0;
        EXPECT_EQ(icon->Badge()->activeSelf(), boosted) << k;
        EXPECT_EQ(icon->amountText->text(), std::to_string(fire.startInfo[size_t(k)].amount)) << k;
    }

    // For an element without a reel: no slots shown.
    auto water = magicBooster(MagicClass::Water, 1, "w", 2, 3);
    // Finds no reel, so the card has no amounts to show and must hide its icons instead of leaving
    // the template's in view.
    water->GetUpgradedSlots(*f.game);
    ConcreteChoiceController other(f.bus.get());
    other.SetView(water->CardTemplate().instantiate(f.e)->getComponent<ConcreteChoiceView>());
    other.SetModel(water);
    for (IconHandler* icon : other.View()->reelImages)
        EXPECT_FALSE(icon->gameObject().activeSelf());
}

// Setting a view and a model does not make a card live. The button refuses the click, so the
// choice stays unmarked and no reel is added.
TEST(BoosterCard, PlainCardShowsTheElementTheTextAndEmptyAmountsAndIsNotPressableYet) {
    SlotFixture f;
    auto water = booster<NewReelBooster>(MagicClass::Water, 1, "n");
    ConcreteChoiceController place(f.bus.get());
    place.SetView(water->CardTemplate().instantiate(f.e)->getComponent<ConcreteChoiceView>());
    place.SetModel(water);
    ConcreteChoiceView& view = *place.View();
    EXPECT_EQ(view.header->text(), "element_water"); // the element's name, through the texts
    EXPECT_EQ(view.description->text(), "desc_n");
    ASSERT_EQ(view.icons.size(), 1u);
    EXPECT_EQ(view.icons[0]->amountText->text(), "");
    EXPECT_FALSE(view.button()->interactable());
    EXPECT_FALSE(view.button()->click());
    EXPECT_FALSE(place.UseChoice);
    EXPECT_TRUE(f.game->Reels.empty());
}
