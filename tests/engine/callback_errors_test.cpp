// An error raised by a callback the engine dispatches (a click or another pointer event, a
// contact, a routine, a delayed call) is logged with its source and the game goes on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/routines/routine.h"
#include "engine/screen/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatcher.h"

using namespace engine;

namespace {

// Longer than the 0.01 s waits below, so the three frames a timed case runs (0.06 s) carry it past
// its due time.
constexpr float kDt = 0.02f;

// Throws while `failing`, else counts; reached as each kind of callback.
class Faulty : public PointerListener {
public:
    bool failing = true;
    int calls = 0;
    void act() {
        if (failing) throw std::runtime_error("Wrong product: gems");
        // Reached only when nothing was thrown, so the failing pass leaves the count at 0 and the
        // working pass brings it to exactly 1.
        ++calls;
    }
    void onPointerDown(const PointerEvent&) override { act(); }
    void onContactBegan(Collider&) override { act(); }
    Routine failingRoutine() {
        // Suspends first, so the throw comes while a frame resumes the routine and not out of the
        // startRoutine call.
        co_await waitSeconds(0.01f);
        act();
    }
    std::string typeName() const override { return "Faulty"; }
};

struct Case {
    const char* kind;
    // Sets up the callback on `target` and runs frames until it has been called.
    std::function<void(Engine&, Input&, Faulty& target, GameObject& buy)> call;
    const char* logged;
};

} // namespace

TEST(CallbackErrors, AreLoggedWithTheirSourceAndTheGameGoesOn) {
    const Case cases[] = {
        {"click",
         [](Engine& e, Input& in, Faulty& f, GameObject& buy) {
             // Replaces rather than adds because this runs twice on the same button: a second
             // listener would make the working pass count 2.
             buy.getComponent<Button>()->onClick.replace([&f] { f.act(); });
             in.feedPointerDown({540, 960});
             e.frame(kDt);
             in.feedPointerUp({540, 960});
             e.frame(kDt);
         },
         "click of Canvas/Buy (Button) failed: Wrong product: gems"},
        {"pointer down",
         [](Engine& e, Input& in, Faulty&, GameObject&) {
             in.feedPointerDown({100, 100});
             e.frame(kDt);
             in.feedPointerUp({100, 100});
             e.frame(kDt);
         },
         "pointer down of Canvas/Area (Faulty) failed: Wrong product: gems"},
        {"routine",
         [](Engine& e, Input&, Faulty& f, GameObject&) {
             f.startRoutine(f.failingRoutine());
             for (int i = 0; i < 3; ++i)
                 e.frame(kDt);
         },
         "routine of Canvas/Area (Faulty) failed: Wrong product: gems"},
        {"delayed call",
         [](Engine& e, Input&, Faulty& f, GameObject&) {
             // The lambda names no source; the handle passed last ties the call to the component
             // the log line must name.
             e.routines().delay(
                 0.01f, Clock::Game, [&f] { f.act(); }, f.handle<Faulty>());
             for (int i = 0; i < 3; ++i)
                 e.frame(kDt);
         },
         "delayed call of Canvas/Area (Faulty) failed: Wrong product: gems"},
        {"contact",
         [](Engine& e, Input&, Faulty& f, GameObject&) {
             f.gameObject().addComponent<BoxCollider>(Vec2{1, 1})->setIsTrigger(true);
             GameObject* other = e.createObject("Other");
             // The same position makes the two 1 by 1 boxes overlap at once. One log line is
             // expected over three frames, so a lasting contact must be reported as begun only
             // once.
             other->transform().setPosition(f.transform().position());
             other->addComponent<BoxCollider>(Vec2{1, 1});
             for (int i = 0; i < 3; ++i)
                 e.frame(kDt);
         },
         "contact of Canvas/Area (Faulty) failed: Wrong product: gems"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new engine for each case keeps listeners, colliders and pending calls of one case out
        // of the log and count of the next.
        Engine e;
        e.addModule(std::make_shared<Screen>(1080, 1920));
        Input* in = e.addModule(std::make_shared<Input>());
        e.addModule(std::make_shared<PointerDispatcher>());
        e.addModule(std::make_shared<PhysicsWorld>());
        GameObject* canvas = e.createObject("Canvas");
        canvas->addComponent<Canvas>();
        GameObject* area = e.createObject("Area", &canvas->transform());
        area->rectTransform().setSizeDelta({200, 200});
        // Measured from the screen centre (540, 960), this puts the area's centre at (100, 100),
        // where the pointer down case presses. It spans 0 to 200 on both axes, clear of Buy in the
        // middle.
        area->rectTransform().setAnchoredPosition({-440, -860});
        area->addComponent<Image>();
        auto* faulty = area->addComponent<Faulty>();
        GameObject* buy = e.createObject("Buy", &canvas->transform());
        buy->rectTransform().setSizeDelta({200, 200});
        buy->addComponent<Image>();
        buy->addComponent<Button>();

        // Begun after the set-up, so only lines from the call count. The comparison below is
        // exact: an extra warning fails it as a missing one does.
        log::Capture log(log::Level::Warning);
        EXPECT_NO_THROW(c.call(e, *in, *faulty, *buy));
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.logged});
        // The game goes on: later frames run, and the same callback works once it can.
        faulty->failing = false;
        log.clear();
        EXPECT_NO_THROW(e.frame(kDt));
        // The contact call cannot simply be repeated: it would add a second collider to the area
        // and another object on top of it, so a count of 1 would no longer follow.
        if (std::string(c.kind) != "contact") {
            EXPECT_NO_THROW(c.call(e, *in, *faulty, *buy));
            EXPECT_EQ(faulty->calls, 1);
        }
        EXPECT_EQ(log.lines(), std::vector<std::string>{});
    }
}
