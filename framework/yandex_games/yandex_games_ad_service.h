// Ads on the web games platform, through the bridge: an interstitial or rewarded ad stops
// game time and sound (StopAll) while it covers the game. Chosen in the browser build only.
#pragma once

#include "engine/routines/routine.h"
#include "framework/ads/ad_service.h"
#include "framework/environment.h"

namespace Tesk {

class YandexGames_AdService : public AdService {
public:
    // Only in the browser, where the page answers the bridge.
    bool supported() const override { return Environment::platform() == Environment::Platform::WebGL; }
    // Completes once the page has reported its platform interface ready.
    void Initialize() override;
    // The outcome is reported at "Closed": shown when "Opened" came first. The placement
    // key is not passed on.
    void ShowInterstitial(const std::string& key_ad, std::function<void(bool success)> onSuccess) override;
    // At "Closed": NotAvailable after any "Failed", else Success after "Rewarded", else
    // NotRewarded.
    void ShowRewarded(const std::string& key_ad, std::function<void(RewardedResult)> onShown) override;
    void SetBanner(bool) override {}

    std::string typeName() const override { return "YandexGames_AdService"; }

private:
    engine::Routine InitializeWhenReady();
};

} // namespace Tesk
