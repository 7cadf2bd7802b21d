// The ads manager: interstitials (rationed by a real-time cooldown and switched off by the
// "no_ads" purchase through the saved "ads"), rewarded ads (never rationed) and the banner,
// all through the first supported AdService.
//
//   Tesk::Ads::Interstitial::Show(Tesk::Key_Ad::none, false, [](auto result) { ... });
//   Tesk::Ads::Rewarded::Show(Tesk::Key_Ad::none, true, [](auto result) { ... });
//
// The developer switch skipAds (stored preference "skipAds") answers every request with
// Success at once and tells nobody else. Requests made before the manager has initialised
// are answered NotAvailable and logged as warnings.
#pragma once

#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/routines/routine.h"
#include "framework/ads/ad_service.h"
#include "framework/internal/manager.h"
#include "framework/run/run.h"

namespace Tesk {

class Ads : public Internal::Manager {
public:
    static constexpr const char* kSkipAdsKey = "skipAds";

    struct Interstitial {
        using Result = InterstitialResult;
        static inline RunLocal<engine::Signal<const std::string&, Result>> onShown;
        static void Show(const std::string& key_ad, bool ignoreCooldown,
                         std::function<void(Result)> onShown = {});
        // True once the cooldown has run below zero.
        static bool now();
    };
    struct Rewarded {
        using Result = RewardedResult;
        static inline RunLocal<engine::Signal<const std::string&, Result>> onShown;
        // `resetCooldown` restarts the interstitial cooldown when the reward was earned.
        static void Show(const std::string& key_ad, bool resetCooldown,
                         std::function<void(Result)> onShown = {});
    };
    struct Banner {
        // Never shows a banner once ads are switched off.
        static void Set(bool show);
    };

    static bool skipAds();
    // Stores the switch, sets the saved "ads" to its opposite and commits the saves.
    static void skipAds(bool value);

    float _interstitialCooldown = 63.f;

    static Ads* instance();
    static AdService* service();
    float currentInterstitialCooldown() const { return _currentInterstitialCooldown; }

    std::string typeName() const override { return "Ads"; }
    void dump(engine::DumpWriter& w) const override;
    static void ResetForTests();

protected:
    std::string managerName() const override { return "Tesk Ads"; }
    void OnInitialized() override;
    void update() override;

private:
    engine::Routine HideBannerWhenAdsOff();
    void RestartCooldown() { _currentInterstitialCooldown = _interstitialCooldown; }

    float _currentInterstitialCooldown = 0.f;
    engine::Connection adsChanged_;
    static inline RunLocal<engine::Handle<Ads>> instance_;
};

} // namespace Tesk
