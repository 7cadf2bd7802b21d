// Keyboard focus over the interface: what can take it, how the keys move it and press, and
// the ring that marks it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/draw_list_builder.h"
#include "engine/screen/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatcher.h"

using namespace engine;

namespace {

// Screen pixels equal reference pixels: 1080×1920, origin of the layout at the centre.
struct FocusScene : testing::Test {
    Engine e;
    Input* input;
    FocusNavigator* focus;
    int clicks[4] = {};
    Button* buttons[4] = {};

    void SetUp() override {
        e.addModule(std::make_shared<Screen>(1080, 1920));
        input = e.addModule(std::make_shared<Input>());
        e.addModule(std::make_shared<PointerDispatcher>());
        focus = e.addModule(std::make_shared<FocusNavigator>());
        GameObject* canvas = e.createObject("Canvas");
        canvas->addComponent<Canvas>();
        // Top left, top right, bottom left; the fourth, bottom right, cannot be pressed.
        const Vec2 at[] = {{-300, 500}, {300, 500}, {-300, -500}, {300, -500}};
        const char* names[] = {"B0", "B1", "B2", "B3"};
        for (int i = 0; i < 4; ++i) {
            buttons[i] = add(*canvas, names[i], at[i], {200, 100});
            buttons[i]->onClick.add([this, i] { ++clicks[i]; });
        }
        buttons[3]->setInteractable(false);
        e.frame(1.f / 60);
    }
    Button* add(GameObject& parent, const std::string& name, Vec2 at, Vec2 size) {
        GameObject* o = e.createObject(name, &parent.transform());
        o->rectTransform().setSizeDelta(size);
        o->rectTransform().setAnchoredPosition(at);
        o->addComponent<Image>();
        return o->addComponent<Button>();
    }
    // "shift+tab": Shift held around the Tab.
    void key(const std::string& name) {
        const bool shift = name.starts_with("shift+");
        const std::string k = shift ? name.substr(6) : name;
        if (shift) input->feedKeyDown("shift");
        input->feedKeyDown(k);
        e.frame(1.f / 60);
        input->feedKeyUp(k);
        if (shift) input->feedKeyUp("shift");
        e.frame(1.f / 60);
    }
    int focused() const {
        for (int i = 0; i < 4; ++i)
            if (focus->focused() == buttons[i]) return i;
        return -1;
    }
};

TEST_F(FocusScene, KeysMoveTheFocusOverWhatCanBePressedAndReturnPressesIt) {
    EXPECT_EQ(focused(), -1) << "no ring before a key";
    key("return");
    EXPECT_EQ(focused(), -1);
    EXPECT_EQ(clicks[0], 0) << "Return presses only a control the player sees focused";
    struct Step {
        const char* key;
        int focused;
    } steps[] = {{"down", 0}, // the first key shows the focus on the first in reading order
                 {"right", 1},     {"right", 1},                               // nothing further right
                 {"left", 0},      {"down", 2},     {"left", 2}, {"right", 1}, // the bottom right is disabled
                 {"tab", 2},       {"tab", 0},      {"up", 0},   {"shift+tab", 2},
                 {"shift+tab", 1}, {"shift+tab", 0}}; // back, wrapping
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(focused(), s.focused) << s.key;
    }
    key("return");
    EXPECT_EQ(clicks[0], 1);

    // A pointer press hides the ring; the next key shows it again where it was.
    input->feedPointerDown({5, 5});
    input->feedPointerUp({5, 5});
    e.frame(1.f / 60);
    EXPECT_EQ(focused(), -1);
    key("tab");
    EXPECT_EQ(focused(), 0);
}

TEST_F(FocusScene, APanelTakesTheFocusAndEscapePressesItsCancelButton) {
    key("tab");
    ASSERT_EQ(focused(), 0);
    // A modal panel over the whole screen with two buttons: the ones under it are out of reach.
    GameObject* modal = e.createObject("Modal");
    modal->addComponent<Canvas>()->setSortingOrder(10);
    GameObject* dimmer = e.createObject("Dimmer", &modal->transform());
    dimmer->rectTransform().setSizeDelta({1080, 1920});
    dimmer->addComponent<Image>();
    int ok = 0, closed = 0;
    add(*dimmer, "Ok", {0, 100}, {300, 100})->onClick.add([&] { ++ok; });
    Button* close = add(*dimmer, "Close", {0, -100}, {300, 100});
    close->setCancel(true);
    close->onClick.add([&, modal] {
        ++closed;
        modal->setActive(false);
    });
    e.frame(1.f / 60);
    EXPECT_EQ(focus->focused(), dimmer->transform().children()[0]->getComponent<Button>());
    key("down");
    EXPECT_EQ(focus->focused(), close);
    key("up");
    key("return");
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(clicks[0], 0) << "the button under the panel stays unpressed";

    // Escape presses the cancel button and is taken from the frame; without a cancel button in
    // reach it stays for the game's own readers.
    bool escapeSeen = false;
    input->feedKeyDown("escape");
    e.frame(1.f / 60);
    escapeSeen = input->keyDown("escape");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(escapeSeen);
    input->feedKeyUp("escape");
    e.frame(1.f / 60);
    EXPECT_EQ(focused(), -1) << "the ring went with the closed panel";
    input->feedKeyDown("escape");
    e.frame(1.f / 60);
    EXPECT_TRUE(input->keyDown("escape"));
    EXPECT_EQ(closed, 1);
    input->feedKeyUp("escape");
    key("tab");
    EXPECT_EQ(focused(), 0) << "the next key shows it on the screen under the panel";
}

TEST_F(FocusScene, ShiftTabFirstShowsTheLastControlAndAControlBusyForAMomentKeepsTheFocus) {
    key("shift+tab");
    EXPECT_EQ(focused(), 2) << "the last one that can be pressed";
    key("tab");
    ASSERT_EQ(focused(), 0);
    // Pressed, it cannot be pressed again for a while (a switch sliding): the focus stays on
    // it, Return does nothing to it meanwhile, and the keys move on from it.
    buttons[0]->setInteractable(false);
    e.frame(1.f / 60);
    EXPECT_EQ(focused(), 0);
    key("return");
    EXPECT_EQ(clicks[0], 0);
    buttons[0]->setInteractable(true);
    key("return");
    EXPECT_EQ(clicks[0], 1);
    buttons[0]->setInteractable(false);
    key("right");
    EXPECT_EQ(focused(), 1);
    key("left");
    EXPECT_EQ(focused(), 2) << "past the one that cannot be pressed, to the next that way";
    key("tab");
    EXPECT_EQ(focused(), 1) << "past it in reading order too";
    key("shift+tab");
    EXPECT_EQ(focused(), 2);
    // Gone for good (hidden), it takes the ring with it.
    buttons[2]->gameObject().setActive(false);
    e.frame(1.f / 60);
    EXPECT_EQ(focused(), -1);
}

TEST_F(FocusScene, TheRingIsDrawnOverTheInterfaceAroundTheFocusedControl) {
    EXPECT_EQ(buildDrawList(e).items.back().kind, DrawItem::SolidRect) << "no ring yet";
    key("tab");
    DrawList list = buildDrawList(e);
    const DrawItem& ring = list.items.back();
    ASSERT_EQ(ring.kind, DrawItem::Lines);
    ASSERT_EQ(ring.points.size(), 5u);
    // Around the top left button (centre (240, 1460) on the screen), just outside it.
    EXPECT_LT(ring.points[0].x, 140);
    EXPECT_LT(ring.points[0].y, 1410);
    EXPECT_GT(ring.points[2].x, 340);
    EXPECT_GT(ring.points[2].y, 1510);
    EXPECT_LT(ring.points[2].x, 360);
}

} // namespace
