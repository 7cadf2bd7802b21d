// The magics as the battle makes them from the configuration: every kind a configuration may
// name casts at enemies on the lane, is seen and heard, and ends its attack; the shipped file
// gives each element and grade its magic; a reel plays its own spin sound under the sound
// setting.
#include <gtest/gtest.h>

#include <tuple>

#include "game/magic_fixture.h"
#include "game/slot_test_fixture.h"

#include "content/art/art_kit.h"
#include "content/magic/magic_builder.h"
#include "content/slot/slot_config.h"
#include "content/slot/slot_machine_builder.h"
#include "content/sound/sound_kit.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/dump.h"
#include "engine/effects/lightning_bolt.h"
#include "engine/effects/particle_effect.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "game/audio/audio_controller.h"
#include "game/magic/magic_sound_controller.h"

using namespace magic_testing;

// Builds each kind from a bare configuration, casts it once at a row of three enemies and steps
// the game until the attack reports its end. Art, effect models and sounds are registered first,
// since the cast is also checked for being seen and heard.
TEST(MagicBuilder, EveryKindCastsAtTheLaneIsSeenAndHeardAndEndsItsAttack) {
    for (const std::string& kind : content::magicKinds()) {
        MagicFixture f;
        content::registerArtKit(false, f.e.sprites());
        content::registerEffectModels(f.e);
        content::registerSoundKit(f.e.clips());
        content::MagicDefinitionConfig config;
        config.kind = kind;
        config.magicClass = MagicClass::Water;
        config.startDamage = 7;
        const engine::ObjectTemplate tpl = content::magicTemplate(config);
        auto* magic = tpl.instantiate(f.e, &f.definitions->transform())->getComponent<MagicBase>();
        ASSERT_TRUE(magic) << kind;
        // The magic is instantiated by hand here, so the template it makes its cast copies from
        // has to be handed to it before the cast.
        magic->instanceTemplate = tpl;
        // A row across the lane a few units up from the character (at y = -6).
        std::vector<BaseEnemy*> row;
        for (float x : {-1.5f, 0.f, 1.5f})
            row.push_back(&f.foe(x, -3));
        f.cast(*magic);
        // Looked for before runUntil steps the game on, so a sound that has finished by the end of
        // the attack still counts.
        EXPECT_FALSE(f.live<MagicSoundController>().empty()) << kind << ": the cast is heard";
        bool seen = false;
        f.runUntil(
            [&] {
                // The enemies are drawn too, so whatever belongs to one of them is left out. Once
                // set, seen stays true, which lets a magic that shows for a few frames pass.
                for (auto* d : f.e.findComponents<engine::WorldDrawable>())
                    if (!d->gameObject().getComponentInParent<BaseEnemy>()) seen = true;
                return f.ended > 0;
            },
            0.02f, 1000);
        // Exactly one end: 0 means the attack never finished within the run, 2 that it reported
        // its end twice.
        EXPECT_EQ(f.ended, 1) << kind;
        EXPECT_TRUE(seen) << kind << ": something of it shows";
        float damage = 0;
        for (BaseEnemy* e : row)
            damage += e->MaxHp() - e->CurrentHealth();
        // The loss is summed over the row, so one enemy hit for the full 7 is enough, and kinds
        // that hit several enemies or hit repeatedly may do more.
        EXPECT_GE(damage, 7) << kind;
    }
}

// A cast's visible copy is made from the definition's template; whatever the cast set on the
// definition (its damage, the enemy layer, an area's lifetime, a stone's aim and the lifetime of
// its effects) must reach the copy too.
TEST(MagicBuilder, EveryKindsCastCopyCarriesWhatTheCastSetOnItsDefinition) {
    // Reads a component's state through its own dump, so the comparison covers exactly the fields
    // that dump writes.
    auto fields = [](const engine::Component& c) {
        engine::DumpWriter w;
        c.dump(w);
        return w.fields();
    };
    // Particle settings belong to components of their own below the magic, so the magic's dump is
    // not relied on for them. Each effect gives its shortest and longest start lifetime and its
    // duration, in the order the components are found.
    auto effects = [](engine::GameObject& root) {
        std::vector<std::tuple<float, float, float>> out;
        for (auto* p : root.getComponentsInChildren<engine::ParticleEffect>(true))
            out.emplace_back(p->settings().startLifetime.min, p->settings().startLifetime.max,
                             p->settings().duration);
        return out;
    };
    for (const std::string& kind : content::magicKinds()) {
        SCOPED_TRACE(kind);
        MagicFixture f;
        content::registerArtKit(false, f.e.sprites());
        content::registerEffectModels(f.e);
        content::MagicDefinitionConfig config;
        config.kind = kind;
        config.magicClass = MagicClass::Water;
        config.startDamage = 7;
        config.tuning = {{"effectDuration", 3}, {"lifeTime", 0.9f}};
        const engine::ObjectTemplate tpl = content::magicTemplate(config);
        auto* magic = tpl.instantiate(f.e, &f.definitions->transform())->getComponent<MagicBase>();
        ASSERT_TRUE(magic);
        magic->instanceTemplate = tpl;
        f.foe(0.5f, -2);
        f.cast(*magic, 4);
        std::vector<MagicBase*> copies;
        // The definition was instantiated under f.definitions and the cast's copy stands outside
        // it, so the root tells the two apart.
        for (MagicBase* m : f.e.findComponents<MagicBase>())
            if (&m->transform().root() != &f.definitions->transform()) copies.push_back(m);
        // Stops here when there is no copy, since copies[0] is read next; a second copy would also
        // be an error.
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(fields(*copies[0]), fields(*magic));
        EXPECT_EQ(effects(copies[0]->gameObject()), effects(magic->gameObject()));
    }
}

TEST(MagicBuilder, TheShippedMagicsOfEachElementAndGrade) {
    struct Case {
        MagicClass element;
        const char* kinds[3]; // common, rare, legendary
    } cases[] = {{MagicClass::Fire, {"Fireball", "FireballRare", "FireRain"}},
                 {MagicClass::Water, {"IceArrow", "IceArrowRare", "IceBlast"}},
                 {MagicClass::Air, {"AirWave", "AirWaveRare", "Tornado"}},
                 {MagicClass::Lightning, {"Lightning", "ChainedLightning", "LightningBall"}}};
    // Held in a local for the whole test, so the file is loaded once rather than for each element
    // and grade.
    const auto magics = content::loadMagicDefinitions();
    for (const Case& c : cases)
        for (int g = 0; g < 3; ++g) {
            // Counting instead of stopping at the first match catches a doubled entry as well as a
            // missing one. The grade number doubles as the index into kinds, so grade 1 of Fire
            // must be "FireballRare".
            int found = 0;
            for (const auto& m : magics)
                if (m.magicClass == c.element && m.itemGrade == ItemGrade(g)) {
                    ++found;
                    EXPECT_EQ(m.kind, c.kinds[g]);
                }
            EXPECT_EQ(found, 1) << ToString(c.element) << " " << g;
        }
}

TEST(MagicBuilder, AnUnknownKindOrABadTuningIsNamed) {
    // The start of a valid file, left open inside its first magic. Each entry below closes that
    // magic with its own brace, and the loop adds "]}" to close the list and the file.
    const std::string head = R"({"magics": [{"magicClass": "Fire", "itemGrade": "Common", "startDamage": 1,
        "reelCooldown": 1, )";
    struct Case {
        std::string entry, message;
    } cases[] = {{R"("kind": "Meteor"})", "magics.json: magics[0].kind: unknown magic 'Meteor'"},
                 {R"("kind": "Fireball", "tuning": {"speed": "fast"}})",
                  "magics.json: magics[0].tuning.speed: must be a number"}};
    for (const Case& c : cases) {
        try {
            // A parse that throws skips the next line, so the failure is recorded just when the
            // bad entry was accepted.
            content::parseMagicDefinitions(head + c.entry + "]}", "magics.json");
            ADD_FAILURE() << "accepted: " << c.entry;
        } catch (const content::ConfigError& e) {
            // The whole message is compared, so the file name, the index of the magic and the path
            // down to the bad field must all be right.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(MagicBuilder, EachReelHasItsOwnSpinSoundThatFollowsTheSoundSetting) {
    slot_testing::SlotFixture f;
    content::registerSoundKit(f.e.clips());
    // Turned off before the reels are built, so the mute checked below has to come from the saved
    // setting.
    Tesk::Saves::Bool.at(Tesk::Key_Save::sound)->Value(false);
    engine::GameObject* canvas = f.e.createObject("Canvas");
    content::MagicDefinitionConfig config;
    engine::GameObject* definitions = content::buildMagicDefinitions(f.e, {config});
    Zor::SlotGame* game = content::buildSlotMachine(canvas->transform(), *definitions, ImagesStorage{}, {});
    game->SetReelCount(2, MagicClass::Fire);
    ASSERT_EQ(game->Reels.size(), 2u);
    // With one shared source, the spin of one reel would also show as playing on the other, and
    // the last two checks could not both hold.
    EXPECT_NE(game->Reels[0]->reelAudio, game->Reels[1]->reelAudio);
    for (Zor::UISGReel* reel : game->Reels) {
        ASSERT_TRUE(reel->reelAudio);
        EXPECT_TRUE(reel->reelAudio->clip() == f.e.clips().find("sfx/reel_spin"));
        EXPECT_TRUE(reel->reelAudio->mute()) << "the sound setting is off";
        auto* controller = reel->reelAudio->gameObject().getComponent<Audio::AudioController>();
        ASSERT_TRUE(controller);
        EXPECT_EQ(controller->audioType, SettingsType::Sound);
        EXPECT_FALSE(reel->reelAudio->isPlaying());
    }
    // Muting silences a source without stopping it, so isPlaying still tells whether the spin
    // started its sound while the setting is off.
    game->Reels[1]->Spin();
    EXPECT_TRUE(game->Reels[1]->reelAudio->isPlaying()) << "a spin is heard";
    EXPECT_FALSE(game->Reels[0]->reelAudio->isPlaying());
}
