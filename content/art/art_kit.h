// The game's sprites, drawn in code at start-up (the game ships no image files).
//
// Sprite names (stable; game code and tests look sprites up by these):
//   icon/<Element>/<Grade>        reel symbol, 160x160; Element: Air Fire Lightning Water,
//                                 Grade: Common Rare Legendary (shown by frame and glow)
//   reel/window/<Element>         background of one reel window, tinted by element
//   ui/button/<tint>              nine-slice button; tints in style::kButtonTints
//   ui/panel/dark, ui/panel/light nine-slice panels
//   ui/bar/background             nine-slice bar track; ui/bar/fill/<tint> its fill (style::kBarTints)
//   ui/lock, ui/coin, ui/rays, ui/options, ui/pointer, ui/arrow/left, ui/arrow/right,
//   ui/badge/dot, ui/badge/new, ui/page/battle, ui/page/upgrade,
//   ui/switch/knob, ui/switch/track_on, ui/switch/track_off
//   location/<name>               540x960 portrait backgrounds (meadow, desert, ice_cave), to be
//                                 scaled 2x on a 1080x1920 layout; location/lane is an earth path
//                                 along its width, its sides and ends fading into the grass, and
//                                 location/lane_desert and location/lane_ice_cave the same path
//                                 of sand and of ice
//   <model>/<animation>/<frame>   animation frames, e.g. mage/walk/0, enemy_slime/Front_Walk/0
//                                 (enemies use the game's animation names); the models and their
//                                 animations are listed by artKitAnimations(). Effects are models
//                                 with one animation "play" (fx_fire/play/0 ...).
//
// Pixels are RGBA8, straight (not premultiplied) alpha, rows from the top. Pivots are
// normalised from the bottom left; characters stand on their pivot (feet), everything else is
// centred.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"

namespace content {

inline constexpr const char* kElementNames[] = {"Air", "Fire", "Lightning", "Water"};
inline constexpr const char* kGradeNames[] = {"Common", "Rare", "Legendary"};
inline constexpr const char* kLocationNames[] = {"meadow", "desert", "ice_cave"};

// The path of every location/lane sprite, as fractions of the sprite's height across it: whole within
// kLanePathHalf of the middle at the near end (x = 0), narrowing by kLaneNarrowing towards the
// far end (x = width); its soft, wobbling sides lie outside that.
inline constexpr float kLanePathHalf = 0.34f;
inline constexpr float kLaneNarrowing = 0.15f;
// Half the path's width at `along` (0 near end, 1 far end), as a fraction of the sprite's height.
constexpr float lanePathHalf(float along) {
    return kLanePathHalf * (1 - kLaneNarrowing * along);
}

struct SpriteAnimationInfo {
    const char* model;
    const char* animation;
    int frames;
    float framesPerSecond;
    bool loop;
};

// Every animation of every model (characters, enemies and effects).
const std::vector<SpriteAnimationInfo>& artKitAnimations();
// Frame count of an animation, 0 when it does not exist.
int artKitFrameCount(std::string_view model, std::string_view animation);

std::string iconSpriteName(std::string_view element, std::string_view grade);
std::string frameSpriteName(std::string_view model, std::string_view animation, int frame);

// All sprite names the art kit registers, in registration order.
std::vector<std::string> artKitNames();

// The sprites a battle shows on its first frames, at its first spins and at its first booster
// choice (the lane, the mage standing and attacking, the reels' windows and symbols, the bars,
// the cards' panel and rays), in registration order: painted ahead while the menu stands idle
// (engine::SpriteWarmUp). The saved location's picture is not among them: the menu shows it.
std::vector<std::string> battleOpeningSprites();

struct ArtKitStats {
    size_t sprites = 0;
    size_t pixelBytes = 0; // painted at registration (0 without pixels or when painted on first use)
};

// Registers every sprite. Without pixels only names, sizes, pivots and borders are set
// (headless runs that draw nothing); the result is the same set of names either way. With
// pixels, each sprite is painted the first time it is drawn (SpriteRegistry::prepared),
// unless `paintNow` paints them all at once, on several threads.
ArtKitStats registerArtKit(bool withPixels, engine::SpriteRegistry& registry, bool paintNow = false);

} // namespace content
