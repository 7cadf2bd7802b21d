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
        if (!pressable(*widget)) continue;
        // A control that cannot be pressed now is none, except the focused one, which keeps
        // the focus until it can again (a switch while its knob slides).
        const bool ready = widget->interactable();
        if (!ready && widget != focused_.get()) continue;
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
        out.push_back({widget, rect, ready});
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
               escape = input->keyDown("escape"), back = tab && input->keyHeld("shift");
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
                    if (c.widget == l && c.ready)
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
        // Shift+Tab starts from the end, anything else from the start.
        auto first = std::find_if(all.begin(), all.end(), [](const Control& c) { return c.ready; });
        if (back) {
            auto last = std::find_if(all.rbegin(), all.rend(), [](const Control& c) { return c.ready; });
            first = last == all.rend() ? all.end() : std::prev(last.base());
        }
        if (first == all.end()) return;
        if (!visible_ && !move) return;
        focused_ = first->widget->handle<Selectable>();
        ring_ = first->rect;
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
        // The next (with Shift, the previous) one that can be pressed, wrapping round.
        const size_t n = all.size(), at = size_t(current - all.begin());
        for (size_t step = 1; step < n && !next; ++step) {
            const Control& c = all[(back ? at + n - step : at + step) % n];
            if (c.ready) next = &c;
        }
    } else if (direction != Vec2{}) {
        // The nearest in that direction, a sideways distance counting twice.
        const Vec2 from = current->rect.center();
        float best = 0;
        for (const Control& c : all) {
            if (c.widget == current->widget || !c.ready) continue;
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
