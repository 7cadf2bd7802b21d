/*
 * Builds interface objects in layers: rectObject makes a centred rectangle, image and label put
 * one component on it, and button sets a label inside an image. The versions that take a TextKey
 * call the plain-string ones with an empty text, then pass the Text to localize. Nothing is
 * remembered between calls.
 */
#include "content/ui/ui_builder.h"

#include "content/style/style.h"
#include "engine/ui/canvas.h"
#include "framework/localization/localization.h"
#include "framework/localization/localized_string.h"

namespace content::ui {

using namespace engine;

GameObject* canvas(Engine& engine, const std::string& name, int sortingOrder) {
    GameObject* o = engine.createObject(name);
    o->rectTransform();
    auto* c = o->addComponent<Canvas>();
    c->setSortingOrder(sortingOrder);
    return o;
}

void stretch(RectTransform& rect, float inset) {
    rect.setAnchors({0, 0}, {1, 1});
    rect.setPivot({0.5f, 0.5f});
    // The size delta adds to the span between the anchors, so it is negative: an inset of 10 in a
    // 300×200 parent leaves 280×180.
    rect.setSizeDelta({-2 * inset, -2 * inset});
    rect.setAnchoredPosition({0, 0});
}

GameObject* rectObject(Transform& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject* o = parent.gameObject().engine().createObject(name, &parent);
    auto& r = o->rectTransform();
    // With both anchors on one point the size delta is the whole size, whatever the parent
    // measures.
    r.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.setSizeDelta(size);
    r.setAnchoredPosition(position);
    return o;
}

Image* image(Transform& parent, const std::string& name, Vec2 position, Vec2 size, Color color,
             const std::string& sprite, bool sliced) {
    auto* img = rectObject(parent, name, position, size)->addComponent<Image>();
    img->setColor(color);
    if (!sprite.empty()) img->setSprite(parent.gameObject().engine().sprites().find(sprite));
    if (sliced) img->setType(ImageType::Sliced);
    return img;
}

void outlineIfLight(Text& text) {
    const Color c = text.color();
    // Light letters (white, gold, the bright reds and greens) sit on pictures and coloured
    // buttons: they carry the dark outline. Dark letters sit on light panels and need none.
    const float lightness = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
    // Pure green weighs 0.59 and gets the outline; pure red weighs 0.30 and gets none. The other
    // branch sets a zero width so that a label recoloured from light to dark loses the outline it
    // had.
    if (lightness > 0.45f)
        text.setOutline(style::kTextOutline, style::kTextOutlineWidth);
    else
        text.setOutline(style::kTextOutline, 0);
}

Text* label(Transform& parent, const std::string& name, const std::string& text, float fontSize,
            Vec2 position, Vec2 size, Color color, bool bold) {
    auto* t = rectObject(parent, name, position, size)->addComponent<Text>(text);
    t->setFontSize(fontSize);
    t->setColor(color);
    // Needs the colour set just above, since it reads it back from the text.
    outlineIfLight(*t);
    t->setBold(bold);
    t->setRaycastTarget(false);
    return t;
}

Button* button(Transform& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size,
               std::function<void()> onClick, const std::string& sprite) {
    Image* bg = image(parent, name, position, size, Color::white(), sprite, true);
    // White leaves a sprite's own colours untinted, but without a sprite it would put white
    // letters on a white rectangle, hence the green.
    if (!bg->sprite()) bg->setColor(Color::rgba8(70, 150, 80));
    auto* b = bg->gameObject().addComponent<Button>();
    if (onClick) b->onClick.add(std::move(onClick));
    Text* t = label(bg->transform(), "Label", text, size.y * 0.42f, {0, 4}, size, Color::white(), true);
    stretch(t->transform());
    return b;
}

// Adds a LocalizedString on each call, so call it once for a text.
Text* localize(Text* text, const TextKey& key) {
    // Until the texts are there, or when the key has none (logged), the fallback or the key
    // itself shows.
    text->setText(key.fallback.empty() ? key.key : key.fallback);
    // Comes after the fallback is set; the other way round, the fallback could overwrite a
    // translation that SetKey has already shown.
    text->gameObject().addComponent<Tesk::LocalizedString>()->SetKey(key.key, key.useToken);
    return text;
}

Text* label(Transform& parent, const std::string& name, const TextKey& text, float fontSize, Vec2 position,
            Vec2 size, Color color, bool bold) {
    return localize(label(parent, name, std::string(), fontSize, position, size, color, bold), text);
}

Button* button(Transform& parent, const std::string& name, const TextKey& text, Vec2 position, Vec2 size,
               std::function<void()> onClick, const std::string& sprite) {
    Button* b = button(parent, name, std::string(), position, size, std::move(onClick), sprite);
    // Finds the text by the child name that the string version gives it; the two must stay the
    // same or the button keeps an empty label.
    if (auto* t = b->transform().find("Label")) localize(t->gameObject().getComponent<Text>(), text);
    return b;
}

} // namespace content::ui
