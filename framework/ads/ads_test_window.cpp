/*
 * Connects the window's buttons to the static ad operations when the component starts; a button
 * whose handle is empty is left out.
 */
#include "framework/ads/ads_test_window.h"

#include "framework/ads/ads.h"
#include "framework/ads/key_ad.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"

namespace Tesk {

void AdsTestWindow::onStarted() {
    if (auto* b = _interstitialButton.get())
        b->onClick.add([] { Ads::Interstitial::Show(Key_Ad::none, false); });
    if (auto* b = _ignoreCooldownButton.get())
        b->onClick.add([] { Ads::Interstitial::Show(Key_Ad::none, true); });
    if (auto* b = _rewardedButton.get()) {
        b->onClick.add([] {
            Ads::Rewarded::Show(Key_Ad::none, false, [](Ads::Rewarded::Result result) {
                if (result != Ads::Rewarded::Result::Success) return;
                // The item is looked up at the time of the reward, not when the button is bound,
                // and a missing key adds nothing. A count of 4 becomes 7.
                auto it = Saves::Int.find(Key_Save::test_count());
                if (it != Saves::Int.end()) it->second->Value(it->second->Value() + kReward);
            });
        });
    }
}

} // namespace Tesk
