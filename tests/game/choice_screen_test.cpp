/*
 * Plays whole choices on the screen, from the opening to the event that lets the battle go on. A
 * pressed card marks its place and raises its booster's event at once. The closing animation then
 * looks for the marked card, and the "choice done" event follows when no further choice is
 * waiting. A journal on the same bus records the order of these events, while the tests step the
 * engine frame by frame with its time scale at 0. The cases cover double presses, queued choices,
 * empty offers and choices dismissed from outside.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "booster_test_support.h"
#include "slot_test_fixture.h"

using namespace booster_testing;
using namespace GameAssets::Scripts::EventBusSystem;
using slot_testing::SlotFixture;

namespace {

// What the screen raises, and what the pressed card's place said when the booster's event came.
struct Journal : IEventReceiver<AddNewReelEvent>,
                 IEventReceiver<BoostReelStatsEvent>,
                 IEventReceiver<ChoiceOnClickEvent> {
    std::vector<std::string> lines;
    // Stays null until the screen has been built. Lines recorded before that carry no remark about
    // the cards.
    const ChoiceController* controller = nullptr;
    void OnEvent(AddNewReelEvent e) override {
        lines.push_back(std::string("new reel ") + ToString(e.reelClass) + marked());
    }
    void OnEvent(BoostReelStatsEvent e) override {
        lines.push_back(std::string("boost ") + ToString(e.reelClass) + marked());
    }
    void OnEvent(ChoiceOnClickEvent) override { lines.push_back("choice done"); }
    // Evaluated inside the event handlers, so it tells whether a card was already marked at the
    // moment the booster's event arrived, not afterwards.
    std::string marked() const {
        if (!controller) return "";
        for (auto& c : controller->Choices())
            if (c->UseChoice) return " (card marked)";
        return " (no card marked)";
    }
    // Each of these lines is one resume of the battle, so the tests count them to catch a missing
    // or a doubled one.
    int done() const { return int(std::count(lines.begin(), lines.end(), "choice done")); }
};

// The slot fixture is declared first because the screen is built on its engine and game. Members
// are destroyed in reverse order, so it also outlives the screen.
struct ScreenFixture {
    SlotFixture slot;
    Journal journal;
    Screen s;

    explicit ScreenFixture(std::shared_ptr<BoostersHolder> holder) {
        // The battle is paused while the screen is up: it runs on real time.
        slot.e.setTimeScale(0);
        // The journal registers before the screen is built, so no event from the opening can slip
        // past it.
        slot.bus->Register<AddNewReelEvent>(&journal);
        slot.bus->Register<BoostReelStatsEvent>(&journal);
        slot.bus->Register<ChoiceOnClickEvent>(&journal);
        s = buildScreen(slot.e, std::move(holder), slot.game);
        // Only now does the controller exist. From here on the journal can say whether a card was
        // marked.
        journal.controller = s.controller;
    }
    bool cardsUp() const { return s.screen->WaitingForPress(); }
    // Steps a sixtieth of a second at a time, at most 2000 times. A result below 2000 means the
    // condition was met. Calls that ignore the result simply go on after the limit, and the
    // expectations after them show the failure.
    int runUntil(const std::function<bool()>& done) { return slot.runUntil(done, 1.f / 60, 2000); }
    // The reference is good only while the choice is open: the cards are removed when it ends.
    ConcreteChoiceView& card(int i) { return *s.controller->Choices()[size_t(i)]->View(); }
};

// Four boosters of equal weight compete for three places, so the elements on the cards vary. Tests
// ask a card for its booster instead of assuming one.
std::shared_ptr<BoostersHolder> newReels() {
    auto h = std::make_shared<BoostersHolder>();
    for (MagicClass c : {MagicClass::Air, MagicClass::Fire, MagicClass::Lightning, MagicClass::Water})
        h->boostersList.push_back(booster<NewReelBooster>(c, 5, std::string("new_") + ToString(c)));
    return h;
}

} // namespace

TEST(ChoiceScreen, APressRaisesTheBoosterAtOnceThenTheClosingFindsTheCardMarked) {
    ScreenFixture f(newReels());
    ASSERT_LT(f.runUntil([&] { return f.cardsUp(); }), 2000);
    EXPECT_EQ(f.s.controller->CardCount(), 3);
    EXPECT_FALSE(f.s.screen->Active()) << "the battle's first choice is not a queued one";
    // Taken before the press, since the card that holds the booster disappears with the choice.
    const auto chosen = f.s.controller->Choices()[2]->TrackedBooster();
    ASSERT_TRUE(f.card(2).button()->click());
    // The booster's event came first, with its card marked, while the game is still paused.
    ASSERT_EQ(f.journal.lines.size(), 1u);
    EXPECT_EQ(f.journal.lines[0], std::string("new reel ") + ToString(chosen->magicClass) + " (card marked)");
    EXPECT_EQ(f.slot.game->Reels.size(), 1u);
    // The closing took the pressed card: the others shrink, it stays.
    f.runUntil([&] { return f.card(2).content->localScale().x == 1.f; });
    // A scale of 0 means shrunk away. Waiting for card 0 is enough for card 1 as well, which the
    // next line checks.
    f.runUntil([&] { return f.card(0).content->localScale().x == 0.f; });
    EXPECT_EQ(f.card(1).content->localScale().x, 0.f);
    EXPECT_EQ(f.card(2).content->localScale().x, 1.f);
    f.runUntil([&] { return f.journal.done() == 1; });
    EXPECT_EQ(f.journal.lines.size(), 2u);
    EXPECT_EQ(f.journal.done(), 1);
    // The cards may still be there when the final event is raised, so one more frame runs before
    // they are counted.
    f.slot.e.frame(1.f / 60);
    EXPECT_EQ(f.s.controller->CardCount(), 0) << "the cards go with the choice";
}

// A press raises its booster immediately, while the closing starts a little later. In that gap a
// second card still accepts a press, so both reels are added.
TEST(ChoiceScreen, TwoCardsPressedWithinTheClickDelayBothApplyAndTheLaterIsShown) {
    ScreenFixture f(newReels());
    f.runUntil([&] { return f.cardsUp(); });
    // Card 2 is pressed before card 0, so a closing that kept the last pressed card would keep
    // card 0. The one kept depends on the place in the list, not on the order of the presses.
    f.card(2).button()->click();
    f.card(0).button()->click();
    EXPECT_EQ(f.slot.game->Reels.size(), 2u);
    f.runUntil(
        [&] { return f.card(1).content->localScale().x == 0.f && f.card(2).content->localScale().x == 1.f; });
    EXPECT_EQ(f.card(0).content->localScale().x, 0.f) << "card 2 comes later in the list and is the one kept";
    f.runUntil([&] { return f.journal.done() >= 1; });
    f.runUntil([&] { return f.s.controller->CardCount() == 0; });
    f.slot.e.frame(1.f / 60);
    EXPECT_EQ(f.journal.done(), 1) << "one closing, one resume";
}

// The first choice is finished beforehand, so both events meet an idle screen and the second has
// to wait in the queue.
TEST(ChoiceScreen, TwoFullBarsInOneFrameGiveTwoChoicesAndOneResume) {
    ScreenFixture f(newReels());
    f.runUntil([&] { return f.cardsUp(); });
    f.card(0).button()->click();
    f.runUntil([&] { return f.journal.done() == 1; });

    f.slot.bus->Raise(StageEndedEvent());
    f.slot.bus->Raise(StageEndedEvent());
    for (int choice = 0; choice < 2; ++choice) {
        SCOPED_TRACE(choice);
        ASSERT_LT(f.runUntil([&] { return f.cardsUp(); }), 2000);
        EXPECT_TRUE(f.s.screen->Active());
        // The battle's first choice was number 1, so the queued ones are 2 and 3.
        EXPECT_EQ(f.s.controller->ChoiceNumber(), 2 + choice) << "a new draw for each opening";
        EXPECT_EQ(f.journal.done(), 1) << "the game stays paused in between";
        f.card(1).button()->click();
        f.runUntil([&] { return !f.s.screen->Active(); });
    }
    // One resume for the first choice and one for the two queued ones together. Each of the three
    // presses added a reel.
    EXPECT_EQ(f.journal.done(), 2);
    EXPECT_EQ(f.journal.lines.back(), "choice done");
    EXPECT_EQ(f.slot.game->Reels.size(), 3u);
}

TEST(ChoiceScreen, AFullBarDuringTheFirstChoiceWaitsForItsEnd) {
    ScreenFixture f(newReels());
    f.runUntil([&] { return f.cardsUp(); });
    f.slot.bus->Raise(StageEndedEvent());
    // This condition must never come true, so the call uses up all its steps. That gives a second
    // offer plenty of time to appear wrongly.
    f.runUntil([&] { return f.s.controller->ChoiceNumber() > 1; });
    EXPECT_EQ(f.s.controller->ChoiceNumber(), 1) << "no second offer over the first";
    f.card(1).button()->click();
    // The press ends the first offer, and only then is the waiting one drawn. No resume may come
    // between them, or the battle would run for a moment behind the cards.
    ASSERT_LT(f.runUntil([&] { return f.s.controller->ChoiceNumber() == 2 && f.cardsUp(); }), 2000);
    EXPECT_EQ(f.journal.done(), 0) << "still paused between the two";
    f.card(1).button()->click();
    f.runUntil([&] { return f.journal.done() == 1; });
    EXPECT_EQ(f.slot.game->Reels.size(), 2u);
}

TEST(ChoiceScreen, TheChosenCardMovesToTheMiddleUnlessItIsThere) {
    for (int chosen : {0, 1, 2}) {
        SCOPED_TRACE(chosen);
        ScreenFixture f(newReels());
        f.runUntil([&] { return f.cardsUp(); });
        ConcreteChoiceView& card = f.card(chosen);
        const float cardX = card.transform().anchoredPosition().x;
        // The cards stand 340 apart around the middle: -340, 0 and 340.
        EXPECT_EQ(cardX, 340.f * float(chosen - 1));
        card.button()->click();
        float furthest = 0;
        float last = 0;
        // Samples the content's position in each step, relative to its card. For card 0 it runs
        // from 0 to 340, which cancels the card's own -340. The final event has to be tested
        // first, because the card can no longer be read after it.
        f.runUntil([&] {
            if (f.journal.done() == 1) return true; // the card is gone
            last = card.content->anchoredPosition().x;
            furthest = std::max(furthest, std::abs(last));
            return false;
        });
        EXPECT_FLOAT_EQ(last, -cardX) << "its content ends at the middle of the screen";
        // The furthest point equals the end point, so the move does not overshoot. For the middle
        // card both are 0, which means it never leaves its place.
        EXPECT_FLOAT_EQ(furthest, std::abs(cardX));
    }
}

TEST(ChoiceScreen, AMagicBoosterGrowsTheAmountsAndTheReelComesBack) {
    auto holder = std::make_shared<BoostersHolder>();
    holder->boostersList = {magicBooster(MagicClass::Fire, 5, "m", 2, 3)};
    // Choice 0 is the battle's first one. The two null entries are left out, so a single card is
    // shown.
    holder->boostersSets.push_back({0, holder->boostersList[0], nullptr, nullptr});
    ScreenFixture f(holder);
    // The reel is added after the screen is built but before the first step, early enough for the
    // offer to find it and pick its slots.
    Zor::UISGReel& fire = f.slot.addReel(MagicClass::Fire);
    const auto before = fire.startInfo;
    // The scales are noted before the opening, as the animation hides the reel's parts and has to
    // give each its own scale back.
    std::vector<engine::Vec3> scales;
    engine::Transform* container = fire.transform().parent();
    for (auto& child : container->children())
        scales.push_back(child->transform().localScale());

    f.runUntil([&] { return f.cardsUp(); });
    ASSERT_EQ(f.s.controller->CardCount(), 1);
    auto magic = std::static_pointer_cast<MagicBooster>(f.s.controller->Choices()[0]->TrackedBooster());
    // Copied, so the picked slots stay known after the card and its controller are gone.
    const std::vector<int> boosted = magic->indexes;
    ConcreteChoiceView& card = f.card(0);
    card.button()->click();
    EXPECT_EQ(f.journal.lines.back(), "boost Fire (card marked)");
    // The shown amounts grow by the increase once the badges have reached them.
    const int slot = boosted[0];
    engine::Text* amount = card.reelImages[size_t(slot)]->amountText;
    // Stops at the first change of the text, so a count that crept up one by one would fail the
    // check below: the amount must jump by 3 in one go.
    f.runUntil([&] { return amount->text() != std::to_string(before[size_t(slot)].amount); });
    EXPECT_EQ(amount->text(), std::to_string(before[size_t(slot)].amount + 3));
    f.runUntil([&] { return f.journal.done() == 1; });
    for (int k = 0; k < 6; ++k) {
        const bool up = std::count(boosted.begin(), boosted.end(), k) > 0;
        EXPECT_EQ(fire.startInfo[size_t(k)].amount, before[size_t(k)].amount + (up ? 3 : 0)) << k;
    }
    // The reel was hidden while its slots flew in; it shows again, its parts at their scale.
    size_t i = 0;
    // The children are matched by position, and at() throws if there are more of them now than
    // before, so a leftover animation object is noticed.
    for (auto& child : container->children())
        EXPECT_EQ(child->transform().localScale(), scales.at(i++));
    // The canvas must end at its default sorting order again, whatever the flying slots needed in
    // between.
    EXPECT_EQ(f.s.screen->canvas->sortingOrder(), ChoiceScreenTimings{}.sortingOrder);
}

TEST(ChoiceScreen, ClosingTheOptionsOverAChoiceLeavesTheBattlePaused) {
    // Stands in for the pause controller, which registers first and resumes on the close.
    struct Resumer : IEventReceiver<CloseOptionsPanelEvent> {
        engine::Engine* e = nullptr;
        void OnEvent(CloseOptionsPanelEvent) override { e->setTimeScale(1); }
    } resumer;
    SlotFixture slot;
    resumer.e = &slot.e;
    // Registered before the screen is built, so on a close this one sets the scale to 1 first and
    // the screen can set it back to 0. The shared fixture builds its screen at once and leaves no
    // room for this order.
    slot.bus->Register<CloseOptionsPanelEvent>(&resumer);
    slot.e.setTimeScale(0);
    Screen s = buildScreen(slot.e, newReels(), slot.game);
    slot.runUntil([&] { return s.screen->WaitingForPress(); }, 1.f / 60, 2000);
    slot.bus->Raise(CloseOptionsPanelEvent());
    EXPECT_EQ(slot.e.timeScale(), 0.f);
    s.controller->Choices()[0]->View()->button()->click();
    // Once no card is left the choice is over, and the screen must no longer undo the resume.
    slot.runUntil([&] { return s.controller->CardCount() == 0; }, 1.f / 60, 2000);
    slot.bus->Raise(CloseOptionsPanelEvent());
    EXPECT_EQ(slot.e.timeScale(), 1.f) << "after the choice the close resumes as usual";
}

// A weight of 0 leaves nothing to draw. The final event must be raised all the same, otherwise the
// battle would stay paused with no card to press.
TEST(ChoiceScreen, NothingToOfferSkipsTheChoiceAndTheGameGoesOn) {
    auto holder = std::make_shared<BoostersHolder>();
    holder->boostersList = {booster<NewReelBooster>(MagicClass::Air, 0, "never")};
    ScreenFixture f(holder);
    ASSERT_LT(f.runUntil([&] { return f.journal.done() == 1; }), 2000);
    EXPECT_EQ(f.s.controller->CardCount(), 0);
    EXPECT_FALSE(f.s.screen->WaitingForPress());
}

// Ended from outside (the developer keys): before the cards are live they never show; once
// they are, they go as with a press; either way no booster applies and the game resumes once.
TEST(ChoiceScreen, ADismissedChoiceEndsWithoutABoosterAndResumesOnce) {
    // Runs the same steps for both moments, since the end must look the same from outside: one
    // "choice done" and nothing else.
    for (bool live : {false, true}) {
        SCOPED_TRACE(live ? "cards live" : "during the opening delay");
        ScreenFixture f(newReels());
        f.slot.e.frame(1.f / 60); // the opening has begun
        if (live) f.runUntil([&] { return f.cardsUp(); });
        // Returns true while a choice is open, even when its end has already been requested, and
        // false once there is nothing to end.
        EXPECT_TRUE(f.s.screen->Dismiss());
        EXPECT_TRUE(f.s.screen->Dismiss()) << "a second request changes nothing";
        bool shown = false;
        f.runUntil([&] {
            // Cards are watched only in the early case. In the other they are up already, so
            // seeing them proves nothing.
            shown = shown || (!live && f.cardsUp());
            return f.journal.done() == 1;
        });
        // One more second of frames, so a late second resume or cards that appear after the end
        // would still be caught.
        for (int i = 0; i < 60; ++i)
            f.slot.e.frame(1.f / 60);
        EXPECT_FALSE(shown);
        EXPECT_EQ(f.journal.lines, std::vector<std::string>{"choice done"});
        EXPECT_EQ(f.s.controller->CardCount(), 0);
        EXPECT_FALSE(f.s.screen->Dismiss()) << "nothing on screen";
    }
}
