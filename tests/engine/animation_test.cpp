/*
 * Drives a skeleton animation player through a real engine, frame by frame, and checks which
 * animation runs, how far its track has come and which sprite it shows. The fixture holds an
 * engine with one animated object; a test names an animation, lets run() feed equal frames, then
 * reads the player's state or the list it draws into. Sprites are looked up by names built as
 * model/animation/index, so tests that look at the picture register frames first, while the timing
 * tests need none. The last test has its own engine, for a model whose animation names differ from
 * its frame folders.
 */
#include <gtest/gtest.h>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_builder.h"

namespace {

using engine::SkeletonAnimation;
using engine::SkeletonModelData;

engine::SkeletonModel heroModel(engine::Engine& e) {
    return e.skeletons().add(
        SkeletonModelData{"anim_test_hero", {{"idle", 1.f}, {"attack", 0.5f}, {"hurt", 0.3f}}});
}

// Registers sprites named model/animation/0 up to count - 1, the names the player looks its frames
// up by. The pivot of (0.5, 0) is the middle of the bottom edge, on which the expected draw
// rectangle rests.
void addFrames(engine::Engine& e, const std::string& model, const std::string& animation, int count) {
    for (int i = 0; i < count; ++i) {
        engine::SpriteData d;
        d.name = model + "/" + animation + "/" + std::to_string(i);
        d.width = 100;
        d.height = 200;
        d.pivot = {0.5f, 0};
        e.sprites().add(d);
    }
}

class AnimationTest : public testing::Test {
protected:
    // Must stay above anim, whose initialiser uses it: members are initialised in the order they
    // are declared.
    engine::Engine e;
    SkeletonAnimation* anim = e.createObject("Hero")->addComponent<SkeletonAnimation>(heroModel(e));
    // The small slack keeps rounding in the summed t from adding a frame: run(0.5) gives ten steps
    // of 0.05. A length that is no multiple of the step overshoots, so 0.12 would run three
    // frames, 0.15 s.
    void run(float seconds, float step = 0.05f) {
        for (float t = 0; t + 1e-4f < seconds; t += step)
            e.frame(step);
    }
};

struct ReplayCase {
    const char* name;
    bool loop;
    bool restarts;
};
void PrintTo(const ReplayCase& c, std::ostream* os) {
    *os << c.name << (c.loop ? " looping" : " once");
}

class AnimationReplayTest : public AnimationTest, public testing::WithParamInterface<ReplayCase> {};

TEST_P(AnimationReplayTest, NamingRestartsOnlyForAnotherNameOrLoopFlag) {
    anim->play("idle", true);
    run(0.5f);
    ASSERT_NEAR(anim->trackTime(), 0.5f, 1e-4f);

    const ReplayCase c = GetParam();
    anim->play(c.name, c.loop);
    EXPECT_EQ(anim->animationName(), c.name);
    EXPECT_EQ(anim->playingLoop(), c.loop);
    if (c.restarts)
        EXPECT_EQ(anim->trackTime(), 0.f);
    else
        EXPECT_NEAR(anim->trackTime(), 0.5f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, AnimationReplayTest,
                         testing::Values(ReplayCase{"idle", true, false}, ReplayCase{"idle", false, true},
                                         ReplayCase{"attack", true, true},
                                         ReplayCase{"attack", false, true}));

TEST_F(AnimationTest, NamingTheSameAnimationEveryFrameLetsItRun) {
    anim->setLoop(true);
    // Ten frames of 0.05 s add up to 0.5; a restart at each naming would leave the time at 0.05 or
    // less.
    for (int i = 0; i < 10; ++i) {
        anim->setAnimationName("idle");
        e.frame(0.05f);
    }
    EXPECT_NEAR(anim->trackTime(), 0.5f, 1e-4f);
    // The flag alone changes nothing until an animation is named with it.
    anim->setLoop(false);
    EXPECT_TRUE(anim->playingLoop());
    EXPECT_NEAR(anim->trackTime(), 0.5f, 1e-4f);
}

TEST_F(AnimationTest, UnknownNameWarnsAndKeepsTheCurrentAnimation) {
    engine::log::Capture capture(engine::log::Level::Warning);
    anim->play("idle", true);
    run(0.2f);
    anim->play("dance", false);
    EXPECT_EQ(anim->animationName(), "idle");
    EXPECT_TRUE(anim->playingLoop());
    EXPECT_NEAR(anim->trackTime(), 0.2f, 1e-4f);
    EXPECT_TRUE(capture.contains("dance"));
}

TEST_F(AnimationTest, DisabledPlayerHoldsItsTimeAndPose) {
    addFrames(e, "anim_test_hero", "idle", 12);
    anim->play("idle", true);
    run(0.3f);
    // After 0.3 s at 12 frames a second this is frame 3 (3.6 rounded down). Had the track gone on
    // while disabled, its 0.8 s would show frame 9.
    const engine::Sprite pose = anim->currentSprite();
    anim->setEnabled(false);
    run(0.5f);
    EXPECT_NEAR(anim->trackTime(), 0.3f, 1e-4f);
    EXPECT_EQ(anim->currentSprite(), pose);
    // The held pose stays on screen.
    e.createObject("Camera")->addComponent<engine::Camera>();
    auto list = engine::buildDrawList(e, {1080, 1920});
    ASSERT_FALSE(list.items.empty());
    EXPECT_EQ(list.items.back().sprite, pose);
    anim->setEnabled(true);
    run(0.2f);
    EXPECT_NEAR(anim->trackTime(), 0.5f, 1e-4f);
}

TEST_F(AnimationTest, TrackTimeFollowsGameTime) {
    anim->play("idle", true);
    e.setTimeScale(0.5f);
    run(1.f);
    EXPECT_NEAR(anim->trackTime(), 0.5f, 1e-3f);
    e.setTimeScale(0.f);
    run(1.f);
    EXPECT_NEAR(anim->trackTime(), 0.5f, 1e-3f);
}

TEST_F(AnimationTest, AnimationWithoutLoopCompletesOnceAndMayChainTheNext) {
    std::vector<std::string> done;
    // The handler starts another animation from inside the event, so the player must not overwrite
    // that choice once its handlers return.
    anim->completed.add([&](const std::string& name) {
        done.push_back(name);
        anim->play("idle", true);
    });
    anim->play("attack", false);
    run(0.45f);
    EXPECT_TRUE(done.empty());
    // Two more frames, to 0.55 s: the first lands on the 0.5 s length, where rounding may fall
    // either side, the second is clearly past it.
    run(0.1f);
    EXPECT_EQ(done, (std::vector<std::string>{"attack"}));
    EXPECT_EQ(anim->animationName(), "idle");
    run(3.f); // looping animations never complete
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(AnimationTest, DrawsTheCurrentFrameTintedAndFallsBackToTheFirstSprite) {
    addFrames(e, "anim_test_hero", "idle", 12);
    addFrames(e, "anim_test_hero", "attack", 3);
    anim->transform().setPosition({1, 2, 0});
    anim->setTint({1, 0, 0, 0.5f});
    const engine::WorldToScreen view{{0, 0}, 100, {1000, 1000}};

    anim->play("attack", false);
    run(0.1f); // frame 1 at 12 frames a second
    engine::DrawList list;
    anim->draw(view, list);
    ASSERT_EQ(list.items.size(), 1u);
    const engine::DrawItem& item = list.items[0];
    EXPECT_EQ(item.kind, engine::DrawItem::SpriteQuad);
    EXPECT_EQ(e.sprites().nameOf(item.sprite), "anim_test_hero/attack/1");
    EXPECT_EQ(item.color, (engine::Color{1, 0, 0, 0.5f}));
    // 100 × 200 pixels at 100 per unit, bottom-centre pivot at world (1, 2).
    EXPECT_EQ(item.dest, (engine::Rect{550, 700, 100, 200}));

    // The 0.5 s of attack would reach frame 6 at this rate, but three are registered, so the index
    // is held at 2.
    run(1.f); // stops on its last frame
    EXPECT_EQ(e.sprites().nameOf(anim->currentSprite()), "anim_test_hero/attack/2");

    anim->play("hurt", false); // no frames of its own
    EXPECT_EQ(e.sprites().nameOf(anim->currentSprite()), "anim_test_hero/idle/0");
}

} // namespace

// A model may name its animations as the game code does and keep the art's folder names.
TEST(AnimationFrames, AnAnimationShowsTheFramesOfTheFolderItNames) {
    engine::Engine e;
    addFrames(e, "anim_test_mage", "idle", 2);
    addFrames(e, "anim_test_mage", "cast", 3);
    // The third field names the frame folder; the last entry leaves it out and so uses its own
    // name.
    auto model = e.skeletons().add(SkeletonModelData{
        "anim_test_mage", {{"1. Idle", 1.f, "idle"}, {"2. Attack", 0.25f, "cast"}, {"cast", 0.25f}}});
    auto* anim = e.createObject("Mage")->addComponent<SkeletonAnimation>(model);
    struct Case {
        const char* animation;
        const char* firstFrame;
    } cases[] = {{"1. Idle", "anim_test_mage/idle/0"},
                 {"2. Attack", "anim_test_mage/cast/0"},
                 {"cast", "anim_test_mage/cast/0"}};
    for (const Case& c : cases) {
        anim->play(c.animation, true);
        EXPECT_TRUE(anim->currentSprite() == e.sprites().find(c.firstFrame)) << c.animation;
    }
}
