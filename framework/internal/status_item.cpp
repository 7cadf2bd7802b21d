/*
 * Shows a component's name and state on one row. Without a text the object is still renamed, while
 * the status has no visible effect.
 */
#include "framework/internal/status_item.h"

#include "engine/core/game_object.h"

namespace Tesk::Internal {

void StatusItem::SetName(const std::string& name) {
    gameObject().setName(name);
    if (auto* text = _text.get()) text->setText(name);
}

void StatusItem::SetStatus(bool initialized) {
    if (auto* text = _text.get()) text->setColor(initialized ? kInitializedColor : kInitializingColor);
}

} // namespace Tesk::Internal
