// Decides once, at start-up, which language the game is shown in: the first supported service
// of its list answers, and `_onLanguageDefined` carries the answer to its receivers (the
// boot scene binds Localization::SetLanguage there; nothing else applies the language).
#pragma once

#include <string>

#include "engine/core/signal.h"
#include "framework/internal/language.h"
#include "framework/internal/manager.h"
#include "framework/internal/service.h"
#include "framework/run/run.h"

namespace Tesk {

class LangDefinerService : public Internal::Service {
public:
    // Valid once the service has initialised.
    virtual Language GetLanguage() const = 0;
};

// Answers the configured language; always supported, so it ends a list as the fallback.
class ConstantLanguage_LangDefinerService : public LangDefinerService {
public:
    explicit ConstantLanguage_LangDefinerService(Language selected = Language::EN)
        : _selectedLanguage(selected) {}
    Language _selectedLanguage;

    bool supported() const override { return true; }
    void Initialize() override { InitCompleted(); }
    Language GetLanguage() const override { return _selectedLanguage; }
    std::string typeName() const override { return "ConstantLanguage_LangDefinerService"; }
};

class LangDefiner : public Internal::Manager {
public:
    static constexpr const char* kManagerName = "Tesk System Language";

    ~LangDefiner() override;

    engine::Signal<Language> _onLanguageDefined;

    static inline RunLocal<LangDefiner*> instance{nullptr};
    static inline RunLocal<LangDefinerService*> service{nullptr};

    std::string typeName() const override { return "LangDefiner"; }

protected:
    std::string managerName() const override { return kManagerName; }
    void OnInitialized() override;
};

} // namespace Tesk
