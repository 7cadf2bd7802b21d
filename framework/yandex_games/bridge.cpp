/*
 * Passes the game's platform requests on to the current page object and brings the page's answers
 * back to whoever asked. A request stores its callback first and then calls the page, if there is
 * one; the matching HTML_ method turns the answer's text or number into a typed value and runs the
 * stored callback through answer(). Requests and answers meet only in the static fields, so an
 * answer carries no mark of the request it belongs to. Consuming a product, sending an analytics
 * event and reporting the game ready store no callback and expect no answer.
 */
#include "framework/yandex_games/bridge.h"

#include "engine/core/log.h"
#include "framework/yandex_games/page.h"

namespace Tesk::YandexGames {

namespace {

// Calls a stored callback, when there is one. A copy is called: the callback may make a new
// request of its own kind, which replaces the stored one.
template <class F, class... Args> void answer(const F& stored, const Args&... args) {
    // Calling an empty std::function would throw, so an answer nobody waits for ends here.
    if (!stored) return;
    F callback = stored;
    callback(args...);
}
// Chosen over the general template for the bridge's static fields: it unwraps the current run's
// callback, so that the copy made above is of the function and not of its RunLocal holder.
template <class F, class... Args> void answer(const RunLocal<F>& stored, const Args&... args) {
    answer(stored.current(), args...);
}

} // namespace

void YG_Sdk::ResetForTests() {
    _sdkInitialized = false;
    _receivedLanguage.clear();
}

void YG_Ads::ShowInterstitial(std::function<void(InterstitialAction)> onAction) {
    // Stored before the page is called, so a page that answers within the call already finds this
    // callback and not the one before it. The other requests keep the same order.
    _onInterstitialAction = std::move(onAction);
    if (Page* page = Page::current()) page->ShowInterstitial();
}

void YG_Ads::ShowRewarded(std::function<void(RewardedAction)> onAction) {
    _onRewardedAction = std::move(onAction);
    if (Page* page = Page::current()) page->ShowRewarded();
}

void YG_Ads::HTML_OnInterstitialAction(const std::string& actionTypeString) {
    answer(_onInterstitialAction, ReadInterstitialAction(actionTypeString));
}

void YG_Ads::HTML_OnRewardedAction(const std::string& actionTypeString) {
    answer(_onRewardedAction, ReadRewardedAction(actionTypeString));
}

void YG_Ads::ResetForTests() {
    _onRewardedAction = nullptr;
    _onInterstitialAction = nullptr;
}

// The answer brings only success or failure, not the product, so the callback itself has to know
// which product it was for.
void YG_Purchases::Purchase(const std::string& productId, std::function<void(bool)> onPurchasedSuccess) {
    _onPurchasedSuccess = std::move(onPurchasedSuccess);
    if (Page* page = Page::current()) page->Purchase(productId);
}

void YG_Purchases::GetPurchasedProducts(
    std::function<void(const std::vector<std::string>&)> onPurchasedProductIdsReceived) {
    _onPurchasesReceived = std::move(onPurchasedProductIdsReceived);
    if (Page* page = Page::current()) page->GetPurchasedProducts();
}

void YG_Purchases::GetPrices(
    std::function<void(const std::map<std::string, std::string>&)> onPricesReceived) {
    _onPricesReceived = std::move(onPricesReceived);
    if (Page* page = Page::current()) page->GetPrices();
}

// Without a page the call has no effect, and nothing is kept to repeat it later.
void YG_Purchases::Consume(const std::string& productId) {
    if (Page* page = Page::current()) page->Consume(productId);
}

void YG_Purchases::HTML_OnPurchaseHandled(int success) {
    answer(_onPurchasedSuccess, success != 0);
}

void YG_Purchases::HTML_OnPurchasesReceived(const std::string& purchasedProductIdsString) {
    answer(_onPurchasesReceived, ReadPurchasedProducts(purchasedProductIdsString));
}

void YG_Purchases::HTML_OnPricesReceived(const std::string& pricesData) {
    std::vector<std::string> problems;
    const auto prices = ReadPriceList(pricesData, problems);
    // The warnings come before the callback and do not hold it back: it still gets the prices that
    // were read.
    for (const std::string& problem : problems)
        engine::log::warning("YG_Purchases: price list: " + problem + "; the entry is skipped.");
    answer(_onPricesReceived, prices);
}

void YG_Purchases::ResetForTests() {
    _paymentsAvailable = false;
    // Cleared along with the flag above, because false there with true here means the page has
    // said no, while false in both means it has not reported yet.
    _paymentsChecked = false;
    _onPurchasedSuccess = nullptr;
    _onPurchasesReceived = nullptr;
    _onPricesReceived = nullptr;
}

void YG_Saves::RequestSaves(std::function<void(const std::string&)> onSavesDataReceived) {
    _onSavesDataReceived = std::move(onSavesDataReceived);
    if (Page* page = Page::current()) page->RequestSaves();
}

void YG_Saves::SendSaves(const std::string& savesData, std::function<void(bool)> onSavesSent) {
    _onSavesSent = std::move(onSavesSent);
    if (Page* page = Page::current()) page->SendSaves(savesData);
}

void YG_Saves::HTML_OnSavesSent(int success) {
    answer(_onSavesSent, success != 0);
}

void YG_Saves::HTML_OnSavesReceived(const std::string& savesData) {
    // The text is handed on unparsed, so an empty one reaches the callback too.
    answer(_onSavesDataReceived, savesData);
}

void YG_Saves::ResetForTests() {
    _playerInitialized = false;
    _onSavesSent = nullptr;
    _onSavesDataReceived = nullptr;
}

// Opening and closing are answered separately; either callback may be empty, and its answer is
// then skipped.
void YG_Review::Request(std::function<void()> onOpened, std::function<void()> onClosed) {
    _onOpened = std::move(onOpened);
    _onClosed = std::move(onClosed);
    if (Page* page = Page::current()) page->RequestReview();
}

void YG_Review::HTML_OnReviewOpened() {
    answer(_onOpened);
}

void YG_Review::HTML_OnReviewClosed() {
    answer(_onClosed);
}

void YG_Review::ResetForTests() {
    _onOpened = nullptr;
    _onClosed = nullptr;
}

void YG_Analytics::SendEvent(int yandexMetricaCounterId, const std::string& eventName,
                             const std::string& eventData) {
    if (Page* page = Page::current()) page->SendAnalyticsEvent(yandexMetricaCounterId, eventName, eventData);
}

void YG_GameReady::onEnabled() {
    Page* page = Page::current();
    // Without a page _sent stays false, so a later enabling can still report.
    if (!page || _sent) return;
    // Set before the call, so an enabling that happens during it does not report again.
    _sent = true;
    page->GameReady();
}

// YG_Analytics is absent because it has no static fields to reset.
void ResetBridgeForTests() {
    YG_Sdk::ResetForTests();
    YG_Ads::ResetForTests();
    YG_Purchases::ResetForTests();
    YG_Saves::ResetForTests();
    YG_Review::ResetForTests();
    YG_GameReady::ResetForTests();
}

} // namespace Tesk::YandexGames
