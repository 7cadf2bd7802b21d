// Small helpers that build interface objects the same way in every scene: canvases,
// panels, labels and buttons placed on the 1080×1920 reference layout.
#pragma once

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace content::ui {

// A screen-space canvas as a root object.
engine::GameObject* canvas(engine::Engine& engine, const std::string& name, int sortingOrder = 0);

// Anchors a rectangle to fill its parent (with an optional inset on every side).
void stretch(engine::RectTransform& rect, float inset = 0);

// A rectangle centred on its parent's centre plus `position` (reference pixels).
engine::GameObject* rectObject(engine::Transform& parent, const std::string& name, engine::Vec2 position,
                               engine::Vec2 size);

// An image; `sprite` is a sprite name from the art kit (a plain tinted rectangle when the
// name is empty or unknown).
engine::Image* image(engine::Transform& parent, const std::string& name, engine::Vec2 position,
                     engine::Vec2 size, engine::Color color, const std::string& sprite = {},
                     bool sliced = false);

engine::Text* label(engine::Transform& parent, const std::string& name, const std::string& text,
                    float fontSize, engine::Vec2 position, engine::Vec2 size, engine::Color color,
                    bool bold = false);

// Gives light text the game's dark outline (and takes it from dark text); label() does this
// for the colour it is made with, and code that recolours a label calls it again.
void outlineIfLight(engine::Text& text);

// A text a player sees, by its key in assets/config/localization_main.csv: shown in the
// current language and following language changes (with tokens such as "{score}" replaced
// when `useToken`).
struct TextKey {
    std::string key;
    bool useToken = false;
    std::string fallback; // shown until the translations load (the key itself when empty)
};
inline TextKey loc(std::string key, bool useToken = false) {
    return {std::move(key), useToken, {}};
}
// Makes `text` show `key` (see TextKey); returns it.
engine::Text* localize(engine::Text* text, const TextKey& key);

engine::Text* label(engine::Transform& parent, const std::string& name, const TextKey& text, float fontSize,
                    engine::Vec2 position, engine::Vec2 size, engine::Color color, bool bold = false);

// A button with a centred label child named "Label".
engine::Button* button(engine::Transform& parent, const std::string& name, const std::string& text,
                       engine::Vec2 position, engine::Vec2 size, std::function<void()> onClick,
                       const std::string& sprite = "ui/button/green");
engine::Button* button(engine::Transform& parent, const std::string& name, const TextKey& text,
                       engine::Vec2 position, engine::Vec2 size, std::function<void()> onClick,
                       const std::string& sprite = "ui/button/green");

} // namespace content::ui
