// Health, its bar and the damage numbers: overkill, hits after death, heals, a zero maximum,
// and what the pop-up shows.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "engine/ui/text.h"

using namespace battle_testing;

namespace {

// Counts the enemy's deaths through the report it raises.
class PopupFixture : public BattleFixture {
public:
    // The spawner's object stays inactive until its canvas and template are set, so the spawner is
    // not enabled with empty fields. Each pop-up gets a text and a holder that points to that text
    // and to its own root.
    PopupFixture() {
        engine::GameObject* canvasObject = e.createObject("PopupCanvas");
        canvasObject->rectTransform();
        canvas = canvasObject->addComponent<engine::Canvas>();
        engine::GameObject* o = e.createObject("Popups");
        o->setActive(false);
        auto* spawner = o->addComponent<DamagePopUpSpawner>();
        spawner->uiCanvas = canvas->handle<engine::Canvas>();
        spawner->damageTextTemplate = engine::ObjectTemplate("Popup", [](engine::GameObject& root) {
            root.rectTransform();
            auto* text = root.addComponent<engine::Text>("");
            auto* h = root.addComponent<DamageTextHolder>();
            h->DamageText = text->handle<engine::Text>();
            h->DamageTextRect = root.handle();
        });
        o->setActive(true);
    }
    // Reads what is on screen from the canvas's children, in child order. A destroyed pop-up may
    // still be listed there, hence the check for live ones.
    std::vector<std::string> popups() const {
        std::vector<std::string> out;
        for (auto& c : canvas->transform().children())
            if (c->isAlive()) out.push_back(c->getComponent<engine::Text>()->text());
        return out;
    }
    engine::GameObject* barObject(BaseEnemy& en) { return &en.healthBar->HpSlider()->gameObject(); }
    engine::Canvas* canvas = nullptr;
};

} // namespace

TEST(DamageableEntity, OverkillLeavesZeroShowsTheAskedDamageAndDiesOnce) {
    PopupFixture f;
    BaseEnemy& en = f.enemy(5, testStats(10));
    // The object is destroyed before the test ends. A handle can still be asked whether it is
    // gone, where the reference could not be used.
    const engine::Handle<BaseEnemy> handle = en.handle<BaseEnemy>();
    // 50 against a health of 10: health stops at 0 instead of going to -40, while the pop-up shows
    // the 50 asked for, not the 10 taken.
    en.TakeDamage(50);
    EXPECT_EQ(en.CurrentHealth(), 0);
    EXPECT_FALSE(en.IsAlive());
    EXPECT_EQ(f.popups(), std::vector<std::string>{"-50"});
    // The killing blow shows the bar; the death does not hide it.
    EXPECT_TRUE(f.barObject(en)->activeSelf());

    // A hit after death but before the object goes: no number, no second death, bar hidden.
    en.TakeDamage(5);
    EXPECT_EQ(en.CurrentHealth(), 0);
    EXPECT_EQ(f.popups().size(), 1u);
    EXPECT_FALSE(f.barObject(en)->activeSelf());
    f.run(0.5f);
    EXPECT_EQ(f.log.died, 1);
    // Brings the time since the death to 1.5 s, past the 1 s at which the object goes.
    f.run(1.0f);
    EXPECT_TRUE(handle.gone()) << "the object goes 1 s after the death";
}

TEST(DamageableEntity, BarStaysHiddenUntilTheFirstWoundAndHealsStopAtTheMaximum) {
    PopupFixture f;
    BaseEnemy& en = f.enemy(5, testStats(10));
    EXPECT_FALSE(f.barObject(en)->activeSelf());
    // Health stays at 10 of 10, so the bar has no reason to show, yet the hit still makes a
    // pop-up: the "-0" in the list below.
    en.TakeDamage(0);
    EXPECT_FALSE(f.barObject(en)->activeSelf()) << "no wound yet";
    en.TakeDamage(4);
    EXPECT_TRUE(f.barObject(en)->activeSelf());
    // Negative damage heals: 10 - 4 = 6, and 6 + 100 is cut to the maximum of 10. The pop-up puts
    // its own minus before the number, which gives "--100".
    en.TakeDamage(-100);
    EXPECT_EQ(en.CurrentHealth(), 10);
    EXPECT_TRUE(en.IsAlive());
    EXPECT_EQ(f.popups(), (std::vector<std::string>{"-0", "-4", "--100"}));
    // The slider is read after half a second to give its tween time to reach the health.
    f.run(0.5f);
    EXPECT_FLOAT_EQ(en.healthBar->HpSlider()->value(), 10.f);
}

TEST(DamageableEntity, AZeroMaximumDiesOnTheFirstHitEvenOfZero) {
    PopupFixture f;
    BaseEnemy& en = f.enemy(5, testStats(0));
    // Health is 0 from the start, yet the enemy counts as alive: death is decided when a hit
    // arrives, not by the starting value.
    EXPECT_TRUE(en.IsAlive());
    en.TakeDamage(0);
    EXPECT_FALSE(en.IsAlive());
}

TEST(DamageableEntity, PopupTextRoundsHalvesToEven) {
    // 12.5 goes down to 12 and 13.5 up to 14, each to its even neighbour. Rounding halves up would
    // turn 12.5 into 13. The minus is added whatever the sign, so -3 reads "--3".
    const std::pair<float, const char*> cases[] = {{0.4f, "-0"}, {12.5f, "-12"}, {13.5f, "-14"},
                                                   {7.f, "-7"},  {-3.f, "--3"},  {99.6f, "-100"}};
    for (auto [damage, text] : cases)
        EXPECT_EQ(DamagePopUpSpawner::PopupText(damage), text) << damage;
}

TEST(DamageableEntity, APopupHopsAndFadesOnGameTimeThenGoes) {
    PopupFixture f;
    BaseEnemy& en = f.enemy(5, testStats(100));
    // Paused before the hit, so the pop-up spends its first 2 s at time scale 0. That is longer
    // than the 1.2 s of game time that later sees it out, so a pop-up running on real time would
    // fail here.
    f.e.setTimeScale(0);
    en.TakeDamage(3);
    ASSERT_EQ(f.popups().size(), 1u);
    engine::Transform& popup = f.canvas->transform().child(0);
    const float y0 = popup.position().y;
    f.run(2.0f);
    EXPECT_EQ(popup.position().y, y0) << "held while paused";
    EXPECT_EQ(f.popups().size(), 1u);
    f.e.setTimeScale(1);
    f.run(0.5f);
    EXPECT_GT(popup.position().y, y0);
    // 0.5 + 0.7 = 1.2 s of game time. The transform may be gone by now, so the check goes through
    // the canvas instead.
    f.run(0.7f);
    EXPECT_TRUE(f.popups().empty());
}

TEST(DamageableEntity, ThePlayersBarCountsItsNumberDownWithTheTween) {
    BattleFixture f;
    engine::GameObject* barObject = f.e.createObject("PlayerBar");
    barObject->setActive(false);
    auto* bar = barObject->addComponent<PlayerHealthBar>();
    engine::GameObject* sliderObject = f.e.createObject("Slider", &barObject->transform());
    sliderObject->rectTransform();
    auto* slider = sliderObject->addComponent<engine::Slider>();
    auto* text = barObject->addComponent<engine::Text>("");
    bar->healthText = text->handle<engine::Text>();
    barObject->setActive(true);
    engine::GameObject* p = f.e.createObject("Hero");
    p->setActive(false);
    auto* hero = p->addComponent<TestPlayer>();
    // The bar is set before the hero's object is activated, because activation runs Init, which
    // writes 1000 to the bar without waiting for a frame.
    hero->healthBar = bar->handle<HealthBar>();
    p->setActive(true); // Init(1000)
    EXPECT_EQ(text->text(), "1000");
    EXPECT_TRUE(sliderObject->activeSelf()) << "the player's bar shows from the start";
    hero->TakeDamage(300);
    // Two short frames, 0.12 s in all, stop the tween part of the way. A number strictly between
    // 700 and 1000 shows that the text counts down and does not jump.
    f.e.frame(0.02f);
    f.e.frame(0.1f);
    const int midway = std::stoi(text->text());
    EXPECT_LT(midway, 1000);
    EXPECT_GT(midway, 700);
    // Enough time for the tween to end, with text and slider both exactly on 700.
    f.run(0.4f);
    EXPECT_EQ(text->text(), "700");
    EXPECT_FLOAT_EQ(slider->value(), 700.f);
}
