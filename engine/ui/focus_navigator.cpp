#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/callback_guard.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/interface_walk.h"
#include "engine/ui/toggle.h"

namespace engine {

namespace {

// Reading order: rows from the top (screen y grows upwards), then left to right; centres
// within a few pixels of each other count as one row.
bool readsBefore(const Rect& a, const Rect& b) {
    Vec2 ca = a.center(), cb = b.center();
    if (std::abs(ca.y - cb.y) > 4) return ca.y > cb.y;
    return ca.x < cb.x;
}

bool pressable(const Selectable& s) {
    return dynamic_cast<const Button*>(&s) || dynamic_cast<const Toggle*>(&s);
}

} // namespace

std::vector<FocusNavigator::Control> FocusNavigator::controls(Engine& engine) const {
    std::vector<Control> out;
    for (const PlacedGraphic& p : placeInterface(engine, currentScreenSize(engine))) {
        if (!p.graphic->raycastTarget()) continue;
        PointerListener* listener = listenerFor(*p.graphic);
        if (!listener || !(listener->kinds() & Selectable::kind())) continue;
        auto* widget = static_cast<Selectable*>(listener);
        if (!widget->interactable() || !pressable(*widget)) continue;
        Rect rect = p.at.quad.dest;
        if (p.at.clipped) rect = Rect::intersect(rect, p.at.clip);
        if (rect.width <= 0 || rect.height <= 0) continue;
        auto known =
            std::find_if(out.begin(), out.end(), [&](const Control& c) { return c.widget == widget; });
        // The widget's own graphic outlines it; another one only until that is found.
        if (known != out.end()) {
            if (&p.graphic->gameObject() == &widget->gameObject()) known->rect = rect;
            continue;
        }
        out.push_back({widget, rect});
    }
    // Only what a press at its centre would reach: nothing under a panel.
    std::erase_if(out, [&](const Control& c) { return listenerUnder(engine, c.rect.center()) != c.widget; });
    std::stable_sort(out.begin(), out.end(),
                     [](const Control& a, const Control& b) { return readsBefore(a.rect, b.rect); });
    return out;
}

void FocusNavigator::press(Selectable& widget) {
    runGuarded("key press", widget, [&] {
        if (auto* b = dynamic_cast<Button*>(&widget))
            b->click();
        else if (auto* t = dynamic_cast<Toggle*>(&widget))
            t->click();
    });
}

void FocusNavigator::onFrameBegin(Engine& engine) {
    Input* input = engine.module<Input>();
    if (!input) return;
    if (input->pointerDown()) visible_ = false;

    const bool tab = input->keyDown("tab"), enter = input->keyDown("return"),
               escape = input->keyDown("escape");
    Vec2 direction{};
    if (input->keyDown("up")) direction = {0, 1};
    if (input->keyDown("down")) direction = {0, -1};
    if (input->keyDown("left")) direction = {-1, 0};
    if (input->keyDown("right")) direction = {1, 0};
    const bool move = tab || direction != Vec2{};
    if (!move && !enter && !escape && !visible_) return;

    std::vector<Control> all = controls(engine);
    if (escape) {
        // The topmost cancel button: the last one painted.
        Button* cancel = nullptr;
        for (const PlacedGraphic& p : placeInterface(engine, currentScreenSize(engine)))
            if (PointerListener* l = listenerFor(*p.graphic))
                for (const Control& c : all)
                    if (c.widget == l)
                        if (auto* b = dynamic_cast<Button*>(c.widget); b && b->isCancel()) cancel = b;
        if (cancel) {
            input->takeKey("escape");
            press(*cancel);
            return; // the interface may have changed under the press
        }
    }

    auto current =
        std::find_if(all.begin(), all.end(), [&](const Control& c) { return c.widget == focused_.get(); });
    if (current == all.end()) {
        // Nothing focused yet, or it went out of reach. Under a panel that opened over it, the
        // panel's first control takes the focus; a control that went away (pressed and gone,
        // a closed panel's) takes the ring with it, so that Return presses nothing unseen.
        const Selectable* old = focused_.get();
        const bool covered = old && old->isActiveAndEnabled() && old->interactable();
        focused_.reset();
        if (visible_ && !move && !covered) visible_ = false;
        if (all.empty()) return;
        if (!visible_ && !move) return;
        focused_ = all.front().widget->handle<Selectable>();
        ring_ = all.front().rect;
        visible_ = true;
        return;
    }
    ring_ = current->rect;
    if (!visible_) {
        // The first key shows where the focus is; Return presses only what the player sees.
        if (move) visible_ = true;
        return;
    }
    if (enter) {
        press(*current->widget);
        return;
    }
    const Control* next = nullptr;
    if (tab) {
        next = &all[size_t(current - all.begin() + 1) % all.size()];
    } else if (direction != Vec2{}) {
        // The nearest in that direction, a sideways distance counting twice.
        const Vec2 from = current->rect.center();
        float best = 0;
        for (const Control& c : all) {
            if (c.widget == current->widget) continue;
            Vec2 d = c.rect.center() - from;
            float along = d.x * direction.x + d.y * direction.y;
            if (along < 1) continue;
            float score = along + 2 * std::abs(d.x * direction.y - d.y * direction.x);
            if (!next || score < best) {
                next = &c;
                best = score;
            }
        }
    }
    if (next) {
        focused_ = next->widget->handle<Selectable>();
        ring_ = next->rect;
    }
}

void FocusNavigator::drawRing(DrawList& out) const {
    if (!visible_ || !focused_.get()) return;
    const float gap = ringWidth;
    Rect r{ring_.x - gap, ring_.y - gap, ring_.width + 2 * gap, ring_.height + 2 * gap};
    std::vector<Vec2> outline{r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}, r.min()};
    // A dark border under a bright one: the ring reads on light and dark art alike.
    DrawItem shadow;
    shadow.kind = DrawItem::Lines;
    shadow.points = outline;
    shadow.lineWidth = ringWidth * 2;
    shadow.color = ringShadow;
    out.items.push_back(shadow);
    DrawItem ring = shadow;
    ring.lineWidth = ringWidth;
    ring.color = ringColor;
    out.items.push_back(std::move(ring));
}

} // namespace engine
