/*
 * Looks up panel texts by key in a built-in English table and hands the result to the localization
 * as the fallback, either at once as a string or inside a ui::TextKey. Both routes share one
 * lookup, so a key has the same English text in each. A small component covers text that was
 * copied out and would otherwise go stale, by running a callback again when the language changes.
 */
#include "content/services/service_texts.h"

#include <array>
#include <utility>

#include "framework/localization/localization.h"

namespace content::services {

namespace {

// The size is written out, so change it with the rows: a row too many does not compile, while a
// row too few leaves a pair of empty strings at the end.
constexpr std::array<std::pair<std::string_view, std::string_view>, 38> kTexts{{
    // Test ad network and store panels.
    {"test_ad_interstitial", "Interstitial ad"},
    {"test_ad_close", "Close"},
    {"test_ad_error", "Error"},
    {"test_ad_rewarded", "Rewarded ad"},
    {"test_ad_accept", "Reward"},
    {"test_ad_not_rewarded", "Skip"},
    {"test_store_title", "Test store"},
    {"test_store_accept", "Buy"},
    {"test_store_reject", "Cancel"},
    // Developer panel.
    {"dev_title", "Developer"},
    {"dev_close", "Close"},
    {"dev_all_levels", "All levels"},
    {"dev_ads", "Ads"},
    {"dev_counter", "Counter = {0}"},
    {"dev_interstitial", "Interstitial"},
    {"dev_interstitial_now", "Interstitial now"},
    {"dev_rewarded", "Rewarded +3"},
    {"dev_delete_saves", "Delete saves ({0})"},
    {"dev_set_release", "Set release ({0})"},
    {"dev_skip_ads", "Ads off ({0})"},
    {"dev_test_event", "Test event"},
    {"dev_test_counter", "Test counter"},
    {"dev_counter_plus", "Counter +1"},
    {"dev_review", "Review"},
    {"dev_leaderboard", "Leaderboard"},
    {"dev_score_plus", "Score +10"},
    {"dev_last_ad", "Last ad: {0}"},
    {"dev_review_done", "Review: opened, closed"},
    // Ad indicators and the no-ads offer.
    {"ads_warning", "ADS"},
    {"ads_icon", "AD"},
    {"offer_title", "No more ads"},
    {"offer_body", "Remove interstitial ads for good."},
    {"offer_close", "Later"},
    {"no_ads_button", "No ads"},
    // The leaderboard window.
    {"lb_title", "Leaderboard"},
    {"lb_you", "You"},
    {"lb_close", "Close"},
    {"lb_player", "Player {0}"},
}};

std::string_view english(std::string_view key) {
    for (const auto& [k, v] : kTexts)
        if (k == key) return v;
    // The returned view then points into the caller's own characters, so it must be copied before
    // they go; both callers build a std::string from it at once.
    return key;
}

} // namespace

std::string text(std::string_view key) {
    // These English texts are what shows before the translations load or without a row.
    return Tesk::Localization::GetStringOr(std::string(key), std::string(english(key)));
}

ui::TextKey textKey(std::string_view key) {
    return {std::string(key), false, std::string(english(key))};
}

void LanguageFollower::onEnabled() {
    changed_ = Tesk::Localization::onChangeLanguage.connect([this] {
        if (apply) apply();
    });
    // Runs once on every enable, which also catches up with a language change that came while the
    // component was disabled.
    if (apply) apply();
}

void LanguageFollower::onDisabled() {
    // The connected lambda holds `this`, so the connection must not outlast the enabled time.
    changed_.disconnect();
}

} // namespace content::services
