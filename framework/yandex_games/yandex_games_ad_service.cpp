#include "framework/yandex_games/yandex_games_ad_service.h"

#include <memory>
#include <utility>

#include "framework/timers/time_queue.h"
#include "framework/yandex_games/bridge.h"
#include "framework/yandex_games/dialogue_time_stop.h"

namespace Tesk {

using YandexGames::YG_Ads;
using YandexGames::YG_Sdk;

void YandexGames_AdService::Initialize() {
    startRoutine(InitializeWhenReady());
}

engine::Routine YandexGames_AdService::InitializeWhenReady() {
    co_await engine::waitUntil([] { return YG_Sdk::available(); });
    InitCompleted();
}

void YandexGames_AdService::ShowInterstitial(const std::string&,
                                             std::function<void(bool success)> onSuccess) {
    struct Request {
        YandexGames::DialogueTimeStop stop;
        bool shown = false;
        std::function<void(bool)> onSuccess;
    };
    auto request = std::make_shared<Request>(
        Request{YandexGames::DialogueTimeStop(TimeQueue::of(engine())), false, std::move(onSuccess)});
    request->stop.Start();
    YG_Ads::ShowInterstitial([request](YG_Ads::InterstitialAction action) {
        switch (action) {
        case YG_Ads::InterstitialAction::Opened:
            request->shown = true;
            break;
        case YG_Ads::InterstitialAction::Closed:
            request->stop.End();
            // Answered once: a repeated "Closed" reaches the same callback again.
            if (request->onSuccess) std::exchange(request->onSuccess, nullptr)(request->shown);
            break;
        case YG_Ads::InterstitialAction::Failed:
            break; // the outcome comes with the "Closed" that follows
        }
    });
}

void YandexGames_AdService::ShowRewarded(const std::string&, std::function<void(RewardedResult)> onShown) {
    struct Request {
        YandexGames::DialogueTimeStop stop;
        bool rewarded = false;
        bool error = false;
        std::function<void(RewardedResult)> onShown;
    };
    auto request = std::make_shared<Request>(
        Request{YandexGames::DialogueTimeStop(TimeQueue::of(engine())), false, false, std::move(onShown)});
    YG_Ads::ShowRewarded([request](YG_Ads::RewardedAction action) {
        switch (action) {
        case YG_Ads::RewardedAction::Opened:
            request->stop.Start();
            break;
        case YG_Ads::RewardedAction::Rewarded:
            request->rewarded = true;
            break;
        case YG_Ads::RewardedAction::Failed:
            request->error = true;
            break;
        case YG_Ads::RewardedAction::Closed:
            request->stop.End();
            if (!request->onShown) break; // answered already
            std::exchange(request->onShown, nullptr)(request->error      ? RewardedResult::NotAvailable
                                                     : request->rewarded ? RewardedResult::Success
                                                                         : RewardedResult::NotRewarded);
            break;
        }
    });
}

} // namespace Tesk
