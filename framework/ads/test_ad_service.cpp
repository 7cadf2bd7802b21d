/*
 * Simulates an ad network with panels whose buttons decide the outcome. A request shows its panel,
 * wraps the caller's callback in a shared holder and binds each button to one possible result. The
 * click then hides the panel and delivers that result.
 */
#include "framework/ads/test_ad_service.h"

#include <memory>

#include "framework/internal/core.h"

namespace Tesk {

namespace {

void setShown(const engine::Handle<engine::GameObject>& panel, bool shown) {
    if (auto* p = panel.get()) p->setActive(shown);
}

// The answer is shared by the panel's buttons: whichever is clicked first answers, once.
template <class T> using Answer = std::shared_ptr<std::function<void(T)>>;

template <class T>
void answerWith(const engine::Handle<engine::Button>& button, const engine::Handle<engine::GameObject>& panel,
                Answer<T> answer, T value) {
    if (auto* b = button.get()) {
        b->onClick.replace([panel, answer, value] {
            // Hidden before answering, so a callback that requests another ad at once can open the
            // panel again without this click closing it.
            setShown(panel, false);
            // The holder is emptied before the callback runs, so a second click, or a click on
            // another button of the panel, finds nothing to call.
            if (*answer) std::exchange(*answer, nullptr)(value);
        });
    }
}

} // namespace

void Test_AdService::ShowInterstitial(const std::string&, std::function<void(bool success)> onSuccess) {
    setShown(_interPanel, true);
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(onSuccess));
    answerWith(_closeInterButton, _interPanel, answer, true);
    answerWith(_errorInterButton, _interPanel, answer, false);
}

void Test_AdService::ShowRewarded(const std::string&, std::function<void(RewardedResult)> onShown) {
    setShown(_rewardPanel, true);
    auto answer = std::make_shared<std::function<void(RewardedResult)>>(std::move(onShown));
    answerWith(_acceptRewardButton, _rewardPanel, answer, RewardedResult::Success);
    answerWith(_notRewardedButton, _rewardPanel, answer, RewardedResult::NotRewarded);
    answerWith(_errorRewardedButton, _rewardPanel, answer, RewardedResult::NotAvailable);
}

void Test_AdService::SetBanner(bool show) {
    Internal::Core::LogEditor(show ? "Show banner." : "Hide banner.");
}

} // namespace Tesk
