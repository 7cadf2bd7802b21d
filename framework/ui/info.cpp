#include "framework/ui/info.h"

#include "engine/core/game_object.h"

namespace Tesk {

engine::Text* Info::text() {
    if (!_text) _text = gameObject().getComponent<engine::Text>();
    return _text;
}

void Info::onEnabled() {
    Subscribe();
    UpdateValue();
}

void Info::onDisabled() {
    Unsubscribe();
}

// Removing an absent listener does nothing, so a second Unsubscribe is harmless.
void Info::onDestroyed() {
    Unsubscribe();
}

} // namespace Tesk
