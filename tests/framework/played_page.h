// Plays the web page for the bridge: records every request the game makes of the page and
// answers through the bridge components' HTML_On… methods, as the page's script would.
// `Chosen<S>` is a web service made supported, so its manager chooses it here.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "framework/yandex_games/bridge.h"
#include "framework/yandex_games/page.h"

namespace web_testing {

template <class S> class Chosen : public S {
public:
    bool supported() const override { return true; }
};

struct AnalyticsEvent {
    int counterId;
    std::string name;
    std::string data;
};

class PlayedPage : public Tesk::YandexGames::Page {
public:
    // One entry per request: its name, then ":" and its text argument when it has one.
    std::vector<std::string> requests;
    std::vector<AnalyticsEvent> events;

    // The bridge's components on one object, as the web build carries them.
    explicit PlayedPage(engine::Engine& engine) {
        engine::GameObject* o = engine.createObject("YandexGames");
        sdk = o->addComponent<Tesk::YandexGames::YG_Sdk>();
        ads = o->addComponent<Tesk::YandexGames::YG_Ads>();
        purchases = o->addComponent<Tesk::YandexGames::YG_Purchases>();
        saves = o->addComponent<Tesk::YandexGames::YG_Saves>();
        review = o->addComponent<Tesk::YandexGames::YG_Review>();
        Tesk::YandexGames::ResetBridgeForTests();
        Install(this);
    }
    ~PlayedPage() override {
        Install(nullptr);
        Tesk::YandexGames::ResetBridgeForTests();
    }

    size_t count(const std::string& request) const {
        return size_t(std::count(requests.begin(), requests.end(), request));
    }

    void ShowInterstitial() override { requests.push_back("ShowInterstitial"); }
    void ShowRewarded() override { requests.push_back("ShowRewarded"); }
    void Purchase(const std::string& id) override { requests.push_back("Purchase:" + id); }
    void GetPurchasedProducts() override { requests.push_back("GetPurchasedProducts"); }
    void GetPrices() override { requests.push_back("GetPrices"); }
    void Consume(const std::string& id) override { requests.push_back("Consume:" + id); }
    void RequestSaves() override { requests.push_back("RequestSaves"); }
    void SendSaves(const std::string& data) override { requests.push_back("SendSaves:" + data); }
    void RequestReview() override { requests.push_back("RequestReview"); }
    void SendAnalyticsEvent(int counterId, const std::string& name, const std::string& data) override {
        requests.push_back("SendAnalyticsEvent:" + name);
        events.push_back({counterId, name, data});
    }
    void GameReady() override { requests.push_back("GameReady"); }

    Tesk::YandexGames::YG_Sdk* sdk = nullptr;
    Tesk::YandexGames::YG_Ads* ads = nullptr;
    Tesk::YandexGames::YG_Purchases* purchases = nullptr;
    Tesk::YandexGames::YG_Saves* saves = nullptr;
    Tesk::YandexGames::YG_Review* review = nullptr;
};

} // namespace web_testing
