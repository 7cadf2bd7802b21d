// Sprites painted ahead on the side: off the frame's thread, handed over at a frame's start,
// each painted once however often it is asked for, and a sprite drawn before the worker got
// to it keeps the pixels the frame painted.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_warm_up.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

using Pixels = std::shared_ptr<const std::vector<std::uint8_t>>;

struct Painted {
    std::atomic<int> calls{0};
    std::atomic<bool> offTheMainThread{false};
};

// Holds a paint until the test opens it.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false, open = false;
    void enterAndHold() {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
    }
    void waitEntered() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return entered; });
    }
    void release() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

void addSprite(engine::Engine& e, const std::string& name, Painted& painted, Gate* gate = nullptr) {
    engine::SpriteData d;
    d.name = name;
    d.width = d.height = 2;
    d.paint = [&painted, gate, main = std::this_thread::get_id()]() -> Pixels {
        if (gate) gate->enterAndHold();
        ++painted.calls;
        if (std::this_thread::get_id() != main) painted.offTheMainThread = true;
        return std::make_shared<const std::vector<std::uint8_t>>(16, std::uint8_t(200));
    };
    e.sprites().add(std::move(d));
}

TEST(SpriteWarmUp, PaintsOnTheSideAndHandsTheSpritesOverAtAFramesStartOnce) {
    engine::Engine e;
    auto* warmUp = e.addModule(std::make_shared<engine::SpriteWarmUp>());
    Painted a, b;
    addSprite(e, "a", a);
    addSprite(e, "b", b);
    warmUp->paintAhead({"a", "no such sprite", "b", "a"});
    warmUp->waitUntilIdle();
    // Painted, but the registry is the frame's: nothing changes there until a frame starts.
    EXPECT_EQ(e.sprites().get(e.sprites().find("a"))->pixels, nullptr);
    e.frame(1.f / 60);
    for (const char* name : {"a", "b"}) {
        SCOPED_TRACE(name);
        const engine::SpriteData* d = e.sprites().get(e.sprites().find(name));
        ASSERT_NE(d->pixels, nullptr);
        EXPECT_EQ(d->pixels->size(), 16u);
    }
    EXPECT_TRUE(a.offTheMainThread && b.offTheMainThread);
    // A window's texture took "b" and let the registry's copy go.
    ASSERT_TRUE(e.sprites().edit(e.sprites().find("b"))->releasePixels());
    // Asked for again (the menu comes back after every battle): "a" is painted and "b" lives
    // in its texture, so neither is painted again.
    warmUp->paintAhead({"a", "b"});
    warmUp->waitUntilIdle();
    e.frame(1.f / 60);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
}

TEST(SpriteWarmUp, ASpriteDrawnBeforeTheWorkerGotToItKeepsTheFramesPixels) {
    engine::Engine e;
    auto* warmUp = e.addModule(std::make_shared<engine::SpriteWarmUp>());
    Gate gate;
    Painted held, drawn;
    addSprite(e, "held", held, &gate);
    addSprite(e, "drawn", drawn);
    warmUp->paintAhead({"held", "drawn"});
    gate.waitEntered(); // the worker is on the first; the second waits behind it
    const engine::Sprite s = e.sprites().find("drawn");
    const Pixels onTheFrame = e.sprites().prepared(s)->pixels; // a frame draws it now
    ASSERT_NE(onTheFrame, nullptr);
    gate.release();
    warmUp->waitUntilIdle();
    EXPECT_EQ(warmUp->publish(), 1u); // "held" only
    EXPECT_EQ(e.sprites().get(s)->pixels, onTheFrame);
    EXPECT_NE(e.sprites().get(e.sprites().find("held"))->pixels, nullptr);
}

TEST(SpriteWarmUp, AnAnimationThatStartsHasItsLaterFramesPaintedAhead) {
    engine::Engine e;
    auto* warmUp = e.addModule(std::make_shared<engine::SpriteWarmUp>());
    Painted frames[3], other;
    for (int i = 0; i < 3; ++i)
        addSprite(e, "warm_test_hero/cast/" + std::to_string(i), frames[i]);
    addSprite(e, "warm_test_hero/idle/0", other);
    auto model =
        e.skeletons().add(engine::SkeletonModelData{"warm_test_hero", {{"idle", 1.f}, {"cast", 0.25f}}});
    auto* anim = e.createObject("Hero")->addComponent<engine::SkeletonAnimation>(model);
    anim->play("cast", false);
    warmUp->waitUntilIdle();
    e.frame(1.f / 60);
    // The first frame is the one on screen now: the frame's own paint makes it.
    EXPECT_EQ(frames[0].calls, 0);
    EXPECT_EQ(frames[1].calls, 1);
    EXPECT_EQ(frames[2].calls, 1);
    EXPECT_EQ(other.calls, 0);

    // One started on an object kept hidden (a pooled effect) cannot move on: nothing is
    // painted for it until the object is shown.
    Painted fx[3];
    for (int i = 0; i < 3; ++i)
        addSprite(e, "warm_test_fx/play/" + std::to_string(i), fx[i]);
    auto fxModel = e.skeletons().add(engine::SkeletonModelData{"warm_test_fx", {{"play", 0.25f}}});
    engine::GameObject* pooled = e.createObject("PooledEffect");
    pooled->setActive(false);
    pooled->addComponent<engine::SkeletonAnimation>(fxModel)->play("play", false);
    warmUp->waitUntilIdle();
    e.frame(1.f / 60);
    EXPECT_EQ(fx[1].calls + fx[2].calls, 0);
    pooled->setActive(true);
    warmUp->waitUntilIdle();
    EXPECT_EQ(fx[1].calls, 1);
    EXPECT_EQ(fx[2].calls, 1);
}

} // namespace
