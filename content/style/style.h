// The game's look in one place: palette, element and grade colours, fonts and text sizes.
// Art made in code and the interface read these, so tuning a colour here changes it everywhere.
// Sizes are in pixels of the 1080x1920 reference layout.
#pragma once

#include "engine/core/math.h"

namespace content::style {

using engine::Color;

// Fonts (fonts-dejavu-core); text is drawn by the renderer, never baked into sprites.
inline constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr float kTextTitle = 84;
inline constexpr float kTextHeading = 60;
inline constexpr float kTextButton = 50;
inline constexpr float kTextBody = 40;
// The smallest text: 16 pixels on a 540-pixel-wide screen.
inline constexpr float kTextSmall = 32;
inline constexpr float kTextOutlineWidth = 4;

// Text colours.
inline constexpr Color kTextLight = Color::rgba8(255, 255, 255);
inline constexpr Color kTextDark = Color::rgba8(58, 40, 26);
inline constexpr Color kTextOutline = Color::rgba8(26, 22, 44);
inline constexpr Color kTextGold = Color::rgba8(255, 214, 84);
inline constexpr Color kTextDamage = Color::rgba8(255, 92, 72);
inline constexpr Color kTextHeal = Color::rgba8(120, 235, 110);
// What an upgrade adds, on the light upgrade rows.
inline constexpr Color kTextGain = Color::rgba8(135, 30, 12);
// The number on a level that is not open yet.
inline constexpr Color kTextLocked = Color::rgba8(222, 226, 236);

// Outlines drawn around shapes and characters.
inline constexpr Color kInk = Color::rgba8(34, 26, 46);

// Element colours: light (highlight), main, dark (shadow), glow.
struct ElementColors {
    Color light, main, dark, glow;
};
inline constexpr ElementColors kAir{Color::rgba8(214, 255, 240), Color::rgba8(108, 226, 196),
                                    Color::rgba8(34, 138, 128), Color::rgba8(160, 255, 226)};
inline constexpr ElementColors kFire{Color::rgba8(255, 236, 120), Color::rgba8(255, 128, 36),
                                     Color::rgba8(196, 44, 22), Color::rgba8(255, 170, 60)};
inline constexpr ElementColors kLightning{Color::rgba8(255, 252, 200), Color::rgba8(255, 220, 60),
                                          Color::rgba8(150, 96, 230), Color::rgba8(255, 240, 140)};
inline constexpr ElementColors kWater{Color::rgba8(200, 240, 255), Color::rgba8(70, 170, 255),
                                      Color::rgba8(26, 80, 190), Color::rgba8(120, 200, 255)};

// Grade frames: rim light, rim main, rim dark, glow (alpha = strength).
struct GradeColors {
    Color light, main, dark, glow;
};
inline constexpr GradeColors kCommon{Color::rgba8(226, 204, 178), Color::rgba8(164, 132, 104),
                                     Color::rgba8(92, 72, 58), Color::rgba8(0, 0, 0, 0)};
inline constexpr GradeColors kRare{Color::rgba8(190, 230, 255), Color::rgba8(66, 150, 255),
                                   Color::rgba8(26, 62, 160), Color::rgba8(90, 180, 255, 150)};
inline constexpr GradeColors kLegendary{Color::rgba8(255, 248, 190), Color::rgba8(255, 196, 46),
                                        Color::rgba8(170, 100, 10), Color::rgba8(255, 214, 80, 235)};

// Interface.
inline constexpr Color kPanelFill = Color::rgba8(44, 52, 86);
inline constexpr Color kPanelFillDeep = Color::rgba8(30, 34, 60);
inline constexpr Color kPanelRim = Color::rgba8(110, 128, 186);
inline constexpr Color kParchment = Color::rgba8(246, 232, 200);
inline constexpr Color kParchmentRim = Color::rgba8(150, 98, 56);
inline constexpr Color kBarTrack = Color::rgba8(28, 24, 40);
inline constexpr Color kBadgeRed = Color::rgba8(240, 56, 56);
inline constexpr Color kGold = Color::rgba8(255, 200, 50);
inline constexpr Color kGoldDark = Color::rgba8(184, 116, 16);
inline constexpr Color kSteel = Color::rgba8(170, 182, 200);
inline constexpr Color kSteelDark = Color::rgba8(86, 96, 118);
inline constexpr Color kSkin = Color::rgba8(255, 214, 178);

// Button tints, by name as in the sprite names ("ui/button/green").
struct Tint {
    const char* name;
    Color main;
};
inline constexpr Tint kButtonTints[] = {
    {"green", Color::rgba8(86, 196, 90)},    {"blue", Color::rgba8(64, 160, 240)},
    {"orange", Color::rgba8(247, 162, 59)},  {"red", Color::rgba8(229, 83, 63)},
    {"purple", Color::rgba8(155, 107, 224)}, {"grey", Color::rgba8(150, 156, 168)},
};
inline constexpr Tint kBarTints[] = {
    {"red", Color::rgba8(232, 64, 56)},
    {"green", Color::rgba8(92, 206, 84)},
    {"blue", Color::rgba8(70, 160, 255)},
    {"gold", Color::rgba8(255, 196, 46)},
};

// Switch (toggle) colours.
inline constexpr Color kSwitchOn = Color::rgba8(92, 206, 84);
inline constexpr Color kSwitchOff = Color::rgba8(120, 124, 140);

// Clear colour behind everything.
inline constexpr Color kBackdrop = Color::rgba8(20, 18, 34);

} // namespace content::style
