// The visible texts of the service panels (test ad and store panels, the developer panel,
// the ad indicators, the no-ads offer and the options panel's no-ads button), by key. One
// table, so they can be routed through the game's translations in one place.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "content/ui/ui_builder.h"
#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace content::services {

// The text for `key` in the current language (assets/config/localization_main.csv); the
// English one of the table here before the translations load or without a row; the key
// itself when neither has it.
std::string text(std::string_view key);
// `key` for a label or a button (ui::label, ui::button): shown in the current language and
// following it, with the English text of the table here until the translations load.
ui::TextKey textKey(std::string_view key);

// Calls `apply` when it is enabled and at every change of language while it is, for a text
// that a service keeps rather than a label (a leaderboard's name for the player).
class LanguageFollower : public engine::Component {
public:
    std::function<void()> apply;
    std::string typeName() const override { return "LanguageFollower"; }

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    engine::Connection changed_;
};

} // namespace content::services
