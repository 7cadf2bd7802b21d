// Two engines in one process: each object reaches its own engine (clocks, routines, physics,
// assets) through its own links, whichever engine was made last and in whatever order they end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/routines/routine.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

struct Owner : Component {};

Routine waitThenMark(float seconds, Clock clock, bool& done) {
    co_await waitFor(seconds, clock);
    done = true;
}

// Frames of kFrame until `done`, stepping only `e`; -1 when it takes over 1000.
int framesUntil(Engine& e, const bool& done) {
    for (int n = 1; n <= 1000; ++n) {
        e.frame(kFrame);
        if (done) return n;
    }
    return -1;
}

// An engine with a world, one collider and a routine owner: what the tests below run on.
struct Rig {
    std::unique_ptr<Engine> e = std::make_unique<Engine>();
    Owner* owner = nullptr;
    explicit Rig(const std::string& name) {
        e->addModule(std::make_shared<PhysicsWorld>());
        GameObject* o = e->createObject(name);
        o->addComponent<BoxCollider>(Vec2{1, 1});
        owner = o->addComponent<Owner>();
        SpriteData picture;
        picture.name = name;
        picture.width = picture.height = 4;
        e->sprites().add(std::move(picture));
    }
};

} // namespace

// The other engine is 10 s ahead: a wait of 1 s in each engine takes 10 of its own frames.
TEST(EnginesSideBySide, RoutineWaitsCountTheirOwnEnginesClocks) {
    for (Clock clock : {Clock::Game, Clock::Real}) {
        SCOPED_TRACE(clock == Clock::Game ? "game time" : "real time");
        Rig a("A");
        Rig b("B"); // made last
        for (int i = 0; i < 100; ++i)
            b.e->frame(kFrame);
        bool aDone = false, bDone = false;
        a.owner->startRoutine(waitThenMark(1.f, clock, aDone));
        b.owner->startRoutine(waitThenMark(1.f, clock, bDone));
        EXPECT_NEAR(framesUntil(*a.e, aDone), 10, 1);
        EXPECT_NEAR(framesUntil(*b.e, bDone), 10, 1);
        // And one engine made after both changes neither.
        Engine later;
        bool again = false;
        a.owner->startRoutine(waitThenMark(0.5f, clock, again));
        EXPECT_NEAR(framesUntil(*a.e, again), 5, 1);
    }
}

// Made A then B, ended in either order: the survivor goes on with its own routines, physics
// and assets, and nothing reaches the engine that ended.
TEST(EnginesSideBySide, EitherMayEndFirst) {
    for (bool aEndsFirst : {true, false}) {
        SCOPED_TRACE(aEndsFirst ? "A ends first" : "B ends first");
        Rig a("A");
        Rig b("B");
        Rig& first = aEndsFirst ? a : b;
        Rig& survivor = aEndsFirst ? b : a;
        const std::string name = aEndsFirst ? "B" : "A";
        first.e.reset();

        bool done = false;
        survivor.owner->startRoutine(waitThenMark(0.3f, Clock::Game, done));
        EXPECT_NEAR(framesUntil(*survivor.e, done), 3, 1);
        auto found = physics::overlapBox(*survivor.e, {0, 0}, {0.5f, 0.5f});
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->gameObject().name(), name);
        EXPECT_EQ(survivor.e->sprites().nameOf(survivor.e->sprites().find(name)), name);
        survivor.e.reset();
    }
}
