// Walking a level's stages (which wave a death counts toward, the label) and the experience
// bar's overflow rule.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "engine/ui/text.h"

using namespace battle_testing;
using namespace GameAssets::Scripts::Stages;

namespace {

// Builds one stage per amount, each with a single enemy entry, so an amount is also the number of
// deaths that clears its stage. An amount of 0 makes a stage with nobody to kill.
StagesConfig level(const std::vector<int>& amounts) {
    StagesConfig c;
    for (int a : amounts)
        c.stages.push_back(StageProfile{{{"slime_1", a}}});
    return c;
}

} // namespace

TEST(Stages, GetStageNumberFollowsDeathsInStageOrder) {
    struct Case {
        std::vector<int> stages;
        int dead;
        int expected;
    };
    // Stages count from 0, and a stage is left on the death that fills it: of {3, 5}, two deaths
    // stay in 0 and the third moves to 1. Empty stages are skipped, so {0, 2, 0, 1} starts at 1
    // and goes to 3 after two deaths. Surplus deaths, or stages that are all empty, give the last
    // index; no stages at all give -1.
    const Case cases[] = {{{3, 5}, 0, 0},       {{3, 5}, 2, 0},  {{3, 5}, 3, 1},
                          {{3, 5}, 7, 1},       {{3, 5}, 20, 1}, {{0, 2, 0, 1}, 0, 1},
                          {{0, 2, 0, 1}, 2, 3}, {{}, 0, -1},     {{0, 0}, 0, 1}};
    for (const Case& c : cases) {
        StagesCounter counter(level(c.stages));
        for (int i = 0; i < c.dead; ++i)
            counter.EnemyDied();
        EXPECT_EQ(counter.GetStageNumber(), c.expected)
            << c.stages.size() << " stages, " << c.dead << " dead";
    }
    // With nobody to kill, the level counts as cleared before any death, whether it has no stages
    // or only empty ones.
    EXPECT_TRUE(StagesCounter(level({})).AllEnemiesDead());
    EXPECT_TRUE(StagesCounter(level({0, 0})).AllEnemiesDead());
    EXPECT_FALSE(StagesCounter(level({1})).AllEnemiesDead());
}

TEST(Stages, TheLabelShowsWaveOfTotalAndFollowsDeaths) {
    engine::Engine e;
    engine::GameObject* o = e.createObject("Wave");
    auto* view = o->addComponent<StagesView>();
    auto* text = o->addComponent<engine::Text>("");
    view->stageText = text->handle<engine::Text>();
    StagesController controller(level({3, 5}), view);
    controller.Init();
    EXPECT_EQ(text->text(), "Wave 1/2");
    // Three deaths clear the first stage of 3, so the label moves to the second wave.
    for (int i = 0; i < 3; ++i)
        controller.KilledEnemy();
    controller.UpdateView();
    EXPECT_EQ(text->text(), "Wave 2/2");
    // Without stages the label still starts at wave 1, over a total of 0.
    StagesController empty(level({}), view);
    empty.Init();
    EXPECT_EQ(text->text(), "Wave 1/0");
}

namespace {

// One kill and what the bar must show after it. Steps of a case build on each other, since one
// controller runs through them all.
struct XpStep {
    int xp;
    int shown;    // the bar's value once the tween ends
    int max;      // the bar's maximum after the kill
    bool levelUp; // the completion ran
};

struct XpCase {
    const char* name;
    std::vector<int> thresholds;
    std::vector<XpStep> steps;
};

// Found by googletest through its name and signature; it labels a failing parameter with the
// case's name.
void PrintTo(const XpCase& c, std::ostream* os) {
    *os << c.name;
}

class Experience : public testing::TestWithParam<XpCase> {};

TEST_P(Experience, OverflowStartsTheNextBarAndCallsOnce) {
    const XpCase& c = GetParam();
    engine::Engine e;
    engine::GameObject* o = e.createObject("Xp");
    // Inactive until the slider and the text are linked, so the view is not activated without
    // them.
    o->setActive(false);
    auto* view = o->addComponent<XpView>();
    engine::GameObject* s = e.createObject("Slider", &o->transform());
    s->rectTransform();
    view->xpSlider = s->addComponent<engine::Slider>()->handle<engine::Slider>();
    view->xpText = o->addComponent<engine::Text>("")->handle<engine::Text>();
    o->setActive(true);
    XpController xp(view, StageXpContainer{c.thresholds});
    xp.Init();
    for (size_t i = 0; i < c.steps.size(); ++i) {
        SCOPED_TRACE("kill " + std::to_string(i + 1));
        // Counted afresh for every kill. The callback holds a reference to it, so the frames below
        // run inside the same iteration.
        int calls = 0;
        xp.UpdateXpProgress(c.steps[i].xp, [&] { ++calls; });
        // 0.6 s of frames let the bar's tween end before the caption is read.
        for (int k = 0; k < 30; ++k)
            e.frame(0.02f);
        EXPECT_EQ(calls, c.steps[i].levelUp ? 1 : 0);
        EXPECT_EQ(view->Caption(), std::to_string(c.steps[i].shown) + "/" + std::to_string(c.steps[i].max));
    }
}

// In the first case 9 + 3 = 12 passes 10, leaving 2 of the next bar's 20. In the third, 9 + 25 =
// 34 leaves 4 and still levels up only once. In the second, 5 + 10 = 15 leaves 5, the same count
// as before, and neither the callback nor the next threshold is expected, so a plain "reached the
// threshold" test would break it. With the single threshold 5, each overflow keeps 5 as the
// maximum: 3 + 3 leaves 1, and 1 + 4 leaves 0.
INSTANTIATE_TEST_SUITE_P(
    Bar, Experience,
    testing::Values(XpCase{"the fourth kill of 3 overflows 10",
                           {10, 20},
                           {{3, 3, 10, false}, {3, 6, 10, false}, {3, 9, 10, false}, {3, 2, 20, true}}},
                    XpCase{"exactly one full bar leaves the remainder",
                           {10, 20},
                           {{5, 5, 10, false}, {10, 5, 10, false}}},
                    XpCase{"a gain larger than a bar levels up once",
                           {10, 20},
                           {{9, 9, 10, false}, {25, 4, 20, true}, {3, 7, 20, false}}},
                    XpCase{"a kill worth nothing changes nothing", {10}, {{0, 0, 10, false}}},
                    XpCase{"past the last threshold it keeps the last",
                           {5},
                           {{3, 3, 5, false}, {3, 1, 5, true}, {4, 0, 5, true}, {2, 2, 5, false}}}));

} // namespace

namespace {

// Wires the bar as the parameterized test does, but owns the engine, so every case starts with
// fresh time and a time scale of its own.
struct XpBar {
    engine::Engine e;
    XpView* view = nullptr;
    XpBar() {
        engine::GameObject* o = e.createObject("Xp");
        o->setActive(false);
        view = o->addComponent<XpView>();
        engine::GameObject* s = e.createObject("Slider", &o->transform());
        s->rectTransform();
        view->xpSlider = s->addComponent<engine::Slider>()->handle<engine::Slider>();
        view->xpText = o->addComponent<engine::Text>("")->handle<engine::Text>();
        o->setActive(true);
    }
    // Steps real time: at time scale 0 the frames still run but game time stands still. Zero
    // seconds run no frame, which puts two gains into the same frame.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f)
            e.frame(0.02f);
    }
};

} // namespace

// A full bar pauses the game for the booster choice at once: the bar already shows the count
// it carries into the next threshold while the choice is open, and still after it, also when
// the level-up comes while an earlier gain is still filling the bar.
TEST(Experience, ALevelUpShowsTheKeptCountOverTheNewThresholdDuringAndAfterTheChoice) {
    // Both thresholds, 10 and 20, are shared by all cases: 6 + 7 = 13 keeps 3, 4 + 6 = 10 keeps 0
    // and 6 + 1 + 6 = 13 keeps 3. The settle time decides whether the earlier gain's tween is
    // over, halfway or not yet begun when the level-up comes.
    struct Case {
        const char* what;
        std::vector<int> gains; // the last one levels up
        float settle;           // game seconds between the gains
        const char* shown;
    } cases[] = {
        {"the bar had settled", {6, 7}, 1.f, "3/20"},
        {"the bar was still filling", {6, 7}, 0.1f, "3/20"},
        {"an exact fill keeps nothing", {4, 6}, 1.f, "0/20"},
        {"two kills of one frame", {6, 1, 6}, 0.f, "3/20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XpBar bar;
        XpController xp(bar.view, StageXpContainer{{10, 20}});
        xp.Init();
        int levelUps = 0;
        for (size_t i = 0; i < c.gains.size(); ++i) {
            xp.UpdateXpProgress(c.gains[i], [&] {
                ++levelUps;
                // Game time stops inside the callback, so a bar that needed a game-time tween to
                // reach the kept count would be stuck at the old one.
                bar.e.setTimeScale(0); // the choice opens
            });
            // No frames after the last gain, so the choice opens right on the level-up.
            if (i + 1 < c.gains.size()) bar.run(c.settle);
        }
        ASSERT_EQ(levelUps, 1);
        bar.run(1.f); // the choice, on real time
        EXPECT_EQ(bar.view->Caption(), c.shown) << "while choosing";
        bar.e.setTimeScale(1); // picked
        // Game time moves again; a tween left over from the earlier gain would resume here and
        // overwrite the kept count.
        bar.run(1.f);
        EXPECT_EQ(bar.view->Caption(), c.shown) << "after the pick";
    }
}
