// What an ad network offers the ads manager. A service answers every request exactly once,
// when the ad has closed or failed, possibly many frames later.
#pragma once

#include <functional>
#include <string>

#include "framework/ads/ads_results.h"
#include "framework/internal/service.h"

namespace Tesk {

class AdService : public Internal::Service {
public:
    virtual void ShowInterstitial(const std::string& key_ad, std::function<void(bool success)> onSuccess) = 0;
    virtual void ShowRewarded(const std::string& key_ad, std::function<void(RewardedResult)> onShown) = 0;
    virtual void SetBanner(bool show) = 0;
};

} // namespace Tesk
