/*
 * Shows a panel of facts about one magic beside the item it belongs to, opened by hovering, a long
 * press or a key. At the start of a frame the control looks for the source under the pointer and
 * under the focus, closes the open panel once its reason has gone, and then may open one through
 * show(). That call asks the source for its facts, turns them into text lines, fills the labels
 * and places the panel. The builder runs first, as it makes the labels, in the order the lines
 * come in.
 */
#include "content/ui/info_panel.h"

#include <algorithm>

#include "content/style/style.h"
#include "content/ui/ui_builder.h"
#include "engine/core/dump.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace content {

using engine::Color;
using engine::Vec2;

namespace {

// Above the choice screen, the result panels and the options; under the offers, the
// developer and the test panels.
constexpr int kInfoPanelOrder = 120;
constexpr Vec2 kPanelSize{980, 430};
// Leaves 40 units free on each side of the panel: (980 - 900) / 2.
constexpr float kLineWidth = 900;

Tesk::TextArg number(int value) {
    return Tesk::TextArg::plain(std::to_string(value));
}

} // namespace

// Gives four lines, or three without a definition; the damage and cooldown lines then move up one
// row. The next level's damage is told only for an open magic below its maximum.
std::vector<Tesk::TextLine> infoLines(const MagicInfo& info) {
    const MagicFacts& f = info.facts;
    std::vector<Tesk::TextLine> out;
    out.push_back({f.nameKey, {}});
    if (f.definition) out.push_back(describeMagic(*f.definition));
    if (!f.open)
        out.push_back({"info_damage_closed", {number(f.damage)}});
    else if (f.atMaximum)
        out.push_back({"info_damage_max", {number(f.damage)}});
    else
        out.push_back({"info_damage_next", {number(f.damage), number(f.nextDamage)}});
    out.push_back({"card_cooldown", {Tesk::TextArg::plain(shortNumber(info.cooldown))}});
    return out;
}

std::optional<MagicInfo> reelMagicInfo(GameAssets::Scripts::MagicClass magicClass) {
    auto facts = magicFacts(magicClass, mainGradeOfReel(magicClass));
    if (!facts) return std::nullopt;
    return MagicInfo{*facts, float(facts->cooldown)};
}

// The nearest enabled source wins, from the object itself up through its parents; a disabled one
// is passed over and the search goes on above it. Null gives null, so callers can hand in the
// hovered object unchecked.
InfoSource* infoSourceOf(engine::GameObject* object) {
    for (engine::GameObject* o = object; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (auto* s = o->getComponent<InfoSource>(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

// Beside the item, on the side with more room (above on a tie), inside the screen: the
// item and the finger on it stay in sight.
void InfoPanel::place(engine::RectTransform& rect, const engine::Rect& item) const {
    // In the canvas's own units, from its bottom edge: world units are screen pixels.
    const engine::Rect screen = transform().worldRect();
    const float height = transform().rect().height;
    if (screen.height <= 0 || height <= 0) return;
    const float units = height / screen.height;
    const float top = (item.y + item.height - screen.y) * units, bottom = (item.y - screen.y) * units;
    const float half = kPanelSize.y / 2, gap = 24, margin = 16;
    // On a canvas 1920 high, an item from 400 to 600 has 1320 above it and 400 below, so the
    // centre goes to 600 + 24 + 215 = 839. The clamp then keeps it between 231 and 1689, even at
    // the cost of the gap, and taking off half the height counts it from the middle: -121.
    float y = height - top >= bottom ? top + gap + half : bottom - gap - half;
    y = std::clamp(y, margin + half, height - margin - half);
    rect.setAnchoredPosition({0, y - height / 2});
}

bool InfoPanel::show(InfoSource& source, Opener opener) {
    // Asked before anything changes: a source with nothing to tell returns false and leaves the
    // panel as it was.
    std::optional<MagicInfo> info = source.info ? source.info(source.gameObject()) : std::nullopt;
    if (!info) return false;
    const std::vector<Tesk::TextLine> shown = infoLines(*info);
    for (size_t i = 0; i < lines.size(); ++i)
        Tesk::ShowLine(lines[i].get(), i < shown.size() ? &shown[i] : nullptr);
    if (auto* p = panel.get()) place(p->rectTransform(), source.transform().worldRect());
    source_ = source.handle<InfoSource>();
    opener_ = opener;
    shown_ = info->facts.definition;
    if (auto* p = panel.get()) p->setActive(true);
    return true;
}

// The opener keeps its last value, so it means something only while the panel is open; dump()
// checks for that.
void InfoPanel::hide() {
    source_.reset();
    shown_ = nullptr;
    if (auto* p = panel.get()) p->setActive(false);
}

void InfoPanel::onCreated() {
    if (auto* control = engine().module<InfoPanelControl>()) control->attach(*this);
}

void InfoPanel::dump(engine::DumpWriter& w) const {
    w.set("open", open());
    // Indexed by the opener's enum value, so the names must stay in the enum's order.
    static const char* kOpeners[] = {"hover", "long press", "key"};
    w.set("opener", open() ? kOpeners[int(opener_)] : "");
    w.set("element", shown_ ? GameAssets::Scripts::ToString(shown_->magicClass) : std::string());
    w.set("grade", shown_ ? GameAssets::Scripts::ToString(shown_->itemGrade) : std::string());
    for (size_t i = 0; i < lines.size(); ++i) {
        const engine::Text* t = lines[i].get();
        w.set("line" + std::to_string(i), t && t->gameObject().activeSelf() ? t->text() : std::string());
    }
}

InfoPanel* buildInfoPanel(engine::Engine& engine) {
    engine::GameObject* canvas = ui::canvas(engine, "InfoCanvas", kInfoPanelOrder);
    // The component sits on the canvas, not on the panel image: hiding the image leaves it active,
    // which onFrameBegin() requires, and place() measures the canvas through it.
    auto* control = canvas->addComponent<InfoPanel>();
    engine::Image* back = ui::image(canvas->transform(), "InfoPanel", {0, 0}, kPanelSize, Color::white(),
                                    "ui/panel/dark", true);
    // It only shows: a pointer goes through it to what it tells about.
    back->setRaycastTarget(false);
    engine::Transform& p = back->transform();
    const struct {
        const char* name;
        float size, y;
        Color color;
        bool bold;
    } rows[] = {
        {"Name", style::kTextHeading, 140, style::kTextGold, true},
        {"Does", 36, 45, style::kTextLight, false},
        {"Damage", style::kTextBody, -45, style::kTextLight, true},
        {"Cooldown", style::kTextBody, -135, style::kTextLight, false},
    };
    for (const auto& r : rows) {
        engine::Text* t = ui::label(p, r.name, std::string(), r.size, {0, r.y}, {kLineWidth, r.size * 1.6f},
                                    r.color, r.bold);
        t->setRaycastTarget(false);
        control->lines.push_back(t->handle<engine::Text>());
    }
    control->panel = back->gameObject().handle();
    back->gameObject().setActive(false);
    return control;
}

void InfoPanelControl::onFrameBegin(engine::Engine& engine) {
    auto* input = engine.module<engine::Input>();
    auto* pointer = engine.module<engine::PointerDispatcher>();
    if (!input || !pointer) return;
    InfoPanel* panel = panel_.get();
    if (!panel || !panel->isActiveAndEnabled()) return;
    auto* focus = engine.module<engine::FocusNavigator>();
    engine::Selectable* focused = focus ? focus->focused() : nullptr;
    InfoSource* focusedSource = focused ? infoSourceOf(&focused->gameObject()) : nullptr;
    InfoSource* hoveredSource = infoSourceOf(pointer->hovered());
    const double now = engine.time().realTime;
    // A change of source restarts the wait, also while the panel is open, so moving on to another
    // item has to earn its own hover time.
    if (hoveredSource != hovering_.get()) {
        hovering_ = hoveredSource ? hoveredSource->handle<InfoSource>() : engine::Handle<InfoSource>{};
        hoverSince_ = now;
    }
    const bool key = input->keyDown(InfoPanelControl::kKey);

    if (panel->open()) {
        // What it told about went away (a picked card, a closed page): it closes with it.
        bool close = !panel->source() || !panel->source()->isActiveAndEnabled();
        switch (panel->opener()) {
        case InfoPanel::Opener::Hover:
            close = close || hoveredSource != panel->source();
            break;
        case InfoPanel::Opener::LongPress:
            close = close || !pointer->longPressing();
            break;
        case InfoPanel::Opener::Key:
            if (input->keyDown("escape") || key) {
                input->takeKey("escape");
                input->takeKey(InfoPanelControl::kKey);
                close = true;
            } else {
                close = close || focusedSource != panel->source();
            }
            break;
        }
        // While the panel stays open nothing else can open. Once it closes without the key, the
        // code below may open it for another source in this same frame.
        if (!close) return;
        panel->hide();
        if (key) return; // the key that closed it opens nothing
    }

    if (engine::GameObject* pressed = pointer->longPressed()) {
        // The click is cancelled only if the panel really opened; a long press on something with
        // nothing to tell keeps its click and falls through to the key and hover checks.
        if (InfoSource* s = infoSourceOf(pressed); s && panel->show(*s, InfoPanel::Opener::LongPress)) {
            pointer->cancelClick(); // a long press on a card tells about it and picks nothing
            return;
        }
    }
    if (key && focusedSource && panel->show(*focusedSource, InfoPanel::Opener::Key)) {
        input->takeKey(InfoPanelControl::kKey);
        return;
    }
    // Hover comes last and waits for a released pointer, so a press under way does not count as
    // hovering. If the source has nothing to tell, it is asked again each frame the pointer rests
    // there.
    if (hoveredSource && !input->pointerHeld() && now - hoverSince_ >= kHoverSeconds)
        panel->show(*hoveredSource, InfoPanel::Opener::Hover);
}

} // namespace content
