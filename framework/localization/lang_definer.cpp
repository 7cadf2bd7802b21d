/*
 * Publishes the manager and its chosen service through static pointers, then asks the service for
 * the language and sends it to the receivers.
 */
#include "framework/localization/lang_definer.h"

#include "framework/internal/core.h"

namespace Tesk {

LangDefiner::~LangDefiner() {
    // A manager that has been replaced by a newer one must not clear the newer one's pointers.
    if (instance == this) {
        instance = nullptr;
        service = nullptr;
    }
}

void LangDefiner::OnInitialized() {
    instance = this;
    service = dynamic_cast<LangDefinerService*>(supportedService);
    // Also reached when no service was chosen, as the cast of null is null; no language is sent
    // then.
    if (!service)
        throw Internal::TeskError(Internal::Core::Prefix(managerName()) +
                                  "the chosen service answers no language");
    const Language language = service->GetLanguage();
    _onLanguageDefined.invoke(language);
    Log(std::string("Language defined: ") + ToString(language));
    Log(Internal::Core::Message::Initialized(managerName()));
}

} // namespace Tesk
