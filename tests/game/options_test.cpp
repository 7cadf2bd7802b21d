// The options panel and its switches: animations on real time (they play while the game is
// paused), the close event only after an opening completed, switches that slide, store and
// notify, and the layout helpers.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/screen/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "game/events/game_events.h"
#include "game/menus/common/battle_page_header_wrapper.h"
#include "game/menus/common/safe_area_wrapper.h"
#include "game/menus/options/options_buttons.h"
#include "game/menus/options/options_panel.h"
#include "game/menus/options/settings_toggle_button.h"
#include "test_saves.h"

namespace {

using namespace GameAssets::Scripts;
using namespace GameAssets::Scripts::EventBusSystem;
using namespace GameAssets::Scripts::UI::Options;
using engine::GameObject;

// Counts the close events on the bus, so a test can tell one event from none and from a repeated
// one.
struct CloseLog : IEventReceiver<CloseOptionsPanelEvent> {
    int closes = 0;
    void OnEvent(CloseOptionsPanelEvent) override { ++closes; }
};

class OptionsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        container.bindInstance(bus);
        container.start();
        // The maximum step is raised to a full second, so the frame lengths given by the tests are
        // not cut short.
        e.setMaximumDeltaTime(1.0f);
        e.setInjector(&container);
        bus->Register<CloseOptionsPanelEvent>(&closeLog);
        // The list is static and outlives a test. It is cleared before and after each one, since a
        // listener may refer to a local variable of a test that has ended, as the click test's
        // counter does.
        SettingsToggleButton::OnSettingsChanged.clear();
    }
    void TearDown() override { SettingsToggleButton::OnSettingsChanged.clear(); }

    // Root (panel) > Dimmer (background image) > Window (content).
    OptionsPanel* makePanel() {
        GameObject* root = e.createObject("OptionsPanel");
        // Off while the dimmer and window are linked, so the panel wakes with both in place.
        root->setActive(false);
        dimmer = e.createObject("Dimmer", &root->transform())->addComponent<engine::Image>();
        // The window hangs below the dimmer, so hiding the dimmer hides the content with it.
        window = e.createObject("Window", &dimmer->transform());
        auto* p = root->addComponent<OptionsPanel>();
        p->backgroundImage = dimmer->handle<engine::Image>();
        p->contentHolder = window->handle();
        root->setActive(true);
        e.frame(0.02f); // first frame: the panel hides its dimmer
        return p;
    }
    void run(float seconds, float dt = 0.05f) {
        // The small slack keeps rounding in the sum from adding a frame: 0.15 s in steps of 0.05
        // makes exactly three.
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            e.frame(dt);
    }
    float contentScale() const { return window->transform().localScale().x; }

    TestSaves saves;
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    engine::Container container;
    engine::Engine e;
    CloseLog closeLog;
    engine::Image* dimmer = nullptr;
    GameObject* window = nullptr;
};

TEST_F(OptionsFixture, PanelStartsHiddenAndOpensAndClosesWhileGameTimeIsStopped) {
    OptionsPanel* panel = makePanel();
    EXPECT_FALSE(dimmer->gameObject().activeSelf());
    // From here on game time stands still, so whatever moves below has to run on real time.
    e.setTimeScale(0);

    // Checked with no frame in between: the event itself must show the dimmer, fully transparent,
    // and set the content to its closed scale.
    bus->Raise(OpenOptionsPanelEvent());
    EXPECT_TRUE(dimmer->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(contentScale(), OptionsPanel::kClosedScale);
    EXPECT_FLOAT_EQ(dimmer->color().a, 0.f);
    // 0.15 s is partway: the content has grown but is not at full size, and the panel does not yet
    // call itself opened.
    run(0.15f);
    EXPECT_GT(contentScale(), 0.3f);
    EXPECT_LT(contentScale(), 1.f);
    EXPECT_FALSE(panel->isOpened());
    run(0.3f);
    EXPECT_FLOAT_EQ(contentScale(), 1.f);
    // The dimmer stops at an alpha of 220/255, about 0.86, so the game stays faintly visible
    // behind the panel.
    EXPECT_NEAR(dimmer->color().a, 220.f / 255.f, 1e-5f);
    EXPECT_NEAR(dimmer->color().r, 39.f / 255.f, 1e-5f);
    EXPECT_TRUE(panel->isOpened());

    panel->ClosePanel();
    run(0.15f);
    // Closing mirrors opening: the event and the hiding come at the end of the animation, not when
    // it is asked for.
    EXPECT_EQ(closeLog.closes, 0);
    EXPECT_TRUE(dimmer->gameObject().activeSelf());
    run(0.3f);
    EXPECT_EQ(closeLog.closes, 1);
    EXPECT_FALSE(dimmer->gameObject().activeSelf());
    EXPECT_FALSE(panel->isOpened());
    EXPECT_FLOAT_EQ(contentScale(), OptionsPanel::kClosedScale);
    EXPECT_EQ(e.time().timeScale, 0.f) << "the panel itself never writes the time scale";
}

TEST_F(OptionsFixture, CloseBeforeAnyOpeningCompletedDoesNothing) {
    OptionsPanel* panel = makePanel();
    // There is nothing to close yet, and the call must not leave anything behind that upsets the
    // opening that follows.
    panel->ClosePanel(); // never opened
    bus->Raise(OpenOptionsPanelEvent());
    run(0.1f);
    panel->ClosePanel(); // opening still running
    // A full second, so a close that had been put off until the opening ended would show up here
    // as an event or a hidden dimmer.
    run(1.f);
    EXPECT_EQ(closeLog.closes, 0);
    EXPECT_TRUE(panel->isOpened());
    EXPECT_TRUE(dimmer->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(contentScale(), 1.f);
}

TEST_F(OptionsFixture, ReopeningWhileClosingEndsOpenWithoutACloseEvent) {
    OptionsPanel* panel = makePanel();
    bus->Raise(OpenOptionsPanelEvent());
    run(0.5f);
    panel->ClosePanel();
    // Short enough that the closing is still under way when the panel is opened again.
    run(0.1f);
    bus->Raise(OpenOptionsPanelEvent());
    // Time enough for the interrupted closing to have finished had it not been stopped; its event
    // must not come late.
    run(1.f);
    EXPECT_EQ(closeLog.closes, 0);
    EXPECT_TRUE(panel->isOpened());
    EXPECT_TRUE(dimmer->gameObject().activeSelf());
    EXPECT_NEAR(dimmer->color().a, OptionsPanel::kDimmerAlpha, 1e-5f);
}

TEST_F(OptionsFixture, OpenAndCloseButtonsGoThroughTheEventsAfterTheClickDelay) {
    OptionsPanel* panel = makePanel();
    GameObject* open = e.createObject("Open");
    auto* openButton = open->addComponent<engine::Button>();
    open->addComponent<OpenOptionsButton>();
    GameObject* close = e.createObject("Close");
    auto* closeButton = close->addComponent<engine::Button>();
    close->addComponent<CloseOptionsButton>()->panel = panel->handle<OptionsPanel>();
    // One frame lets the new handlers start before their buttons are clicked.
    e.frame(0.02f);
    // Set before the clicks, so the delay of 0.1 s must also pass on real time.
    e.setTimeScale(0);

    ASSERT_TRUE(openButton->click());
    e.frame(0.05f);
    EXPECT_FALSE(dimmer->gameObject().activeSelf()) << "the action waits 0.1 s";
    // Covers the rest of the wait, about 0.05 s, and the whole opening after it.
    run(0.6f);
    EXPECT_TRUE(panel->isOpened());
    ASSERT_TRUE(closeButton->click());
    run(0.8f);
    EXPECT_EQ(closeLog.closes, 1);
}

class SwitchFixture : public OptionsFixture {
protected:
    SettingsToggleButton* makeSwitch(SettingsType type) {
        GameObject* o = e.createObject("Switch");
        // Off while the fields are set: the switch reads its type and the saved value as it wakes.
        o->setActive(false);
        button = o->addComponent<engine::Button>();
        track = o->addComponent<engine::Image>();
        knob = e.createObject("Knob", &o->transform());
        // Called for its effect, not its result: the knob must have a rect, since its place is
        // read as an anchored position.
        knob->rectTransform();
        auto* s = o->addComponent<SettingsToggleButton>();
        s->settingsType = type;
        s->background = track->handle<engine::Image>();
        s->bgOnSprite = engine::Sprite();
        s->handle = knob->handle();
        o->setActive(true);
        return s;
    }
    float knobX() { return knob->rectTransform().anchoredPosition().x; }

    engine::Button* button = nullptr;
    engine::Image* track = nullptr;
    GameObject* knob = nullptr;
};

TEST_F(SwitchFixture, StartsFromTheSavedValueAndSlidesItsKnobIntoPlace) {
    // Stored before the switch is made, because the saved value is read at creation.
    Tesk::Saves::Bool.at(Tesk::Key_Save::sound)->Value(false);
    e.setTimeScale(0);
    SettingsToggleButton* s = makeSwitch(SettingsType::Sound);
    EXPECT_FALSE(s->isOn());
    EXPECT_FALSE(button->interactable()) << "the knob slides into place at creation";
    run(0.4f);
    // The knob's two ends are -70 for off and 70 for on.
    EXPECT_FLOAT_EQ(knobX(), -70.f);
    EXPECT_TRUE(button->interactable());
}

TEST_F(SwitchFixture, ClickFlipsStoresAndNotifiesAndClicksWhileSlidingAreIgnored) {
    int changes = 0;
    // Counts by reference to a local variable; the fixture clears the list after the test.
    SettingsToggleButton::OnSettingsChanged.add([&] { ++changes; });
    SettingsToggleButton* s = makeSwitch(SettingsType::Music);
    e.setTimeScale(0);
    run(0.4f);
    ASSERT_TRUE(s->isOn());
    ASSERT_FLOAT_EQ(knobX(), 70.f);

    // Two clicks within the handler's wait: the first flips and starts the slide, the
    // second finds the switch sliding.
    ASSERT_TRUE(button->click());
    // The second click falls inside the first one's wait. The first acts at 0.1 s and the second
    // at 0.15 s, when the knob is already sliding, so both are taken by the button but just one
    // flips the switch.
    e.frame(0.05f);
    ASSERT_TRUE(button->click());
    run(0.1f);
    EXPECT_FALSE(s->isOn());
    EXPECT_FALSE(Tesk::Saves::Bool.at(Tesk::Key_Save::music)->Value());
    // A second flip would have made this 2 and put the saved value back to true.
    EXPECT_EQ(changes, 1);
    // While the knob slides, the button does not even take a click.
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(button->click());
    run(0.5f);
    EXPECT_FLOAT_EQ(knobX(), -70.f);
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(s->isOn());

    // Once the slide is over the switch works again: this click turns it back on and makes the
    // second change.
    ASSERT_TRUE(button->click());
    run(0.6f);
    EXPECT_TRUE(s->isOn());
    EXPECT_TRUE(Tesk::Saves::Bool.at(Tesk::Key_Save::music)->Value());
    EXPECT_EQ(changes, 2);
}

TEST_F(SwitchFixture, AnUnknownSettingsTypeFailsAtCreationWithTheValue) {
    try {
        // The error comes when makeSwitch turns the object on, since the type is already set by
        // then. Without an error the FAIL below ends the test.
        makeSwitch(static_cast<SettingsType>(7));
        FAIL() << "no error";
    } catch (const std::invalid_argument& err) {
        EXPECT_NE(std::string(err.what()).find('7'), std::string::npos) << err.what();
    }
}

TEST_F(OptionsFixture, ChangePanelButtonSwapsSubPanels) {
    GameObject* a = e.createObject("A");
    GameObject* b = e.createObject("B");
    b->setActive(false);
    GameObject* o = e.createObject("Swap");
    auto* button = o->addComponent<engine::Button>();
    auto* swap = o->addComponent<ChangePanelButton>();
    swap->panelToHide = a->handle();
    swap->panelToShow = b->handle();
    // Lets the handler start with both panels linked before the click.
    e.frame(0.02f);
    button->click();
    // Longer than the click's delay, so both halves of the swap are done when they are checked.
    run(0.2f);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
}

struct SafeAreaCase {
    // Given in pixels as x, y, width and height; `min` and `max` are the anchors expected from it.
    engine::Rect safeArea;
    engine::Vec2 min, max;
};

TEST(SafeAreaWrapperTest, AnchorsAreTheSafeAreaAsFractionsOfTheScreen) {
    // On a screen 1920 high, an area from 96 with height 1728 gives 96/1920 = 0.05 and (96 +
    // 1728)/1920 = 0.95. Across, 54/1080 is also 0.05 and (54 + 972)/1080 is 0.95.
    const SafeAreaCase cases[] = {
        {{0, 0, 1080, 1920}, {0, 0}, {1, 1}},           // no notch: the whole screen
        {{0, 96, 1080, 1728}, {0, 0.05f}, {1, 0.95f}},  // notch and home bar
        {{54, 0, 972, 1920}, {0.05f, 0}, {0.95f, 1.f}}, // rounded sides
    };
    for (const auto& c : cases) {
        engine::Engine e;
        auto screen = e.addModule(std::make_shared<engine::Screen>(1080, 1920));
        // Set before the wrapper is added. No frame runs before the checks, so the anchors must be
        // right as soon as the component is there.
        screen->setSafeArea(c.safeArea);
        GameObject* o = e.createObject("Safe");
        auto* w = o->addComponent<UI::Common::SafeAreaWrapper>();
        auto& rect = o->rectTransform();
        EXPECT_NEAR(rect.anchorMin().x, c.min.x, 1e-5f);
        EXPECT_NEAR(rect.anchorMin().y, c.min.y, 1e-5f);
        EXPECT_NEAR(rect.anchorMax().x, c.max.x, 1e-5f);
        EXPECT_NEAR(rect.anchorMax().y, c.max.y, 1e-5f);
        // The wrapper's own area stays in pixels; only the anchors are fractions.
        EXPECT_FLOAT_EQ(w->safeArea().height, c.safeArea.height);
    }
}

TEST(BattlePageHeaderWrapperTest, SitsBelowTheFirstChildFourLevelsUpAtMidScreen) {
    engine::Engine e;
    e.addModule(std::make_shared<engine::Screen>(1080, 1920));
    GameObject* top = e.createObject("Page");
    GameObject* first = e.createObject("Title", &top->transform());
    // The x of 10 is a decoy: the result must take its height from this child but its x from the
    // middle of the screen.
    first->transform().setPosition({10, 700, 0});
    // Made after the title, so that the title stays the page's first child.
    GameObject* l1 = e.createObject("L1", &top->transform());
    GameObject* l2 = e.createObject("L2", &l1->transform());
    GameObject* header = e.createObject("Header", &l2->transform());
    // Keeps the wrapper asleep until the header is shown, so its placing happens at that moment.
    header->setActive(false);
    GameObject* self = e.createObject("Self", &header->transform());
    self->addComponent<UI::Common::BattlePageHeaderWrapper>();
    header->setActive(true);
    const engine::Vec3 p = self->transform().position();
    // Half of the screen's 1080.
    EXPECT_FLOAT_EQ(p.x, 540.f);
    // The title's 700 less 100.
    EXPECT_FLOAT_EQ(p.y, 600.f);
}

} // namespace
