// The script functions of the web page that hosts the game, as the bridge calls them. Each
// request is answered later, if at all, through the bridge's HTML_On… methods. No page is
// installed on other platforms, so the bridge's requests only store their callbacks there;
// tests install one that plays the page.
#pragma once

#include <string>

namespace Tesk::YandexGames {

class Page {
public:
    virtual ~Page() = default;

    virtual void ShowInterstitial() = 0;
    virtual void ShowRewarded() = 0;
    virtual void Purchase(const std::string& productId) = 0;
    virtual void GetPurchasedProducts() = 0;
    virtual void GetPrices() = 0;
    virtual void Consume(const std::string& productId) = 0;
    virtual void RequestSaves() = 0;
    virtual void SendSaves(const std::string& savesData) = 0;
    virtual void RequestReview() = 0;
    virtual void SendAnalyticsEvent(int counterId, const std::string& eventName,
                                    const std::string& eventData) = 0;
    virtual void GameReady() = 0;

    // The installed page, or null (every platform but the web). Not owned. The page hosts the
    // game and outlives each of its runs (a page that restarts its game keeps its page), so it
    // is the process's, not the run's; what the bridge stored of a run is the run's.
    static Page* current() { return current_; }
    static void Install(Page* page) { current_ = page; }

private:
    static inline Page* current_ = nullptr;
};

} // namespace Tesk::YandexGames
