// Walking a level's stages (which wave a death counts toward, the label) and the experience
// bar's overflow rule.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "engine/ui/text.h"

using namespace battle_testing;
using namespace GameAssets::Scripts::Stages;

namespace {

// An amount of 0 still makes a stage, one with nobody to kill.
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
    // Deaths use up the stages in order: with {3, 5} the third death moves on to stage 1, and
    // deaths past the total of 8 stay there. Stages of 0 are passed over, so {0, 2, 0, 1} starts
    // at 1 and jumps to 3 after two deaths. With nothing left to kill the answer is the last
    // index, which is -1 without stages.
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
    for (int i = 0; i < 3; ++i)
        controller.KilledEnemy();
    controller.UpdateView();
    EXPECT_EQ(text->text(), "Wave 2/2");
    // Init has to replace the "Wave 2/2" the first controller left in the shared view. The wave
    // reads 1 even though GetStageNumber gives -1 for such a level.
    StagesController empty(level({}), view);
    empty.Init();
    EXPECT_EQ(text->text(), "Wave 1/0");
}

namespace {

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

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// XpCase.
void PrintTo(const XpCase& c, std::ostream* os) {
    *os << c.name;
}

class Experience : public testing::TestWithParam<XpCase> {};

TEST_P(Experience, OverflowStartsTheNextBarAndCallsOnce) {
    const XpCase& c = GetParam();
    engine::Engine e;
    engine::GameObject* o = e.createObject("Xp");
    // Inactive while it is wired, so the view first becomes active with its slider and text
    // already set.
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
        // The completion refers to this iteration's counter, so it has to run within the 30 frames
        // below (0.6 s in all).
        int calls = 0;
        xp.UpdateXpProgress(c.steps[i].xp, [&] { ++calls; });
        for (int k = 0; k < 30; ++k)
            e.frame(0.02f);
        EXPECT_EQ(calls, c.steps[i].levelUp ? 1 : 0);
        EXPECT_EQ(view->Caption(), std::to_string(c.steps[i].shown) + "/" + std::to_string(c.steps[i].max));
    }
}

// Each kill starts from what the one before left. The value shown is (old value + xp) modulo the
// old maximum, and a level-up is expected just when that is below the old value: 9 + 25 = 34
// leaves 4 of 10, so the bar moves on to 20, while 5 + 10 = 15 leaves 5 again and nothing is
// called.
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
