/*
 * Turns a magic's configuration into a template that builds its game object. builders() maps each
 * kind to a function that adds the magic's component, its tuned values and its looks; the shared
 * shapes single, area, chaotic and stone all start from addMagic, which gives the component its
 * sounds and hit effect. magicTemplate looks the kind up at once, but the build function runs only
 * when the template is instantiated. The looks find their models by name in the engine's
 * skeletons, so registerEffectModels has to run before the first magic is built.
 */
#include "content/magic/magic_builder.h"

#include <functional>
#include <map>

#include "content/art/art_kit.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/lightning_bolt.h"
#include "engine/effects/particle_effect.h"
#include "engine/physics/circle_collider.h"
#include "framework/sound/sound.h"
#include "game/magic/air_magics.h"
#include "game/magic/earth_magics.h"
#include "game/magic/fire_magics.h"
#include "game/magic/lightning_magics.h"
#include "game/magic/magic_sound_controller.h"
#include "game/magic/water_magics.h"

namespace content {

using namespace GameAssets::Scripts;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Above the enemies (their models sort below 1000) and the character (1500).
constexpr int kMagicOrder = 2000;

// A key the configuration leaves out is no error: the caller's fallback applies, so a magic
// without "speed" built by single() gets 12. Values that are present are returned as they are,
// with no range check.
float tuning(const MagicDefinitionConfig& m, const char* key, float fallback) {
    auto it = m.tuning.find(key);
    return it == m.tuning.end() ? fallback : it->second;
}

// Air, None and a value outside the cases all end at the pale green after the switch.
Color elementColor(MagicClass c) {
    switch (c) {
    case MagicClass::Fire:
        return Color::rgba8(255, 150, 60);
    case MagicClass::Water:
        return Color::rgba8(140, 210, 255);
    case MagicClass::Lightning:
        return Color::rgba8(255, 245, 150);
    case MagicClass::Air:
    case MagicClass::None:
        break;
    }
    return Color::rgba8(200, 255, 220);
}

// The enum's number is the index, so kElementNames must keep the order of MagicClass. Numbers
// outside 0 to 3 become "Air", which keeps the sound paths built from this name complete.
const char* elementName(MagicClass c) {
    const int i = int(c);
    return i >= 0 && i < 4 ? kElementNames[i] : "Air";
}

// An art kit effect playing on a child of `parent`, `size` world units wide for its frame.
engine::SkeletonAnimation* effect(GameObject& parent, const char* model, float scale,
                                  Color tint = Color::white(), bool loop = true, Vec3 offset = {}) {
    GameObject* o = parent.engine().createObject(model, &parent.transform());
    o->transform().setLocalPosition(offset);
    // The scale is relative to the parent. Under an area's scaled root an effect would be
    // stretched with the box, which is why area magics hang theirs on the "Look" child.
    o->transform().setLocalScale({scale, scale, 1});
    auto* anim = o->addComponent<engine::SkeletonAnimation>(parent.engine().skeletons().find(model));
    anim->sortingOrder = kMagicOrder;
    anim->setTint(tint);
    anim->play("play", loop);
    return anim;
}

// Sorted one above the effects of the same magic, so sparks and trails are drawn over the model;
// bolts go one higher still.
engine::ParticleEffect* particles(GameObject& parent, engine::ParticleSettings s, Vec3 offset = {}) {
    GameObject* o = parent.engine().createObject("Particles", &parent.transform());
    o->transform().setLocalPosition(offset);
    auto* p = o->addComponent<engine::ParticleEffect>(std::move(s));
    p->sortingOrder = kMagicOrder + 1;
    return p;
}

// A trail of small fading squares behind a projectile.
engine::ParticleSettings trail(Color color, float size) {
    // At 40 particles a second living at most 0.45 s, about 18 are alive at once, well under the
    // limit of 60. Raising the rate or the lifetime far enough would make maxParticles the bound.
    engine::ParticleSettings s;
    s.duration = 1;
    s.looping = true;
    s.startLifetime = {0.25f, 0.45f};
    s.emissionRate = 40;
    s.startSize = {size * 0.5f, size};
    s.startSpeed = {0.2f, 0.8f};
    s.startColor = color;
    s.fadeOut = true;
    s.maxParticles = 60;
    return s;
}

// A burst that lives `lifetime` seconds: an area magic's instance lasts as long.
engine::ParticleSettings burst(Color color, float lifetime, float speed, Vec2 gravity = {}) {
    // Emission runs for 0.4 s at 90 a second, about 36 particles, so the limit of 80 is not
    // reached. Speeds spread from 40% of `speed` up to all of it: 2.5 gives 1 to 2.5.
    engine::ParticleSettings s;
    s.duration = 0.4f;
    s.looping = false;
    s.startLifetime = lifetime;
    s.emissionRate = 90;
    s.startSize = {0.08f, 0.2f};
    s.startSpeed = {speed * 0.4f, speed};
    s.startColor = color;
    s.fadeOut = true;
    s.gravity = gravity;
    s.maxParticles = 80;
    return s;
}

// Both parts play once instead of looping, and both sit 0.8 above the root. The class is captured
// by value because the lambda runs long after this call has returned.
engine::ObjectTemplate hitEffectTemplate(MagicClass c) {
    return engine::ObjectTemplate("HitEffect", [c](GameObject& root) {
        effect(root, "fx_sparks", 0.9f, elementColor(c), false, {0, 0.8f, 0});
        particles(root, burst(elementColor(c), 0.4f, 2.5f), {0, 0.8f, 0});
    });
}

// Sets only the look of a bolt; where it starts and ends is left to the magic that creates it.
engine::ObjectTemplate boltTemplate() {
    return engine::ObjectTemplate("Bolt", [](GameObject& root) {
        auto* bolt = root.addComponent<engine::LightningBolt>();
        bolt->sortingOrder = kMagicOrder + 2;
        bolt->setWidth(0.09f);
        bolt->setSegments(10);
        bolt->setJaggedness(0.12f);
        bolt->setColor(Color::rgba8(230, 240, 255));
    });
}

// A sound that is a little higher or lower for each magic of an element, so the magics of one
// element are told apart by ear.
const std::map<std::string, float>& kindPitch() {
    static const std::map<std::string, float> p = {
        {"Fireball", 1.f},      {"FireballRare", 0.9f},     {"FireRain", 0.75f},
        {"FireRay", 0.85f},     {"IceArrow", 1.f},          {"IceArrowRare", 1.15f},
        {"IceBlast", 0.8f},     {"IceWall", 0.7f},          {"AirWave", 1.f},
        {"AirWaveRare", 1.15f}, {"AirVortexes", 1.3f},      {"Tornado", 0.75f},
        {"EarthSpikes", 0.6f},  {"RollingStone", 0.55f},    {"BunchOfRollingStones", 0.5f},
        {"Lightning", 1.f},     {"ChainedLightning", 1.2f}, {"LightningBall", 0.8f},
    };
    return p;
}

// The common first step of each build function. T must be constructible from class, grade, damage
// and cooldown, in that order. The magic is returned so that the caller can set the fields only
// its own type has.
template <class T> T* addMagic(GameObject& root, const MagicDefinitionConfig& m) {
    auto* magic = root.addComponent<T>(m.magicClass, m.itemGrade, m.startDamage, m.reelCooldown);
    // A kind without an entry plays at pitch 1, so a new magic needs no row in kindPitch() to
    // work.
    const float pitch = kindPitch().contains(m.kind) ? kindPitch().at(m.kind) : 1.f;
    // The clips follow the configured magicClass, not the kind: a class outside 0 to 3 gets
    // "sfx/cast/Air" and "sfx/hit/Air".
    const std::string element = elementName(m.magicClass);
    magic->magicSound = magicSoundTemplate("sfx/cast/" + element, pitch);
    magic->damageSound = magicSoundTemplate("sfx/hit/" + element, pitch);
    magic->hitEffectTemplate = hitEffectTemplate(m.magicClass);
    return magic;
}

// Shape of the magics that fly as one projectile: a looping model with a trail in the element's
// colour. Because the magic is returned, a builder can set one more field in the same statement,
// as FireballRare does with radius.
template <class T>
T* single(GameObject& root, const MagicDefinitionConfig& m, const char* model, float scale,
          Color tint = Color::white()) {
    T* magic = addMagic<T>(root, m);
    magic->speed = tuning(m, "speed", 12);
    effect(root, model, scale, tint);
    particles(root, trail(elementColor(m.magicClass), 0.16f), {0, -0.2f, 0});
    return magic;
}

// An area's instance is as large as the box it strikes: its root carries that scale, and
// the looks are scaled back to their own size beneath it.
template <class T> T* area(GameObject& root, const MagicDefinitionConfig& m, Vec2 box, float lifetime) {
    // `box` and `lifetime` are only fallbacks; "width", "height" and "lifeTime" in the tuning
    // replace them.
    T* magic = addMagic<T>(root, m);
    magic->delayBeforeDamage = tuning(m, "delayBeforeDamage", 0.35f);
    root.transform().setLocalScale({tuning(m, "width", box.x), tuning(m, "height", box.y), 1});
    GameObject* look = root.engine().createObject("Look", &root.transform());
    // Reads the scale back after tuning, so the inverse matches the box really used. IceWall's
    // default 5 by 1.2 gives Look a scale of 0.2 by about 0.83, and the two multiply to 1. Width
    // and height must not be 0, or the inverse is infinite.
    const Vec3 s = root.transform().localScale();
    look->transform().setLocalScale({1 / s.x, 1 / s.y, 1});
    engine::ParticleSettings p = burst(elementColor(m.magicClass), tuning(m, "lifeTime", lifetime), 2);
    // The burst hangs on Look, so its particles are not stretched by the box. The magic keeps a
    // handle to it.
    magic->particle = particles(*look, p)->template handle<engine::ParticleEffect>();
    return magic;
}

// Valid only for a root that area() has prepared: the result of find is dereferenced without a
// check.
GameObject& lookOf(GameObject& root) {
    return *root.find("Look");
}

// Shape of the magics that wander in zigzags. It adds movement values and a trigger circle centred
// 0.6 above the root, but no looks; each builder adds its own afterwards.
template <class T> T* chaotic(GameObject& root, const MagicDefinitionConfig& m) {
    T* magic = addMagic<T>(root, m);
    magic->duration = tuning(m, "duration", 5);
    magic->zigzagDuration = tuning(m, "zigzagDuration", 0.7f);
    magic->zigzagMagnitude = tuning(m, "zigzagMagnitude", 2.5f);
    root.addComponent<engine::CircleCollider>(tuning(m, "radius", 0.7f), Vec2{0, 0.6f})->setIsTrigger(true);
    return magic;
}

// Shape of the rolling magics. Unlike chaotic() it brings its looks along, and its trigger circle
// is centred on the root.
template <class T> T* stone(GameObject& root, const MagicDefinitionConfig& m) {
    T* magic = addMagic<T>(root, m);
    magic->speed = tuning(m, "speed", 6);
    magic->travelDistance = tuning(m, "travelDistance", 16);
    magic->effectDuration = tuning(m, "effectDuration", 0.8f);
    magic->stunDuration = tuning(m, "stunDuration", 1);
    root.addComponent<engine::CircleCollider>(tuning(m, "radius", 0.6f))->setIsTrigger(true);
    effect(root, "fx_stones", 0.6f, Color::white(), true, {0, -0.2f, 0});
    engine::ParticleSettings dust = trail(Color::rgba8(170, 140, 100), 0.2f);
    // The stone keeps a handle to its dust in a list, so it can reach the effect after the build
    // is done.
    magic->particles.push_back(
        particles(root, dust, {0, -0.3f, 0})->template handle<engine::ParticleEffect>());
    return magic;
}

using Build = std::function<void(GameObject&, const MagicDefinitionConfig&)>;

// The keys are the values "kind" may take in the configuration; a new magic needs a row here, or
// magicTemplate rejects it. The map is built once, on first use, and stays sorted by name.
const std::map<std::string, Build>& builders() {
    static const std::map<std::string, Build> all = {
        {"Fireball", [](GameObject& r,
                        const MagicDefinitionConfig& m) { single<Fire::Fireball>(r, m, "fx_fire", 0.45f); }},
        {"FireballRare",
         [](GameObject& r, const MagicDefinitionConfig& m) {
             // The rare version is the same shape with a larger, tinted model; single() returns
             // the magic, and its extra field is set on the result.
             single<Fire::FireballRare>(r, m, "fx_fire", 0.6f, Color::rgba8(255, 200, 120))->radius =
                 tuning(m, "radius", 1.6f);
         }},
        {"FireRain",
         [](GameObject& r, const MagicDefinitionConfig& m) {
             auto* magic = area<Fire::FireRain>(r, m, {2.6f, 2.6f}, 1.2f);
             magic->minX = tuning(m, "minX", -2.5f);
             magic->maxX = tuning(m, "maxX", 2.5f);
             GameObject& look = lookOf(r);
             // Three fires side by side, the middle one lower: y is -0.7 at x = 0 and -0.4 at the
             // sides. The exact comparison with 0 works because x comes straight from the
             // literals.
             for (float x : {-0.8f, 0.f, 0.8f})
                 effect(look, "fx_fire", 0.6f, Color::white(), true, {x, x == 0 ? -0.7f : -0.4f, 0});
         }},
        {"FireRay",
         [](GameObject& r, const MagicDefinitionConfig& m) {
             // The default box is 1 by 1 and does not grow with rayLength; the length is a
             // separate value of the magic and also stretches the column below.
             auto* magic = area<Fire::FireRay>(r, m, {1, 1}, 0.9f);
             magic->rayLength = tuning(m, "rayLength", 6);
             GameObject& look = lookOf(r);
             // A column of fire from the target up along the ray.
             engine::SkeletonAnimation* column = effect(look, "fx_fire", 1, Color::rgba8(255, 230, 160));
             // effect() scales both axes alike, so its scale is replaced here. The default
             // rayLength of 6 gives a height scale of 6 / 2.24, about 2.68, while the width stays
             // at 0.7.
             column->transform().setLocalScale({0.7f, magic->rayLength / 2.24f, 1});
         }},
        {"IceArrow", [](GameObject& r,
                        const MagicDefinitionConfig& m) { single<Water::IceArrow>(r, m, "fx_ice", 0.4f); }},
        {"IceArrowRare",
         [](GameObject& r, const MagicDefinitionConfig& m) {
             single<Water::IceArrowRare>(r, m, "fx_ice", 0.55f, Color::rgba8(190, 235, 255))->freezeTime =
                 tuning(m, "freezeTime", 1.5f);
         }},
        {"IceBlast",
         [](GameObject& r, const MagicDefinitionConfig& m) {
             area<Water::IceBlast>(r, m, {2.6f, 2.6f}, 1.2f)->freezeDuration = tuning(m, "freezeDuration", 2);
             effect(lookOf(r), "fx_ice", 1.3f, Color::white(), false);
         }},
        {"IceWall",
         [](GameObject& r, const MagicDefinitionConfig& m) {
             area<Water::IceWall>(r, m, {5, 1.2f}, 1.5f)->slowDuration = tuning(m, "slowDuration", 2);
             // The three pieces stand at fixed places on Look, whose scale cancels the root's.
             // Tuning "width" changes the root's box but does not spread them.
             for (float x : {-1.7f, 0.f, 1.7f})
                 effect(lookOf(r), "fx_ice", 0.9f, Color::white(), false, {x, 0, 0});
         }},
        {"AirWave",
         [](GameObject& r, const MagicDefinitionConfig& m) { single<Air::AirWave>(r, m, "fx_wind", 0.5f); }},
        {"AirWaveRare",
         [](GameObject& r, const MagicDefinitionConfig& m) {
             single<Air::AirWaveRare>(r, m, "fx_wind", 0.7f, Color::rgba8(220, 255, 240))->pushForce =
                 tuning(m, "pushForce", 1.5f);
         }},
        {"AirVortexes",
         [](GameObject& r, const MagicDefinitionConfig& m) {
             single<Air::AirVortexes>(r, m, "fx_wind", 0.5f, Color::rgba8(200, 240, 255))->angle =
                 tuning(m, "angle", 20);
         }},
        {"Tornado",
         [](GameObject& r, const MagicDefinitionConfig& m) {
             chaotic<Air::Tornado>(r, m)->slowDuration = tuning(m, "slowDuration", 2);
             effect(r, "fx_tornado", 0.8f);
         }},
        {"EarthSpikes",
         [](GameObject& r, const MagicDefinitionConfig& m) {
             auto* magic = area<Earth::EarthSpikes>(r, m, {2.4f, 1.6f}, 1.1f);
             magic->minX = tuning(m, "minX", -2.5f);
             magic->maxX = tuning(m, "maxX", 2.5f);
             // The battle's lane: from just above the character's feet to the spawn line.
             magic->minY = tuning(m, "minY", -6);
             magic->maxY = tuning(m, "maxY", 3.2f);
             effect(lookOf(r), "fx_spikes", 1, Color::white(), false, {0, -0.6f, 0});
         }},
        {"RollingStone",
         [](GameObject& r, const MagicDefinitionConfig& m) { stone<Earth::RollingStone>(r, m); }},
        {"BunchOfRollingStones",
         [](GameObject& r, const MagicDefinitionConfig& m) {
             stone<Earth::BunchOfRollingStones>(r, m)->angle = tuning(m, "angle", 15);
         }},
        {"Lightning",
         [](GameObject& r, const MagicDefinitionConfig& m) {
             // Reads no tuning of its own; damage, cooldown, sounds and hit effect come from
             // addMagic.
             addMagic<Lightning::Lightning>(r, m);
             // The instance is turned upside down; the bolt is turned back, so it stands on
             // the target and comes down from above.
             effect(r, "fx_lightning", 1, Color::white(), true)->transform().setLocalEulerAngles({0, 0, 180});
         }},
        {"ChainedLightning",
         [](GameObject& r, const MagicDefinitionConfig& m) {
             // The root itself gets no looks: what is seen are the bolts made from the template
             // stored here.
             auto* magic = addMagic<Lightning::ChainedLightning>(r, m);
             magic->delayBetweenStrikes = tuning(m, "delayBetweenStrikes", 0.25f);
             magic->lightning = boltTemplate();
         }},
        {"LightningBall",
         [](GameObject& r, const MagicDefinitionConfig& m) {
             // The sparks and the trail sit 0.6 above the root, the centre of the trigger circle
             // that chaotic() adds. If one is moved, the other should follow, or the ball is seen
             // away from where it touches.
             chaotic<Lightning::LightningBall>(r, m);
             effect(r, "fx_sparks", 1.1f, Color::rgba8(255, 250, 190), true, {0, 0.6f, 0});
             particles(r, trail(elementColor(MagicClass::Lightning), 0.14f), {0, 0.6f, 0});
         }},
    };
    return all;
}

} // namespace

// Taken from builders(), so the list cannot drift from what magicTemplate accepts. The names come
// out in the map's sorted order, "AirVortexes" first, and not in the order the rows are written.
const std::vector<std::string>& magicKinds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (auto& [name, build] : builders())
            out.push_back(name);
        return out;
    }();
    return names;
}

void registerEffectModels(engine::Engine& engine) {
    for (const auto& a : artKitAnimations()) {
        // Models already known to the engine are skipped, so calling this again adds nothing
        // twice.
        if (!std::string_view(a.model).starts_with("fx_") || engine.skeletons().find(a.model)) continue;
        // The clip's length is its frame count divided by the frame rate; the cast to float keeps
        // the fraction. effect() asks for a clip called "play", so the art kit's fx models need an
        // animation of that name.
        engine.skeletons().add(
            {a.model, {{a.animation, float(a.frames) / engine::SkeletonAnimation::kFramesPerSecond, {}}}});
    }
}

engine::ObjectTemplate magicTemplate(const MagicDefinitionConfig& config) {
    auto it = builders().find(config.kind);
    // An unknown kind is reported here, when the template is made, and not later when the magic is
    // first cast.
    if (it == builders().end()) throw ConfigError("unknown magic kind '" + config.kind + "'");
    Build build = it->second;
    const std::string name =
        config.kind + "_" + elementName(config.magicClass) + "_" + std::string(ToString(config.itemGrade));
    // The build function and the configuration are captured by value, so the template stays usable
    // after the caller's config is gone.
    return engine::ObjectTemplate(name, [build, config](GameObject& root) { build(root, config); });
}

// The clip is looked up when an instance is built, since the engine is reached only through the
// new object. Without an effects group in the mixer the source keeps its default output.
engine::ObjectTemplate magicSoundTemplate(const std::string& clip, float pitch) {
    return engine::ObjectTemplate("MagicSound", [clip, pitch](GameObject& root) {
        auto* source = root.addComponent<engine::AudioSource>(root.engine().clips().find(clip));
        source->setPitch(pitch);
        source->setPlayOnAwake(true);
        if (auto* group = engine::AudioMixer::of(root.engine()).group(Tesk::Sound::kSfxGroup))
            source->setOutputGroup(group);
        root.addComponent<MagicSoundController>();
    });
}

} // namespace content
