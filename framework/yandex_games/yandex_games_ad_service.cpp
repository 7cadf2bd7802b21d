/*
 * Carries one ad request of each kind from the game to the bridge and turns the actions that come
 * back into a single answer. The state of a request is shared between the service and the callback
 * handed to the bridge, so a late action still finds its own request, even after a newer one has
 * replaced it. Both kinds end through Finish, which makes later actions on that request harmless.
 */
#include "framework/yandex_games/yandex_games_ad_service.h"

#include <utility>

#include "framework/timers/time_queue.h"
#include "framework/yandex_games/bridge.h"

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

void YandexGames_AdService::Finish(const std::shared_ptr<InterstitialRequest>& request, bool success) {
    if (!request || request->ended) return;
    // Marked before the callback runs: a callback that asks for the next ad comes back here with
    // this same request, which must already count as ended.
    request->ended = true;
    request->stop.End();
    if (request->onSuccess) std::exchange(request->onSuccess, nullptr)(success);
}

void YandexGames_AdService::Finish(const std::shared_ptr<RewardedRequest>& request, RewardedResult result) {
    if (!request || request->ended) return;
    request->ended = true;
    request->stop.End();
    if (request->onShown) std::exchange(request->onShown, nullptr)(result);
}

void YandexGames_AdService::ShowInterstitial(const std::string&,
                                             std::function<void(bool success)> onSuccess) {
    // The page answers only the latest request: an open one is over, unshown.
    Finish(std::exchange(openInterstitial_, nullptr), false);
    auto request = std::make_shared<InterstitialRequest>(InterstitialRequest{
        YandexGames::DialogueTimeStop(TimeQueue::of(engine())), false, false, std::move(onSuccess)});
    openInterstitial_ = request;
    // Held from the request on, not from "Opened" as for a rewarded ad, and taken before the
    // bridge is called, so that an ending always finds it held.
    request->stop.Start();
    YG_Ads::ShowInterstitial([request](YG_Ads::InterstitialAction action) {
        // The request ends at "Closed" or "Failed": what the page repeats after it is not a new
        // outcome.
        switch (action) {
        case YG_Ads::InterstitialAction::Opened:
            if (!request->ended) request->shown = true;
            break;
        case YG_Ads::InterstitialAction::Closed:
        case YG_Ads::InterstitialAction::Failed:
            Finish(request, request->shown);
            break;
        }
    });
}

void YandexGames_AdService::ShowRewarded(const std::string&, std::function<void(RewardedResult)> onShown) {
    Finish(std::exchange(openRewarded_, nullptr), RewardedResult::NotAvailable); // as for interstitials
    auto request = std::make_shared<RewardedRequest>(RewardedRequest{
        YandexGames::DialogueTimeStop(TimeQueue::of(engine())), false, false, std::move(onShown)});
    openRewarded_ = request;
    YG_Ads::ShowRewarded([request](YG_Ads::RewardedAction action) {
        if (request->ended) return;
        switch (action) {
        case YG_Ads::RewardedAction::Opened:
            // An ad that fails before opening never stopped time, and its Finish then lifts
            // nothing.
            request->stop.Start();
            break;
        case YG_Ads::RewardedAction::Rewarded:
            // Only noted here; the answer waits for "Closed", so the game is not resumed under an
            // ad still showing.
            request->rewarded = true;
            break;
        case YG_Ads::RewardedAction::Failed:
            Finish(request, RewardedResult::NotAvailable);
            break;
        case YG_Ads::RewardedAction::Closed:
            Finish(request, request->rewarded ? RewardedResult::Success : RewardedResult::NotRewarded);
            break;
        }
    });
}

} // namespace Tesk
