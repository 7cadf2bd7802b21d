/*
 * Puts interstitial, rewarded and banner requests through a series of checks before they reach the
 * chosen service. An interstitial must pass the skip switch, the instance check, the purchase and
 * the cooldown, in that order; a rewarded ad faces just the first two. Outcomes from the service,
 * like refusals for purchase or cooldown, go to the caller's callback first and then to the static
 * onShown signal. The cooldown is shared state: update() counts it down and a successful ad can
 * refill it.
 */
#include "framework/ads/ads.h"

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "framework/internal/core.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"

namespace Tesk {

namespace {

constexpr const char* kManagerName = "Tesk Ads";

// Null when the map has no such key, so callers must check before using the item.
Saves::ItemBool* adsItem() {
    auto it = Saves::Bool.find(Key_Save::ads_enabled());
    return it == Saves::Bool.end() ? nullptr : it->second.get();
}

// Ads stay on while the store has not loaded: only a purchase turns them off.
bool adsEnabled() {
    auto* item = adsItem();
    return !item || item->Value();
}

void warnUninitialised(const std::string& what) {
    engine::log::warning(Internal::Core::Prefix(kManagerName) + what + " before initialisation: not shown.");
}

} // namespace

Ads* Ads::instance() {
    return instance_.get();
}

AdService* Ads::service() {
    Ads* m = instance();
    return m ? dynamic_cast<AdService*>(m->supportedService) : nullptr;
}

// The signals are static and outlive any manager, so listeners from one test would still hear the
// next unless cleared here.
void Ads::ResetForTests() {
    instance_.reset();
    Interstitial::onShown.clear();
    Rewarded::onShown.clear();
}

// The static operations find a manager only from here on. The cooldown starts full, so with the
// default 63 the first ordinary interstitial has to wait about 63 real seconds.
void Ads::OnInitialized() {
    instance_ = handle<Ads>();
    RestartCooldown();
    Log(Internal::Core::Message::Initialized(managerName()));
    startRoutine(HideBannerWhenAdsOff());
}

engine::Routine Ads::HideBannerWhenAdsOff() {
    // The item is looked up once, so the lookup waits for the saves; done earlier it could miss
    // the item and never connect.
    co_await engine::waitUntil([] { return Saves::Initialized(); });
    if (auto* item = adsItem()) {
        adsChanged_ = item->onChanged.connect([] {
            // This only hides. Switching ads back on does not bring the banner back; someone has
            // to call Set(true) again.
            if (!adsEnabled()) Banner::Set(false);
        });
    }
}

void Ads::update() {
    // Real time: pausing or slowing the game does not hold the cooldown back.
    _currentInterstitialCooldown -= engine().time().unscaledDeltaTime;
}

bool Ads::Interstitial::now() {
    Ads* m = instance();
    return m && m->_currentInterstitialCooldown < 0.f;
}

void Ads::Interstitial::Show(const std::string& key_ad, bool ignoreCooldown,
                             std::function<void(Result)> onShownCallback) {
    // Tested before the instance, so the switch also answers requests made before initialisation.
    if (skipAds()) {
        if (onShownCallback) onShownCallback(Result::Success);
        return;
    }
    Ads* m = instance();
    if (!m) {
        warnUninitialised("Interstitial requested");
        if (onShownCallback) onShownCallback(Result::NotAvailable);
        return;
    }
    m->Log("Request interstitial ad. Ad key: " + key_ad);
    // Captures by reference, which holds because it runs only before Show returns and before the
    // callback is moved into the service's lambda.
    auto refuse = [&](Result result, const std::string& line) {
        m->Log(line + key_ad);
        if (onShownCallback) onShownCallback(result);
        onShown.invoke(key_ad, result);
    };
    // Comes before the cooldown test, so ignoreCooldown does not get past the purchase.
    if (!adsEnabled()) return refuse(Result::NoAds, "No Ads purchased. Interstitial rejected. Ad key: ");
    if (!now() && !ignoreCooldown) return refuse(Result::Cooldown, "Cooldown is not finished. Ad key: ");
    // The answer may arrive after Show has returned, so the key is copied and the callback moved
    // into the lambda.
    service()->ShowInterstitial(key_ad, [key_ad, callback = std::move(onShownCallback)](bool success) {
        const Result result = success ? Result::Success : Result::NotAvailable;
        if (callback) callback(result);
        onShown.invoke(key_ad, result);
        // Looked up again rather than captured, since the manager may be gone by the time the
        // answer comes.
        Ads* self = instance();
        if (!self) return;
        if (success) {
            self->Log("On interstitial shown. Ad key: " + key_ad);
            // Also reached for requests that ignored the cooldown, so a forced ad delays the next
            // ordinary one too.
            self->RestartCooldown();
        } else {
            // The cooldown stays as it was, so the next request may try again at once.
            self->Log("On interstitial failed. Ad key: " + key_ad);
        }
    });
}

void Ads::Rewarded::Show(const std::string& key_ad, bool resetCooldown,
                         std::function<void(Result)> onShownCallback) {
    if (skipAds()) {
        if (onShownCallback) onShownCallback(Result::Success);
        return;
    }
    Ads* m = instance();
    if (!m) {
        warnUninitialised("Rewarded ad requested");
        if (onShownCallback) onShownCallback(Result::NotAvailable);
        return;
    }
    m->Log("Request rewarded ad. Ad key: " + key_ad);
    service()->ShowRewarded(key_ad,
                            [key_ad, resetCooldown, callback = std::move(onShownCallback)](Result result) {
                                if (callback) callback(result);
                                onShown.invoke(key_ad, result);
                                Ads* self = instance();
                                if (!self) return;
                                if (result == Result::Success) {
                                    self->Log("On rewarded. Ad key: " + key_ad);
                                    if (resetCooldown) self->RestartCooldown();
                                } else {
                                    self->Log("On not rewarded. Ad key: " + key_ad);
                                }
                            });
}

void Ads::Banner::Set(bool show) {
    // With ads off, Set(true) passes false on, so it hides the banner instead of doing nothing.
    if (auto* s = service()) s->SetBanner(show && adsEnabled());
}

bool Ads::skipAds() {
    return engine::Preferences::hasShared() && engine::Preferences::shared().getInt(kSkipAdsKey) == 1;
}

void Ads::skipAds(bool value) {
    if (engine::Preferences::hasShared()) engine::Preferences::shared().setInt(kSkipAdsKey, value ? 1 : 0);
    if (auto* item = adsItem()) item->Value(!value);
    Saves::Commit();
}

void Ads::dump(engine::DumpWriter& w) const {
    w.set("interstitialCooldown", _currentInterstitialCooldown);
    w.set("interstitialNow", _currentInterstitialCooldown < 0.f);
    w.set("skipAds", skipAds());
}

} // namespace Tesk
