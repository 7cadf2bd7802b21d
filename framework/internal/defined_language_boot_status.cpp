/*
 * Forwards the language as text to whatever is bound to the signal; TR arrives as "Language: TR".
 */
#include "framework/internal/defined_language_boot_status.h"

namespace Tesk::Internal {

void DefinedLanguage_BootStatus::SetLanguage(Language language) {
    _onLanguageDefined.invoke(std::string("Language: ") + ToString(language));
}

} // namespace Tesk::Internal
