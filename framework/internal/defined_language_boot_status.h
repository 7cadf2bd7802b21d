// Turns the language the start-up has defined into a status line ("Language: EN"). It is
// reached through a notification binding in the boot scene, not called directly.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "framework/internal/language.h"

namespace Tesk::Internal {

class DefinedLanguage_BootStatus : public engine::Component {
public:
    engine::Signal<std::string> _onLanguageDefined;

    void SetLanguage(Language language);

    std::string typeName() const override { return "DefinedLanguage_BootStatus"; }
};

} // namespace Tesk::Internal
