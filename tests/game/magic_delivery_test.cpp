// How a cast reaches the enemies: the damage from the saved level, the four deliveries (a
// projectile to where the target stood, an area that strikes after a delay, a
// wanderer that weaves up the lane, a stone that rolls through a line of enemies), the attack's
// end when there is nothing to aim at, and the sounds that follow the setting and the pause.
#include <gtest/gtest.h>

#include "magic_fixture.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/effects/particle_effect.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "game/magic/air_magics.h"
#include "game/magic/earth_magics.h"
#include "game/magic/fire_magics.h"
#include "game/magic/magic_sound_controller.h"
#include "game/magic/water_magics.h"
#include "game/menus/options/settings_toggle_button.h"
#include "game/pause/pause_controller.h"

using namespace magic_testing;
using engine::Vec3;

namespace {

// Sets the stored level that a cast reads when it works out its damage.
void setSaved(const char* key, int value) {
    Tesk::Saves::Int.at(key)->Value(value);
}

// An area definition whose instance lives `lifetime` seconds and strikes a 2×2 box.
template <class T> T& areaDefinition(MagicFixture& f, float lifetime, float delay) {
    return f.definition<T>([lifetime, delay](T& m, engine::GameObject& root) {
        root.transform().setLocalScale({2, 2, 1});
        engine::ParticleSettings s;
        s.startLifetime = lifetime;
        m.particle = root.addComponent<engine::ParticleEffect>(s)->template handle<engine::ParticleEffect>();
        m.delayBeforeDamage = delay;
    });
}

} // namespace

TEST(MagicDamage, StartDamagePlusTheStepTimesTheSavedLevel) {
    MagicFixture f;
    auto& magic = f.definition<Fire::Fireball>();
    setSaved(Tesk::Key_Save::fire_common_damage_level, 3);
    // The step of 4 at level 3 gives 10 + 4 × 3 = 22.
    f.cast(magic, 4);
    EXPECT_EQ(magic.Damage, 22);
    setSaved(Tesk::Key_Save::fire_common_damage_level, 0);
    // Casting again from the same definition gives 10 + 4 × 0 = 10, so the damage is worked out
    // anew and does not build on the 22.
    f.cast(magic, 4);
    EXPECT_EQ(magic.Damage, 10) << "a fresh save gives the start damage";
    EXPECT_EQ(f.ended, 2) << "nothing to aim at: each attack ends at once";
}

TEST(MagicDirection, UnitTowardTheTargetAndTheTurnFromUp) {
    struct Case {
        Vec3 target;
        float degrees; // about the depth axis
    } cases[] = {{{0, 5, 0}, 0}, {{-3, 0, 0}, 90}, {{3, 0, 0}, -90}, {{0, -2, 0}, 180}, {{0, 0, 0}, 0}};
    // Positive angles turn counterclockwise: a target at (-3, 0) needs 90°, which takes up (0, 1)
    // to (-1, 0). A target exactly at the origin gives a zero direction and no turn, so nothing is
    // divided by a zero length.
    for (const Case& c : cases) {
        const Vec3 d = MagicBase::GetDirection(c.target, {});
        EXPECT_NEAR(d.length(), c.target.length() > 0 ? 1 : 0, 1e-5f);
        const Vec3 up = MagicBase::GetRotation(c.target, {}).rotate({0, 1, 0});
        const float r = c.degrees * 3.14159265f / 180;
        EXPECT_NEAR(up.x, -std::sin(r), 1e-4f) << c.degrees;
        EXPECT_NEAR(up.y, std::cos(r), 1e-4f) << c.degrees;
    }
}

TEST(SingleTarget, ArrivesWhereTheEnemyStoodAtCastTimeAndEndsTheAttack) {
    MagicFixture f;
    // From the attack point at (0, -5) to the enemy at (1, 0) is about 5.1 units, roughly a second
    // of flight at speed 5. At 2 units per second the enemy has left its place long before the
    // hit.
    auto& magic = f.definition<Fire::Fireball>([](auto& m, auto&) { m.speed = 5; });
    BaseEnemy& walker = f.foe(1, 0, 0, 100, 2);
    f.cast(magic);
    // One is found although the definition has the same type, because the definition sits under an
    // inactive object.
    ASSERT_EQ(f.live<Fire::Fireball>().size(), 1u);
    // Kept past its destruction to read where it ended.
    std::shared_ptr<engine::GameObject> ball = f.live<Fire::Fireball>()[0]->gameObject().shared_from_this();
    f.runUntil([&] { return f.ended > 0; });
    const Vec3 last = ball->transform().position();
    EXPECT_NEAR(last.x, 1, 1e-3f);
    EXPECT_NEAR(last.y, 0, 1e-3f) << "the enemy walked on; the fireball went where it was";
    EXPECT_LT(walker.transform().position().y, -0.5f);
    // The hit belongs to the enemy chosen at the cast, so it loses 10 of 100 even though the
    // fireball lands behind it.
    EXPECT_EQ(walker.CurrentHealth(), 90);
    EXPECT_EQ(f.ended, 1);
    EXPECT_EQ(walker.magicClass, MagicClass::Fire) << "claimed for its element";
}

TEST(SingleTarget, ATargetGoneOnArrivalStillEndsTheAttackWithoutHitSound) {
    MagicFixture f;
    int sounds = 0;
    auto& magic = f.definition<Fire::Fireball>([&sounds](auto& m, auto&) {
        // At speed 2 the 8 units to the target take about 4 s, so the target is gone long before
        // the arrival.
        m.speed = 2;
        // The template's setup runs once per sound object made, which makes it a counter of
        // sounds.
        m.damageSound = engine::ObjectTemplate("Hit", [&sounds](engine::GameObject&) { ++sounds; });
    });
    BaseEnemy& target = f.foe(0, 3);
    f.cast(magic);
    target.gameObject().destroy();
    f.runUntil([&] { return f.ended > 0; });
    EXPECT_EQ(f.ended, 1);
    EXPECT_EQ(sounds, 0);
    EXPECT_TRUE(f.live<Fire::Fireball>().empty());
}

// A pause right after the cast holds the blow: nothing is hit, frozen or heard under the pause.
TEST(Area, StrikesAfterItsDelayOfGameTimeWhichAPauseHolds) {
    MagicFixture f;
    int hitSounds = 0;
    auto& magic = areaDefinition<Water::IceBlast>(f, 1.0f, 0.3f);
    magic.freezeDuration = 5;
    magic.damageSound = engine::ObjectTemplate("Hit", [&hitSounds](engine::GameObject&) { ++hitSounds; });
    BaseEnemy& target = f.foe(0, 2);
    // 0.8 and 0.5 units from the target, so within the 1 unit the box reaches. The enemy at x = 3
    // has its own box start at 2.5, outside it.
    BaseEnemy& beside = f.foe(0.8f, 2.5f, 1);
    BaseEnemy& far = f.foe(3, 2, 1);
    f.cast(magic);
    f.run(0.1f);
    f.e.setTimeScale(0);
    // Far more real time than the 0.2 s left of the delay, so a timer that ignored the time scale
    // would strike here.
    f.run(1.0f);
    EXPECT_EQ(target.CurrentHealth(), 100) << "held by the pause";
    EXPECT_TRUE(beside.Active());
    EXPECT_EQ(hitSounds, 0);
    f.e.setTimeScale(1);
    f.run(0.1f);
    EXPECT_EQ(target.CurrentHealth(), 100) << "0.2 s of its delay were left";
    // Game time is now 0.1 + 0.1 + 0.14 = 0.34 s, past the delay of 0.3 s.
    f.run(0.14f);
    EXPECT_EQ(target.CurrentHealth(), 90);
    EXPECT_EQ(beside.CurrentHealth(), 90) << "inside the 2×2 box";
    EXPECT_FALSE(beside.Active()) << "frozen";
    EXPECT_EQ(far.CurrentHealth(), 100);
    // One sound for each enemy struck, not one for the cast.
    EXPECT_EQ(hitSounds, 2);
    f.run(0.3f);
    EXPECT_EQ(target.CurrentHealth(), 90) << "once per cast";
    f.runUntil([&] { return f.ended > 0; });
    EXPECT_TRUE(f.live<Water::IceBlast>().empty());
}

TEST(Area, AnInstanceGoneBeforeItsDelayStrikesNothing) {
    MagicFixture f;
    // The instance lives 0.2 s and its delay is 0.5 s, so its destruction must cancel the waiting
    // strike while still ending the attack.
    auto& magic = areaDefinition<Fire::FireRain>(f, 0.2f, 0.5f);
    BaseEnemy& target = f.foe(0, 2);
    f.cast(magic);
    f.run(1.0f);
    EXPECT_EQ(f.ended, 1);
    EXPECT_EQ(target.CurrentHealth(), 100);
}

TEST(Area, TheAimIsClampedToTheLane) {
    struct Case {
        const char* magic;
        Vec3 enemy, landed;
    } cases[] = {{"FireRain", {4, 2, 0}, {2.5f, 2, 0}},
                 {"FireRain", {-3, 12, 0}, {-2.5f, 12, 0}},
                 {"EarthSpikes", {1, 12, 0}, {1, 10, 0}},
                 {"EarthSpikes", {-4, -1, 0}, {-2.5f, 0, 0}}};
    for (const Case& c : cases) {
        MagicFixture f;
        f.foe(c.enemy.x, c.enemy.y);
        // The cast to the base gives both branches one type. Without it the conditional would have
        // two unrelated classes and would not compile.
        AreaMagic& magic = std::string(c.magic) == "FireRain"
                               ? static_cast<AreaMagic&>(areaDefinition<Fire::FireRain>(f, 1, 0.2f))
                               : areaDefinition<Earth::EarthSpikes>(f, 1, 0.2f);
        f.cast(magic);
        auto live = f.live<AreaMagic>();
        ASSERT_EQ(live.size(), 1u) << c.magic;
        const Vec3 at = live[0]->transform().position();
        EXPECT_NEAR(at.x, c.landed.x, 1e-5f) << c.magic << " " << c.enemy.x << "," << c.enemy.y;
        EXPECT_NEAR(at.y, c.landed.y, 1e-5f) << c.magic << " " << c.enemy.x << "," << c.enemy.y;
    }
}

TEST(Chaotic, TheFirstDrawUpToAndWithAHalfGoesRight) {
    struct Case {
        // The side is the signed offset of the first swing: +2 is right and -2 is left. 0.5 itself
        // belongs to the right, and 0.5001 is already left.
        float r, side;
    } cases[] = {{0, 2}, {0.5f, 2}, {0.5001f, -2}, {1, -2}};
    for (const Case& c : cases)
        EXPECT_EQ(ChaoticMagic::FirstSide(c.r, 2), c.side) << c.r;
}

TEST(Chaotic, RisesFromTheCharacterWeavingAndHitsEveryEnemyItTouches) {
    MagicFixture f;
    auto& magic = f.definition<Air::Tornado>([](auto& m, engine::GameObject& root) {
        m.duration = 2;
        m.zigzagDuration = 0.25f;
        m.zigzagMagnitude = 1;
        m.slowDuration = 3;
        root.template addComponent<engine::BoxCollider>()->setIsTrigger(true);
    });
    BaseEnemy& low = f.foe(0, 0);
    BaseEnemy& high = f.foe(0, 6);
    // At x = 4 its box starts at 3.5, beyond the 1 unit of swing plus half the width of the
    // tornado's own box.
    BaseEnemy& aside = f.foe(4, 3);
    f.cast(magic);
    auto live = f.live<Air::Tornado>();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->transform().position().y, -6) << "from the character, not the attack point";
    float minX = 0, maxX = 0;
    // The extremes can be seen only in flight, so they are gathered at each check. The instance
    // may be gone by the last one, hence the test for an empty list.
    f.runUntil([&] {
        auto l = f.live<Air::Tornado>();
        if (!l.empty()) {
            minX = std::min(minX, l[0]->transform().position().x);
            maxX = std::max(maxX, l[0]->transform().position().x);
        }
        return f.ended > 0;
    });
    EXPECT_NEAR(minX, -1, 0.05f);
    EXPECT_NEAR(maxX, 1, 0.05f);
    EXPECT_EQ(low.CurrentHealth(), 90);
    EXPECT_EQ(high.CurrentHealth(), 90);
    // The slow of 3 s is longer than the 2 s flight, so it is still running when the attack ends.
    EXPECT_FALSE(low.CanBeSlowed()) << "slowed by the touch";
    EXPECT_EQ(aside.CurrentHealth(), 100);
}

TEST(PiercingProjectile, RollsTowardItsTargetThroughTheLineAndEndsTheAttack) {
    MagicFixture f;
    auto& magic = f.definition<Earth::RollingStone>([](auto& m, engine::GameObject& root) {
        m.speed = 8;
        // The stone starts near y = -5, so 12 units carry it past both enemies in the line, at -2
        // and 2, in about 1.5 s at speed 8.
        m.travelDistance = 12;
        m.stunDuration = 2;
        root.template addComponent<engine::BoxCollider>(engine::Vec2{0.5f, 0.5f})->setIsTrigger(true);
    });
    BaseEnemy& first = f.foe(0, -2);
    BaseEnemy& behind = f.foe(0, 2, 1);
    BaseEnemy& aside = f.foe(3, 0, 1);
    f.cast(magic);
    f.runUntil([&] { return f.ended > 0; }, 0.02f, 2000);
    EXPECT_EQ(f.ended, 1);
    EXPECT_EQ(first.CurrentHealth(), 90);
    EXPECT_EQ(behind.CurrentHealth(), 90) << "it goes on through";
    EXPECT_EQ(aside.CurrentHealth(), 100);
    // Read from the definition, not the instance: the cast stores its aim there, straight up from
    // (0, -5) to (0, -2).
    EXPECT_EQ(magic._direction.y, 1);
}

TEST(PiercingProjectile, WithNoTargetMakesNothingAndEndsAtOnce) {
    MagicFixture f;
    auto& magic = f.definition<Earth::RollingStone>();
    // There is no enemy to roll toward, so the end callback has to run inside the cast. Otherwise
    // the attack would wait for a stone that was never made.
    f.cast(magic);
    EXPECT_EQ(f.ended, 1);
    EXPECT_TRUE(f.live<Earth::RollingStone>().empty());
}

TEST(MagicSound, SilentWithTheSettingOffFollowsItsSwitchAndThePauseThenGoes) {
    MagicFixture f;
    auto& backend = dynamic_cast<engine::SilentAudioBackend&>(engine::AudioMixer::of(f.e).backend());
    engine::AudioClipData data;
    data.name = "hit";
    data.sampleRate = 100;
    // 150 samples at 100 per second last 1.5 s, longer than the sound object's life of 1 s. Its
    // removal below is thus due to its timer and not to the clip's end.
    data.samples.assign(150, 0.f);
    engine::AudioClip clip = f.e.clips().add(std::move(data));
    // Turned off before the sound is made, so the controller has to read the setting at its start
    // and not just react to changes.
    Tesk::Saves::Bool.at(Tesk::Key_Save::sound)->Value(false);
    engine::ObjectTemplate tpl("Sound", [clip](engine::GameObject& root) {
        // The source goes on before the controller, which can then find it on the same object.
        root.addComponent<engine::AudioSource>(clip)->setPlayOnAwake(true);
        root.addComponent<MagicSoundController>();
    });
    auto* sound = tpl.instantiate(f.e)->getComponent<MagicSoundController>();
    auto handle = sound->handle<MagicSoundController>();
    engine::AudioSource* source = sound->audioSource.get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying()) << "it starts by itself";
    EXPECT_TRUE(source->mute());
    Tesk::Saves::Bool.at(Tesk::Key_Save::sound)->Value(true);
    // The controller learns of a change through this event, so the saved value has to be set
    // before the event is raised.
    UI::Options::SettingsToggleButton::OnSettingsChanged.invoke();
    EXPECT_FALSE(source->mute());

    f.run(0.2f);
    Pause::PauseController::OnGamePaused.invoke();
    const float at = backend.position(source->voice());
    EXPECT_TRUE(backend.isPaused(source->voice()));
    f.run(0.3f);
    EXPECT_EQ(backend.position(source->voice()), at);
    Pause::PauseController::OnGameResumed.invoke();
    EXPECT_FALSE(backend.isPaused(source->voice()));
    f.run(0.1f);
    EXPECT_GT(backend.position(source->voice()), at) << "goes on from where it stopped";

    // 0.2 + 0.3 + 0.1 + 0.35 = 0.95 s. The 0.3 s under the pause count too, because raising the
    // pause event alone does not stop game time here.
    f.run(0.35f);
    EXPECT_TRUE(handle.get());
    f.run(0.1f);
    EXPECT_FALSE(handle.get()) << "gone after its second of game time";
    // The destroyed sound must leave no subscriber behind, or a later pause or settings change
    // would call into it.
    EXPECT_EQ(UI::Options::SettingsToggleButton::OnSettingsChanged.size(), 0u);
    EXPECT_EQ(Pause::PauseController::OnGamePaused.size(), 0u);
}
