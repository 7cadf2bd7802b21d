/*
 * Writes Core::version into the text component of its own object on enabling, and does nothing
 * when the object has none.
 */
#include "framework/internal/version_label.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "framework/internal/core.h"

namespace Tesk::Internal {

void VersionLabel::onEnabled() {
    if (auto* text = gameObject().getComponent<engine::Text>()) text->setText(Core::version);
}

} // namespace Tesk::Internal
