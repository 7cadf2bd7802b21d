// Ads on the web games platform, through the bridge: an interstitial or rewarded ad stops
// game time and sound (StopAll) while it covers the game. The page answers only the latest
// request of a kind, so a new request ends the open one of its kind (interstitial: not shown;
// rewarded: NotAvailable) and lifts its stop. Chosen in the browser build only.
#pragma once

#include <memory>

#include "engine/routines/routine.h"
#include "framework/ads/ad_service.h"
#include "framework/environment.h"
#include "framework/yandex_games/dialogue_time_stop.h"

namespace Tesk {

class YandexGames_AdService : public AdService {
public:
    // Only in the browser, where the page answers the bridge.
    bool supported() const override { return Environment::platform() == Environment::Platform::WebGL; }
    // Completes once the page has reported its platform interface ready.
    void Initialize() override;
    // The outcome is reported at "Closed", or at "Failed" when the page sends that first:
    // shown when "Opened" came first. The placement key is not passed on.
    void ShowInterstitial(const std::string& key_ad, std::function<void(bool success)> onSuccess) override;
    // NotAvailable at "Failed"; at "Closed", Success after "Rewarded", else NotRewarded.
    void ShowRewarded(const std::string& key_ad, std::function<void(RewardedResult)> onShown) override;
    void SetBanner(bool) override {}

    std::string typeName() const override { return "YandexGames_AdService"; }

private:
    struct InterstitialRequest {
        YandexGames::DialogueTimeStop stop;
        bool shown = false;
        bool ended = false;
        std::function<void(bool)> onSuccess;
    };
    struct RewardedRequest {
        YandexGames::DialogueTimeStop stop;
        bool rewarded = false;
        bool ended = false;
        std::function<void(RewardedResult)> onShown;
    };

    engine::Routine InitializeWhenReady();
    // Ends a request once: lifts its stop and answers it.
    static void Finish(const std::shared_ptr<InterstitialRequest>& request, bool success);
    static void Finish(const std::shared_ptr<RewardedRequest>& request, RewardedResult result);

    std::shared_ptr<InterstitialRequest> openInterstitial_;
    std::shared_ptr<RewardedRequest> openRewarded_;
};

} // namespace Tesk
