// An ad network stand-in with on-screen panels: an interstitial panel (close, error) and a
// rewarded panel (accept, not rewarded, error). Each request replaces the buttons' listeners,
// so a click answers only the latest request.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "framework/ads/ad_service.h"

namespace Tesk {

class Test_AdService : public AdService {
public:
    bool _useInBuild = false;
    engine::Handle<engine::GameObject> _rewardPanel;
    engine::Handle<engine::Button> _acceptRewardButton;
    engine::Handle<engine::Button> _notRewardedButton;
    engine::Handle<engine::Button> _errorRewardedButton;
    engine::Handle<engine::GameObject> _interPanel;
    engine::Handle<engine::Button> _closeInterButton;
    engine::Handle<engine::Button> _errorInterButton;

    bool supported() const override { return _useInBuild; }
    void Initialize() override { InitCompleted(); }
    void ShowInterstitial(const std::string& key_ad, std::function<void(bool success)> onSuccess) override;
    void ShowRewarded(const std::string& key_ad, std::function<void(RewardedResult)> onShown) override;
    void SetBanner(bool show) override;

    std::string typeName() const override { return "Test_AdService"; }
};

} // namespace Tesk
