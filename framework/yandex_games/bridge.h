// The bridge to the web platform's script interface on the page that hosts the game: one
// component per platform area. The platform services call the static operations; the page
// calls back into the HTML_On… methods of the components by object and method name, with one
// text or number argument (numbers stand for yes/no: non-zero is yes) or none.
//
// The bridge keeps, in static fields, the last state the page reported and the callback of
// the one pending request of each kind: a new request replaces it, and it is not cleared
// when used, so a second answer of the same kind reaches it again. An answer with no stored
// callback does nothing. Without a page (Page::current(), every platform but the web) the
// requests only store their callbacks and stay pending.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "framework/run/run.h"
#include "framework/yandex_games/page_formats.h"

namespace Tesk::YandexGames {

class YG_Sdk : public engine::Component {
public:
    // The page reported its platform interface ready.
    static bool available() { return _sdkInitialized; }
    // The language code the page reported ("ru", "en"...); empty until then.
    static std::string GetLanguage() { return _receivedLanguage; }

    void HTML_OnSdkInitChecked(int initialized) { _sdkInitialized = initialized != 0; }
    void HTML_OnLanguageReceived(const std::string& language) { _receivedLanguage = language; }

    std::string typeName() const override { return "YG_Sdk"; }
    static void ResetForTests();

private:
    static inline RunLocal<bool> _sdkInitialized{false};
    static inline RunLocal<std::string> _receivedLanguage;
};

class YG_Ads : public engine::Component {
public:
    using RewardedAction = YandexGames::RewardedAction;
    using InterstitialAction = YandexGames::InterstitialAction;

    static void ShowInterstitial(std::function<void(InterstitialAction)> onAction);
    static void ShowRewarded(std::function<void(RewardedAction)> onAction);

    void HTML_OnInterstitialAction(const std::string& actionTypeString);
    void HTML_OnRewardedAction(const std::string& actionTypeString);

    std::string typeName() const override { return "YG_Ads"; }
    static void ResetForTests();

private:
    static inline RunLocal<std::function<void(RewardedAction)>> _onRewardedAction;
    static inline RunLocal<std::function<void(InterstitialAction)>> _onInterstitialAction;
};

class YG_Purchases : public engine::Component {
public:
    // The page reported payments usable.
    static bool available() { return _paymentsAvailable; }
    // The page has reported whether payments are usable (either way).
    static bool availabilityChecked() { return _paymentsChecked; }
    static void Purchase(const std::string& productId, std::function<void(bool)> onPurchasedSuccess);
    static void
    GetPurchasedProducts(std::function<void(const std::vector<std::string>&)> onPurchasedProductIdsReceived);
    static void GetPrices(std::function<void(const std::map<std::string, std::string>&)> onPricesReceived);
    // Gives up an owned product at the platform; nothing is answered.
    static void Consume(const std::string& productId);

    void HTML_OnPaymentsAvailableChecked(int available) {
        _paymentsChecked = true;
        _paymentsAvailable = available != 0;
    }
    void HTML_OnPurchaseHandled(int success);
    void HTML_OnPurchasesReceived(const std::string& purchasedProductIdsString);
    // Entries of the price list that cannot be read are skipped, each with a warning.
    void HTML_OnPricesReceived(const std::string& pricesData);

    std::string typeName() const override { return "YG_Purchases"; }
    static void ResetForTests();

private:
    static inline RunLocal<bool> _paymentsAvailable{false};
    static inline RunLocal<bool> _paymentsChecked{false};
    static inline RunLocal<std::function<void(bool)>> _onPurchasedSuccess;
    static inline RunLocal<std::function<void(const std::vector<std::string>&)>> _onPurchasesReceived;
    static inline RunLocal<std::function<void(const std::map<std::string, std::string>&)>> _onPricesReceived;
};

class YG_Saves : public engine::Component {
public:
    // The page reported the player, and with it the cloud saves, ready.
    static bool available() { return _playerInitialized; }
    static void RequestSaves(std::function<void(const std::string&)> onSavesDataReceived);
    // The data goes to the page and is not kept here.
    static void SendSaves(const std::string& savesData, std::function<void(bool)> onSavesSent);

    void HTML_OnPlayerInitChecked(int initialized) { _playerInitialized = initialized != 0; }
    void HTML_OnSavesSent(int success);
    void HTML_OnSavesReceived(const std::string& savesData);

    std::string typeName() const override { return "YG_Saves"; }
    static void ResetForTests();

private:
    static inline RunLocal<bool> _playerInitialized{false};
    static inline RunLocal<std::function<void(bool)>> _onSavesSent;
    static inline RunLocal<std::function<void(const std::string&)>> _onSavesDataReceived;
};

class YG_Review : public engine::Component {
public:
    static void Request(std::function<void()> onOpened, std::function<void()> onClosed);

    void HTML_OnReviewOpened();
    void HTML_OnReviewClosed();

    std::string typeName() const override { return "YG_Review"; }
    static void ResetForTests();

private:
    static inline RunLocal<std::function<void()>> _onOpened;
    static inline RunLocal<std::function<void()>> _onClosed;
};

class YG_Analytics : public engine::Component {
public:
    // Hands the event to the page's analytics counter; nothing is answered.
    static void SendEvent(int yandexMetricaCounterId, const std::string& eventName,
                          const std::string& eventData);
    std::string typeName() const override { return "YG_Analytics"; }
};

// Tells the page the game is ready when it is first enabled in a run (the main menu carries
// it, and is built again after every battle: the page hears it once).
class YG_GameReady : public engine::Component {
public:
    std::string typeName() const override { return "YG_GameReady"; }
    static void ResetForTests() { _sent = false; }

protected:
    void onEnabled() override;

private:
    static inline RunLocal<bool> _sent{false};
};

// Every static field of the bridge back to a fresh run.
void ResetBridgeForTests();

} // namespace Tesk::YandexGames
