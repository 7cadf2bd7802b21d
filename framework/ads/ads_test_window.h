// The developer window for ads: an interstitial (respecting the cooldown), an interstitial
// that ignores it, and a rewarded ad that adds 3 to the saved "test" when the reward is
// earned.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"

namespace Tesk {

class AdsTestWindow : public engine::Component {
public:
    static constexpr int kReward = 3;

    engine::Handle<engine::Button> _interstitialButton;
    engine::Handle<engine::Button> _rewardedButton;
    // Optional: shows an interstitial now, whatever the cooldown.
    engine::Handle<engine::Button> _ignoreCooldownButton;

    std::string typeName() const override { return "AdsTestWindow"; }

protected:
    void onStarted() override;
};

} // namespace Tesk
