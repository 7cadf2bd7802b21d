// The bridge to the web page: how the page's answers are read and reach the pending requests.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "played_page.h"

namespace {

using namespace Tesk::YandexGames;
using web_testing::PlayedPage;

// The engine is declared before the page because the page is built on it: members are constructed
// in this order and destroyed in reverse.
class WebBridgeTest : public ::testing::Test {
protected:
    engine::Engine engine;
    PlayedPage page{engine};
};

// Case and trailing spaces matter, so "closed" and "Closed " both fall back to Opened. "Rewarded"
// is no interstitial action and falls back the same way there.
TEST_F(WebBridgeTest, ActionStringsAreReadByExactNameAndAnythingElseIsOpened) {
    struct Case {
        const char* text;
        RewardedAction rewarded;
        InterstitialAction interstitial;
    };
    const Case cases[] = {
        {"Opened", RewardedAction::Opened, InterstitialAction::Opened},
        {"Closed", RewardedAction::Closed, InterstitialAction::Closed},
        {"Rewarded", RewardedAction::Rewarded, InterstitialAction::Opened},
        {"Failed", RewardedAction::Failed, InterstitialAction::Failed},
        {"closed", RewardedAction::Opened, InterstitialAction::Opened},
        {"Closed ", RewardedAction::Opened, InterstitialAction::Opened},
        {"1", RewardedAction::Opened, InterstitialAction::Opened},
        {"", RewardedAction::Opened, InterstitialAction::Opened},
    };
    // One request of each kind serves all eight cases, since an answer leaves the callback stored.
    // The vectors are captured by reference and emptied before each case.
    std::vector<RewardedAction> rewarded;
    std::vector<InterstitialAction> interstitial;
    YG_Ads::ShowRewarded([&](RewardedAction a) { rewarded.push_back(a); });
    YG_Ads::ShowInterstitial([&](InterstitialAction a) { interstitial.push_back(a); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        rewarded.clear();
        interstitial.clear();
        page.ads->HTML_OnRewardedAction(c.text);
        page.ads->HTML_OnInterstitialAction(c.text);
        EXPECT_EQ(rewarded, std::vector<RewardedAction>{c.rewarded}) << "the callback is called even so";
        EXPECT_EQ(interstitial, std::vector<InterstitialAction>{c.interstitial});
    }
}

// The number of pieces is the number of commas plus one: ",a,,b," has four commas and gives five.
// Empty text therefore gives a list with one empty id, not an empty list, and code that reads the
// ids has to expect that.
TEST_F(WebBridgeTest, OwnedProductsAreSplitAtEveryCommaKeepingEmptyPieces) {
    struct Case {
        const char* text;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"", {""}},
        {"no_ads", {"no_ads"}},
        {"no_ads,test_consumable", {"no_ads", "test_consumable"}},
        {",a,,b,", {"", "a", "", "b", ""}},
    };
    std::vector<std::string> got;
    YG_Purchases::GetPurchasedProducts([&](const std::vector<std::string>& ids) { got = ids; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        page.purchases->HTML_OnPurchasesReceived(c.text);
        EXPECT_EQ(got, c.ids);
    }
}

// Semicolons part the entries and the first comma parts id from price; text after a second comma
// is dropped, so "a,1,50 kopecks" costs "1". Empty entries are passed over silently. An entry
// without a comma or with an id already read is skipped with a warning, and the first price
// stands.
TEST_F(WebBridgeTest, APriceListEntryThatCannotBeReadCostsOnlyItself) {
    using Prices = std::map<std::string, std::string>;
    struct Case {
        const char* text;
        Prices prices;
        // The expected number of warnings: "x;a,1;a,2" gives 2, one for x without a comma and one
        // for the second a.
        size_t problems;
    };
    const Case cases[] = {
        {"no_ads,99 RUB;test_consumable,5 RUB", {{"no_ads", "99 RUB"}, {"test_consumable", "5 RUB"}}, 0},
        {"a,1;;b,2", {{"a", "1"}, {"b", "2"}}, 0},
        {"a,1;", {{"a", "1"}}, 0},
        {"", {}, 0},
        {"a,1,50 kopecks", {{"a", "1"}}, 0},
        {"a,", {{"a", ""}}, 0},
        {"a;b,2", {{"b", "2"}}, 1},
        {"a,1;a,2;b,3", {{"a", "1"}, {"b", "3"}}, 1},
        {"x;a,1;a,2", {{"a", "1"}}, 2},
    };
    Prices got;
    YG_Purchases::GetPrices([&](const Prices& prices) { got = prices; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::log::Capture log(engine::log::Level::Warning);
        page.purchases->HTML_OnPricesReceived(c.text);
        EXPECT_EQ(got, c.prices);
        EXPECT_EQ(log.count("price list"), c.problems) << "one warning per skipped entry";
    }

    // The warning quotes only a little of what the page sent.
    engine::log::Capture log(engine::log::Level::Warning);
    // The first entry is a mebibyte of text with a line feed and no comma. The warning has to stay
    // short and on one line, and the entry after it must still be read.
    page.purchases->HTML_OnPricesReceived(std::string(1u << 20, 'x') + "\n;a,1");
    EXPECT_EQ(got, (Prices{{"a", "1"}}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_LT(log.lines()[0].size(), 400u);
    EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
}

TEST_F(WebBridgeTest, AStoredCallbackHearsEveryAnswerOfItsKindUntilARequestReplacesIt) {
    // Answers with nothing pending do nothing.
    page.purchases->HTML_OnPurchaseHandled(1);
    page.saves->HTML_OnSavesSent(1);
    page.saves->HTML_OnSavesReceived("x");
    page.review->HTML_OnReviewOpened();
    page.ads->HTML_OnRewardedAction("Closed");

    std::vector<bool> first, second;
    YG_Saves::SendSaves("blob", [&](bool ok) { first.push_back(ok); });
    // The page records a request as its name and argument joined by a colon.
    EXPECT_EQ(page.requests, std::vector<std::string>{"SendSaves:blob"});
    page.saves->HTML_OnSavesSent(1);
    page.saves->HTML_OnSavesSent(0);
    page.saves->HTML_OnSavesSent(-7);
    EXPECT_EQ(first, (std::vector<bool>{true, false, true})) << "non-zero is true";
    YG_Saves::SendSaves("blob", [&](bool ok) { second.push_back(ok); });
    page.saves->HTML_OnSavesSent(1);
    // At this level the replaced callback is dropped without a word: it hears neither the new
    // answer nor that it was replaced.
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(second, std::vector<bool>{true});

    // The reported states.
    EXPECT_FALSE(YG_Sdk::available());
    // These states are kept by the bridge and can be asked for at any time, with no request
    // pending. Any non-zero number means yes, so 2 makes the platform available.
    page.sdk->HTML_OnSdkInitChecked(2);
    page.sdk->HTML_OnLanguageReceived("tr");
    page.purchases->HTML_OnPaymentsAvailableChecked(1);
    page.saves->HTML_OnPlayerInitChecked(0);
    EXPECT_TRUE(YG_Sdk::available());
    EXPECT_EQ(YG_Sdk::GetLanguage(), "tr");
    EXPECT_TRUE(YG_Purchases::available());
    EXPECT_FALSE(YG_Saves::available());
}

TEST_F(WebBridgeTest, WithoutAPageRequestsOnlyWait) {
    // Taking the page away must make requests harmless, not an error: the callback stays
    // unanswered and nothing is recorded.
    Page::Install(nullptr);
    bool answered = false;
    YG_Purchases::Purchase("no_ads", [&](bool) { answered = true; });
    YG_Purchases::Consume("no_ads");
    YG_Analytics::SendEvent(1, "e", "");
    engine.createObject("Ready")->addComponent<YG_GameReady>();
    EXPECT_TRUE(page.requests.empty());
    EXPECT_FALSE(answered);

    Page::Install(&page);
    engine.createObject("Ready")->addComponent<YG_GameReady>();
    engine.createObject("Ready again")->addComponent<YG_GameReady>();
    // Only GameReady is in the list, so the purchase, consume and event made without a page were
    // not kept and sent later. The GameReady made without a page did not use up the single one
    // allowed, while the second one with a page sends nothing.
    EXPECT_EQ(page.requests, std::vector<std::string>{"GameReady"}) << "once per run";
}

} // namespace
