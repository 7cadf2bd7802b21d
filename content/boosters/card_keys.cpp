/*
 * Turns a digit key into a click on the matching visible card, and only when that card's button is
 * what a pointer at its own screen point would hit.
 */
#include "content/boosters/card_keys.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"

namespace content {

void CardKeys::update() {
    auto* input = engine().module<engine::Input>();
    if (!input) return;
    int pressed = 0;
    // Stops at the first key found, so with several pressed in one frame the lowest digit wins.
    for (int k = 1; k <= 9 && !pressed; ++k)
        if (input->keyDown(std::to_string(k))) pressed = k;
    if (!pressed) return;
    int n = 0;
    for (const auto& child : transform().children()) {
        if (!child->isAlive() || !child->activeSelf()) continue;
        // Counts only live, active children, so hidden ones do not shift the numbering.
        if (++n != pressed) continue;
        auto* button = child->getComponentInChildren<engine::Button>();
        if (!button) return;
        auto at = engine::screenPointOf(engine(), button->gameObject());
        if (at && engine::listenerUnder(engine(), *at) == button) button->click();
        return;
    }
}

} // namespace content
