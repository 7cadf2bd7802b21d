/*
 * Keeps a label in step with its key, the language and, if asked, the tokens. SetKey stores what
 * to show and refreshes at once, while the signals connected in Subscribe refresh later through
 * the same UpdateValue. ShowLine drives this for a whole line of text.
 */
#include "framework/localization/localized_string.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "framework/localization/localization.h"

namespace Tesk {

void LocalizedString::SetKey(std::string key, std::vector<TextArg> args) {
    // Stored before the other overload runs, since its refresh already reads them.
    _args = std::move(args);
    SetKey(std::move(key), false);
}

void LocalizedString::SetKey(std::string key, bool useToken) {
    _key = std::move(key);
    if (useToken != _useToken && languageChanged_.connected()) {
        // Follow token changes exactly while tokens are shown.
        Unsubscribe();
        _useToken = useToken;
        Subscribe();
    }
    // Without a connection the flag is just stored; the next Subscribe reads it.
    _useToken = useToken;
    UpdateValue();
}

void LocalizedString::Subscribe() {
    languageChanged_ = Localization::onChangeLanguage.connect([this] { UpdateValue(); });
    if (_useToken) tokenUpdated_ = Localization::onUpdateToken.connect([this] { UpdateValue(); });
}

void LocalizedString::Unsubscribe() {
    languageChanged_.disconnect();
    tokenUpdated_.disconnect();
}

void LocalizedString::UpdateValue() {
    if (_key.empty() || !Localization::ready()) return;
    engine::Text* label = text();
    if (!label) return;
    try {
        label->setText(_args.empty() ? Localization::GetString(_key, _useToken)
                                     : Localization::Compose(_key, _args));
    } catch (const Internal::TeskError& e) {
        engine::log::error(std::string(e.what()) + " (on " + gameObject().name() + ")");
    }
}

void ShowLine(engine::Text* text, const TextLine* line) {
    if (!text) return;
    text->gameObject().setActive(line != nullptr);
    if (!line) return;
    auto* localized = text->gameObject().getComponent<LocalizedString>();
    if (!localized) localized = text->gameObject().addComponent<LocalizedString>();
    // The bare key stays visible if SetKey cannot find a text or Localization is not ready; an
    // empty key clears the label.
    text->setText(line->key);
    localized->SetKey(line->key, line->args);
}

} // namespace Tesk
