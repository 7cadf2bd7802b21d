// The visible texts of the service panels (test ad and store panels, the developer panel,
// the ad indicators, the no-ads offer and the options panel's no-ads button), by key. One
// table, so they can be routed through the game's translations in one place.
#pragma once

#include <string>
#include <string_view>

namespace content::services {

// The text for `key` in the current language (assets/config/localization_main.csv); the
// English one of the table here before the translations load or without a row; the key
// itself when neither has it.
std::string text(std::string_view key);

} // namespace content::services
