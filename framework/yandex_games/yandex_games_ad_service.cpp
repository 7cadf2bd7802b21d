/*
 * Shows ads through the bridge and folds the page's action reports into one outcome per request.
 * Each call puts its flags, its time stop and the caller's callback into a shared Request that the
 * bridge's callback captures, so this state outlives the call. Reports before Closed at most
 * update that state; Closed ends the request, lifts the stop and then tells the caller.
 */
#include "framework/yandex_games/yandex_games_ad_service.h"

#include <memory>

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
        bool closed = false;
        std::function<void(bool)> onSuccess;
    };
    auto request = std::make_shared<Request>(
        Request{YandexGames::DialogueTimeStop(TimeQueue::of(engine())), false, false, std::move(onSuccess)});
    // Time stops when the ad is asked for, not at Opened, so the game does not run on while the
    // page prepares it. The stop is held until Closed, whether or not the ad opened.
    request->stop.Start();
    YG_Ads::ShowInterstitial([request](YG_Ads::InterstitialAction action) {
        // The request ends at "Closed": what the page repeats after it is not a new outcome.
        if (request->closed) return;
        switch (action) {
        case YG_Ads::InterstitialAction::Opened:
            request->shown = true;
            break;
        case YG_Ads::InterstitialAction::Closed:
            // Set before the callback runs, so a Closed that arrives from inside it is ignored.
            // The stop is lifted first too, so the callback does not run under this request's
            // stop.
            request->closed = true;
            request->stop.End();
            if (request->onSuccess) request->onSuccess(request->shown);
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
        bool closed = false;
        std::function<void(RewardedResult)> onShown;
    };
    auto request = std::make_shared<Request>(Request{YandexGames::DialogueTimeStop(TimeQueue::of(engine())),
                                                     false, false, false, std::move(onShown)});
    YG_Ads::ShowRewarded([request](YG_Ads::RewardedAction action) {
        if (request->closed) return; // as for interstitials
        switch (action) {
        case YG_Ads::RewardedAction::Opened:
            // Unlike an interstitial, a rewarded ad stops time only here. After Failed and Closed
            // without Opened, End finds nothing held and leaves the queue alone.
            request->stop.Start();
            break;
        case YG_Ads::RewardedAction::Rewarded:
            // Only noted: the caller hears of the reward at Closed, and a Failed reported before
            // then still overrides it.
            request->rewarded = true;
            break;
        case YG_Ads::RewardedAction::Failed:
            request->error = true;
            break;
        case YG_Ads::RewardedAction::Closed:
            request->closed = true;
            request->stop.End();
            if (request->onShown)
                request->onShown(request->error      ? RewardedResult::NotAvailable
                                 : request->rewarded ? RewardedResult::Success
                                                     : RewardedResult::NotRewarded);
            break;
        }
    });
}

} // namespace Tesk
