/*
 * Looks the sprite up again on every language change and passes it to the receivers.
 */
#include "framework/localization/localized_sprite.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/localization/localization.h"

namespace Tesk {

void LocalizedSprite::Subscribe() {
    languageChanged_ = Localization::onChangeLanguage.connect([this] { UpdateValue(); });
}

void LocalizedSprite::Unsubscribe() {
    languageChanged_.disconnect();
}

// The try also covers the receivers, so a TeskError thrown by one of them is logged here too. A
// failed lookup raises nothing, leaving the receivers with their earlier sprite.
void LocalizedSprite::UpdateValue() {
    try {
        _onUpdate.invoke(Localization::GetSprite(_key));
    } catch (const Internal::TeskError& e) {
        engine::log::error(std::string(e.what()) + " (on " + gameObject().name() + ")");
    }
}

} // namespace Tesk
