// The web games platform's services, each chosen by its manager and driven through the whole
// road: the manager's call, the bridge's request to the page, the page's answer.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/localization/lang_definer.h"
#include "framework/purchases/product.h"
#include "framework/saves/date_time_text.h"
#include "framework/timers/time_queue.h"
#include "framework/yandex_games/yandex_games_ad_service.h"
#include "framework/yandex_games/yandex_games_lang_definer_service.h"
#include "framework/yandex_games/yandex_games_purchase_service.h"
#include "framework/yandex_games/yandex_games_review_service.h"
#include "framework/yandex_games/yandex_games_save_service.h"
#include "framework/yandex_games/yandex_metrica_analytics_service.h"
#include "played_page.h"
#include "services_fixture.h"

namespace {

using Tesk::Key_Product;
using Tesk::Key_Save;
using Tesk::Saves;
using web_testing::Chosen;
using web_testing::PlayedPage;
using Reward = Tesk::RewardedResult;
using Inter = Tesk::InterstitialResult;

// Adds the played page to the services fixture. A test calls a manager, looks at page->requests
// for what reached the page, then calls the HTML_ methods to play the page's answer. No answer
// comes by itself, so each waiting state can be checked before it ends.
class WebServicesTest : public services_testing::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        page = std::make_unique<PlayedPage>(*engine);
    }
    void TearDown() override {
        // The page was built on the engine, which the base TearDown destroys, so it has to go
        // first.
        page.reset();
        ServicesFixture::TearDown();
    }
    // A save store on the cloud service, in place of the one on the preferences.
    void startCloudSaves(const std::string& cloudBlob) {
        // The base SetUp has already initialised the saves on the preferences. That static state
        // must be cleared before a second Saves manager can take its place.
        Saves::ResetForTests();
        // The services report themselves as unsupported on this platform, so Chosen is what lets a
        // manager take one here.
        auto [m, s] = addManager<Saves, Chosen<Tesk::YandexGames_SaveService>>();
        m->Initialize();
        // Twelve frames of 1/60 s make 0.2 s, enough for the check to come round and still find no
        // player.
        frames(12);
        EXPECT_TRUE(page->requests.empty()) << "waits for the player";
        page->saves->HTML_OnPlayerInitChecked(1);
        frames(7); // checked every 0.1 s of real time
        EXPECT_EQ(page->requests, std::vector<std::string>{"RequestSaves"});
        // Emptied so that a test sees only the requests it causes itself.
        page->requests.clear();
        page->saves->HTML_OnSavesReceived(cloudBlob);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(Saves::Initialized());
    }
    // What the last upload sent.
    std::string uploaded() const {
        // Searched from the back, because several uploads may have been sent and the latest one
        // counts.
        auto last = std::find_if(page->requests.rbegin(), page->requests.rend(),
                                 [](const std::string& r) { return r.rfind("SendSaves:", 0) == 0; });
        // An ASSERT cannot be used in a function that returns a value, so the next line guards
        // against reading past the end when no upload is found.
        EXPECT_NE(last, page->requests.rend()) << "nothing was uploaded";
        return last == page->requests.rend() ? std::string() : last->substr(std::string("SendSaves:").size());
    }
    // Asks the queue for a StopAll entry and not the engine for its time scale, so a callback can
    // see whether the stop is registered at the moment it runs.
    bool stopped() const {
        const auto& changes = Tesk::TimeQueue::of(*engine).timeChanges();
        return std::find(changes.begin(), changes.end(), Tesk::TimeQueue::TimeType::StopAll) != changes.end();
    }

    std::unique_ptr<PlayedPage> page;
};

// The components are asked directly, without a manager, an Initialize call or an answer from the
// page: support depends on the platform alone.
TEST_F(WebServicesTest, NoneIsSupportedOnThisPlatform) {
    engine::GameObject* o = engine->createObject("Services");
    const Tesk::Internal::Service* services[] = {
        o->addComponent<Tesk::YandexGames_AdService>(),
        o->addComponent<Tesk::YandexGames_PurchaseService>(),
        o->addComponent<Tesk::YandexGames_SaveService>(),
        o->addComponent<Tesk::YandexGames_ReviewService>(),
        o->addComponent<Tesk::YandexGames_LangDefinerService>(),
        o->addComponent<YandexMetrica_AnalyticsService>(),
    };
    for (const auto* s : services)
        EXPECT_FALSE(s->supported()) << s->typeName();
}

// Brings the ads manager up to the point where ads can be shown. Initialisation is held back until
// the page reports its platform interface, so a test that starts here needs no further frames
// before calling Show.
class WebAdsTest : public WebServicesTest {
protected:
    void SetUp() override {
        WebServicesTest::SetUp();
        auto [m, s] = addManager<Tesk::Ads, Chosen<Tesk::YandexGames_AdService>>();
        m->Initialize();
        frames(3);
        EXPECT_FALSE(m->initialized()) << "waits for the page's platform interface";
        page->sdk->HTML_OnSdkInitChecked(1);
        frames(1);
        ASSERT_TRUE(m->initialized());
    }
    // Plays the answers in order with no frame between them, so what the tests check afterwards
    // must have happened inside the answer calls themselves.
    void answerAds(const std::vector<const char*>& actions, bool rewarded) {
        for (const char* action : actions)
            if (rewarded)
                page->ads->HTML_OnRewardedAction(action);
            else
                page->ads->HTML_OnInterstitialAction(action);
    }
};

// The outcome is settled by the last answer. "Closed" gives Success only if "Rewarded" came before
// it, while "Failed" gives NotAvailable even after "Rewarded", so a reward announced before a
// failure is not granted.
TEST_F(WebAdsTest, ARewardedAdReportsAtCloseOrFailureAndStopsTimeOnlyWhileOpen) {
    struct Case {
        std::vector<const char*> actions; // the last one ends the request
        Reward result;
    };
    const Case cases[] = {
        {{"Rewarded", "Closed"}, Reward::Success},
        {{"Opened", "Rewarded", "Closed"}, Reward::Success},
        {{"Closed"}, Reward::NotRewarded},
        {{"Opened", "Closed"}, Reward::NotRewarded},
        // "Failed" ends the request at once, whether or not a "Closed" follows.
        {{"Opened", "Failed"}, Reward::NotAvailable},
        {{"Opened", "Rewarded", "Failed"}, Reward::NotAvailable},
        {{"Failed"}, Reward::NotAvailable},
    };
    // Another dialogue's stop, which no ad may lift.
    auto& queue = Tesk::TimeQueue::of(*engine);
    // This stop makes 1 the resting size of the queue in all cases below; an open ad brings it to
    // 2. A service that cleared the queue instead of removing its own entry would show up as 0.
    queue.AddChange(Tesk::TimeQueue::TimeType::StopAll);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(c.actions.begin(), c.actions.end())));
        std::vector<Reward> got;
        Tesk::Ads::Rewarded::Show("none", false, [&](Reward r) { got.push_back(r); });
        EXPECT_EQ(page->count("ShowRewarded"), 1u);
        const bool opened = std::string(c.actions[0]) == "Opened";
        // Sends all answers but the last. Writing the bound as i + 1 lets a list with a single
        // answer skip the loop.
        for (size_t i = 0; i + 1 < c.actions.size(); ++i)
            page->ads->HTML_OnRewardedAction(c.actions[i]);
        EXPECT_TRUE(got.empty()) << "nothing is reported before the end";
        // Without "Opened" no stop is added: for {"Rewarded", "Closed"} the size stays 1 until the
        // end, and closing must not remove the stop that belongs to the test.
        EXPECT_EQ(queue.timeChanges().size(), opened ? 2u : 1u) << "time stops once it opened";
        page->ads->HTML_OnRewardedAction(c.actions.back());
        EXPECT_EQ(got, std::vector<Reward>{c.result});
        EXPECT_EQ(queue.timeChanges().size(), 1u) << "time resumes at the end";
        // Repeated or late answers after the end are no second outcome and stop nothing.
        answerAds({"Closed", "Opened", "Rewarded", "Closed", "Failed"}, true);
        EXPECT_EQ(got, std::vector<Reward>{c.result});
        EXPECT_EQ(queue.timeChanges().size(), 1u);
        page->requests.clear();
    }
    queue.RemoveChange(Tesk::TimeQueue::TimeType::StopAll);
    // The scale returns to 1 only if no ad left a stop behind, since the test has just removed its
    // own.
    EXPECT_EQ(engine->timeScale(), 1.f);
}

// What counts is whether the ad opened, not how it ended: {"Opened", "Failed"} is a Success and a
// bare "Closed" is NotAvailable. Unlike a rewarded ad, an interstitial stops time at the request,
// so an answer that never opened it must lift the stop too.
TEST_F(WebAdsTest, AnInterstitialIsShownOnlyWhenItOpenedAndTimeResumesAtItsEnd) {
    struct Case {
        std::vector<const char*> actions; // the last one ends the request
        Inter result;
    };
    const Case cases[] = {
        {{"Closed"}, Inter::NotAvailable},
        {{"Opened", "Closed"}, Inter::Success},
        {{"Failed"}, Inter::NotAvailable},
        {{"Opened", "Failed"}, Inter::Success},
    };
    auto& queue = Tesk::TimeQueue::of(*engine);
    queue.AddChange(Tesk::TimeQueue::TimeType::StopAll);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(c.actions.begin(), c.actions.end())));
        std::vector<Inter> got;
        Tesk::Ads::Interstitial::Show("none", true, [&](Inter r) { got.push_back(r); });
        EXPECT_EQ(page->count("ShowInterstitial"), 1u);
        EXPECT_EQ(queue.timeChanges().size(), 2u) << "time stops at the request";
        answerAds(c.actions, false);
        EXPECT_EQ(got, std::vector<Inter>{c.result});
        EXPECT_EQ(queue.timeChanges().size(), 1u);
        // By now the outcome is delivered and the stop lifted, so an "Opened" in this run must
        // neither report nor stop time again.
        answerAds({"Closed", "Failed", "Opened", "Closed"}, false);
        EXPECT_EQ(got, std::vector<Inter>{c.result});
        EXPECT_EQ(queue.timeChanges().size(), 1u);
        page->requests.clear();
    }
    queue.RemoveChange(Tesk::TimeQueue::TimeType::StopAll);
    EXPECT_EQ(engine->timeScale(), 1.f);
}

// The page answers only the latest request of a kind: an open one it replaces is answered as
// not shown and lifts its stop, and the new one goes on as usual.
TEST_F(WebAdsTest, ASecondRequestAnswersTheOpenOneAndReleasesItsStop) {
    // The ads manager comes from SetUp; the review manager is added so that all three kinds of
    // request can go through the same loop.
    auto [m, s] = addManager<Tesk::Review, Chosen<Tesk::YandexGames_ReviewService>>();
    m->Initialize();
    ASSERT_TRUE(m->initialized());
    auto& queue = Tesk::TimeQueue::of(*engine);
    // One kind of request: request starts it and writes its outcome into the given list, open and
    // close play the page. superseded is what the first caller must hear when replaced, answered
    // is what the second hears at its close.
    struct Kind {
        const char* name;
        std::function<void(std::vector<std::string>&)> request;
        std::function<void()> open, close;
        std::string superseded, answered;
    };
    const Kind kinds[] = {
        {"interstitial",
         [](auto& got) {
             // The callback holds a reference to the caller's list, so the list has to live until
             // the request has ended. The loop below ends both requests before its lists go out of
             // scope.
             Tesk::Ads::Interstitial::Show("none", true, [&got](Inter r) {
                 got.push_back(r == Inter::Success ? "shown" : "not shown");
             });
         },
         [&] { page->ads->HTML_OnInterstitialAction("Opened"); },
         [&] { page->ads->HTML_OnInterstitialAction("Closed"); }, "not shown", "shown"},
        {"rewarded",
         [](auto& got) {
             Tesk::Ads::Rewarded::Show("none", false, [&got](Reward r) {
                 // This close comes without "Rewarded", so the result is NotRewarded and is noted
                 // as "answered". That keeps it apart from the NotAvailable a replaced request
                 // gets.
                 got.push_back(r == Reward::NotAvailable ? "not available" : "answered");
             });
         },
         [&] { page->ads->HTML_OnRewardedAction("Opened"); },
         [&] { page->ads->HTML_OnRewardedAction("Closed"); }, "not available", "answered"},
        {"review", [](auto& got) { Tesk::Review::Request({}, [&got] { got.push_back("closed"); }); },
         [&] { page->review->HTML_OnReviewOpened(); }, [&] { page->review->HTML_OnReviewClosed(); }, "closed",
         "closed"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> first, second;
        k.request(first);
        k.open();
        EXPECT_EQ(queue.timeChanges().size(), 1u);
        k.request(second);
        EXPECT_EQ(first, std::vector<std::string>{k.superseded}) << "the first caller is answered";
        k.open();
        // The count is read after the second request has opened, because the kinds differ before
        // that: an interstitial stops time at its request, a rewarded ad and a review only on
        // opening. A size of 2 here would mean that the replaced request kept its stop.
        EXPECT_EQ(queue.timeChanges().size(), 1u) << "only the open request stops time";
        k.close();
        EXPECT_EQ(second, std::vector<std::string>{k.answered});
        // The close belongs to the second request alone; the first caller must not hear a second
        // outcome.
        EXPECT_EQ(first.size(), 1u);
        EXPECT_TRUE(queue.timeChanges().empty()) << "no stop is left behind";
        EXPECT_EQ(engine->timeScale(), 1.f);
    }
}

// On the cloud saves, as in the web build: a save is stored when the page answers its upload.
class WebPurchasesTest : public WebServicesTest {
protected:
    // The manager, chosen service and catalogue; initialised up to the page's answers.
    void start(bool paymentsAvailable = true) {
        // The cloud saves come first, so that what a purchase commits goes to the page as an
        // upload the test can answer or fail. The empty blob gives default values: ads on and a
        // test count of 0.
        startCloudSaves("");
        auto [m, s] = addManager<Tesk::Purchases, Chosen<Tesk::YandexGames_PurchaseService>>();
        manager = m;
        // The manager and the service share one catalogue. The flag marks a consumable: no_ads is
        // kept for good, while test_consumable can be bought again.
        auto catalog = std::make_shared<Tesk::ProductCatalog>(
            std::vector<Tesk::Product>{{Key_Product::no_ads, false}, {Key_Product::test_consumable, true}});
        m->_productCatalog = catalog;
        s->_productCatalog = catalog;
        m->Initialize();
        frames(3);
        EXPECT_TRUE(page->requests.empty()) << "waits until the page says whether payments are available";
        page->purchases->HTML_OnPaymentsAvailableChecked(paymentsAvailable ? 1 : 0);
        frames(1);
        if (paymentsAvailable) {
            // Both lists are asked for in the same step, and initialisation then waits for both
            // answers. Without payments this check is left out, as there is nothing to wait for.
            EXPECT_EQ(page->requests, (std::vector<std::string>{"GetPurchasedProducts", "GetPrices"}));
        }
        page->requests.clear();
        // The event is static while the listener writes into this fixture, so the listener may not
        // outlive it; TearDown puts the managers' static state back.
        Tesk::Purchases::onPurchased.add(
            [this](const std::string& key, bool ok) { heard.emplace_back(key, ok); });
    }
    // Started, with the page's owned products and prices answered and every upload stored.
    void started(const char* owned, const char* prices) {
        // An initialisation with payments available waits for the owned products and the prices,
        // so both are answered even when they are empty.
        start();
        page->purchases->HTML_OnPurchasesReceived(owned);
        page->purchases->HTML_OnPricesReceived(prices);
        frames(1);
        ASSERT_TRUE(manager->initialized());
        // Initialisation commits the saves, which leaves an upload open. It is answered here so
        // that the first answer in a test goes to an upload of that test.
        storeUploads();
        page->requests.clear();
    }
    // The page answers the open uploads (an answer no upload waits for is ignored).
    void storeUploads(bool stored = true, int count = 8) {
        // Answers carry no id and go to the oldest open upload. A test that cares which one is
        // answered passes an exact count; the default is meant to cover all that are open.
        for (int i = 0; i < count; ++i)
            page->saves->HTML_OnSavesSent(stored ? 1 : 0);
    }
    // The requests to the store, without the uploads.
    std::vector<std::string> storeRequests() const {
        // Uploads are left out because commits would otherwise mix into the exact lists of
        // purchase and consume requests that the tests compare.
        std::vector<std::string> toStore;
        for (const std::string& r : page->requests)
            if (r.rfind("SendSaves:", 0) != 0) toStore.push_back(r);
        return toStore;
    }
    // Points at a component inside the engine, so it is good only until TearDown; start sets it
    // again.
    Tesk::Purchases* manager = nullptr;
    // What onPurchased reported, in order. It is a plain member that TearDown leaves alone, so a
    // test that restarts itself would still find the earlier pairs.
    std::vector<std::pair<std::string, bool>> heard;
};

// One test_consumable adds 3 to the test count, so owning two gives 6 and two consume requests. An
// owned no_ads only turns ads off and stays owned. An id that the catalogue lacks is skipped with
// a warning, and the ids after it are still applied.
TEST_F(WebPurchasesTest, OwnedProductsAreAppliedOnceAndOnlyConsumablesConsumedOnceSaved) {
    struct Case {
        const char* owned;
        bool adsAfter;
        int testAfter;
        std::vector<std::string> requests;
    };
    const Case cases[] = {
        {"", true, 0, {}},
        {"no_ads", false, 0, {}},
        {"test_consumable", true, 3, {"Consume:test_consumable"}},
        {"no_ads,test_consumable,test_consumable",
         false,
         6,
         {"Consume:test_consumable", "Consume:test_consumable"}},
        {"sword_of_ages,no_ads", false, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned);
        // Each case needs a fresh install, so the running fixture is taken down first and set up
        // again. The framework's own TearDown after the test then pairs with the last SetUp.
        TearDown();
        SetUp();
        start();
        engine::log::Capture log(engine::log::Level::Warning);
        page->purchases->HTML_OnPurchasesReceived(c.owned);
        frames(2);
        EXPECT_FALSE(manager->initialized()) << "waits for the prices too";
        page->purchases->HTML_OnPricesReceived("no_ads,99 RUB;test_consumable,5 RUB");
        frames(1);
        ASSERT_TRUE(manager->initialized());
        EXPECT_EQ(ads(), c.adsAfter);
        EXPECT_EQ(test(), c.testAfter);
        // Read from the upload and not from memory: what the owned products gave must already be
        // in the text sent to the page, before any consume can follow.
        EXPECT_NE(uploaded().find(c.adsAfter ? "ads: True" : "ads: False"), std::string::npos)
            << "committed at initialisation";
        EXPECT_TRUE(storeRequests().empty()) << "nothing is consumed before the save holding it is stored";
        // The page's confirmation is what releases the consume. Consuming earlier could lose the
        // product if the save then failed, as the platform would no longer list it.
        storeUploads();
        EXPECT_EQ(storeRequests(), c.requests);
        // The expected count is 1 only when the text begins with the unknown id; in the other
        // cases find returns npos and the count must be 0.
        EXPECT_EQ(log.count("sword_of_ages"), std::string(c.owned).find("sword") == 0 ? 1u : 0u);
        EXPECT_EQ(Tesk::Purchases::GetPriceString(Key_Product::no_ads), "99 RUB");

        // The page repeats its answer: nothing is granted or consumed again.
        for (int i = 0; i < 4; ++i)
            page->purchases->HTML_OnPurchasesReceived(c.owned);
        // A second consume would wait for another stored save, so one is made and answered.
        // Without it the checks below could pass only because nothing had released the request.
        Saves::Commit();
        storeUploads();
        EXPECT_EQ(test(), c.testAfter);
        EXPECT_EQ(storeRequests(), c.requests);
    }
}

TEST_F(WebPurchasesTest, APurchaseIsAnsweredOnceAndOnlyAConsumableIsConsumedOnceSaved) {
    started("", "no_ads,99 RUB");
    EXPECT_EQ(Tesk::Purchases::GetPriceString(Key_Product::test_consumable), "") << "the page sent no price";

    Tesk::Purchases::Purchase(Key_Product::no_ads);
    // A refusal by the page gives nothing but ends the purchase, so the next Purchase is accepted
    // and no_ads can be tried again later.
    page->purchases->HTML_OnPurchaseHandled(0);
    EXPECT_TRUE(ads());
    Tesk::Purchases::Purchase(Key_Product::test_consumable);
    page->purchases->HTML_OnPurchaseHandled(1);
    // The bridge passes this repeat on to the same callback; the service must see that the
    // purchase has ended, or the count would be 6.
    page->purchases->HTML_OnPurchaseHandled(1);
    EXPECT_EQ(test(), 3) << "a repeated answer gives nothing more";
    EXPECT_EQ(page->count("Consume:test_consumable"), 0u) << "not before the save is stored";
    storeUploads();
    EXPECT_EQ(page->count("Consume:test_consumable"), 1u);
    Tesk::Purchases::Purchase(Key_Product::no_ads);
    page->purchases->HTML_OnPurchaseHandled(1);
    // Even with its save stored, no_ads must cause no consume request. A consumed product would be
    // missing from the owned list at the next start.
    storeUploads();
    EXPECT_FALSE(ads());
    EXPECT_EQ(storeRequests(), (std::vector<std::string>{"Purchase:no_ads", "Purchase:test_consumable",
                                                         "Consume:test_consumable", "Purchase:no_ads"}))
        << "no_ads stays owned at the platform";
    // Three purchases give three reports, although the page answered four times.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{
                         {"no_ads", false}, {"test_consumable", true}, {"no_ads", true}}));
}

// A save begun before the purchase holds none of what it gave; one that fails keeps it owned.
TEST_F(WebPurchasesTest, AConsumableWaitsForASaveThatHoldsIt) {
    started("", "test_consumable,5 RUB");
    // This upload was made with the test count at 0. If its confirmation released the consume, the
    // product would be gone from the platform while the only stored save lacked it.
    Saves::Commit(); // open while the purchase runs
    Tesk::Purchases::Purchase(Key_Product::test_consumable);
    page->purchases->HTML_OnPurchaseHandled(1);
    ASSERT_EQ(test(), 3);
    // Exactly one answer, which goes to the oldest open upload: the one from before the purchase.
    storeUploads(true, 1);
    EXPECT_EQ(page->count("Consume:test_consumable"), 0u) << "the older save is stored, not this one";
    storeUploads(false, 2); // the saves after the purchase fail
    EXPECT_EQ(page->count("Consume:test_consumable"), 0u);
    Saves::Commit();
    // The product stayed owned after the failed saves, and this later save also holds the count of
    // 3, so its confirmation is enough to consume it.
    storeUploads(true, 1);
    EXPECT_EQ(page->count("Consume:test_consumable"), 1u) << "consumed with the next stored save";
}

// The page's answer is a bare yes or no, so two open purchases could not be told apart. The second
// is therefore refused at once, and the first stays open.
TEST_F(WebPurchasesTest, ASecondPurchaseWhileOneIsOpenIsRefusedAndCreditsNothing) {
    started("", "no_ads,99 RUB");
    Tesk::Purchases::Purchase(Key_Product::no_ads);
    Tesk::Purchases::Purchase(Key_Product::test_consumable);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{"test_consumable", false}}));
    EXPECT_EQ(storeRequests(), std::vector<std::string>{"Purchase:no_ads"});
    page->purchases->HTML_OnPurchaseHandled(1); // the page's answer names no product
    // The late answer belongs to no_ads alone: ads go off, and the test count stays 0 for the
    // refused product.
    EXPECT_FALSE(ads());
    EXPECT_EQ(test(), 0);
    EXPECT_EQ(heard.back(), (std::pair<std::string, bool>{"no_ads", true}));
}

TEST_F(WebPurchasesTest, WithoutPaymentsStartUpCompletesAndBuyingIsRefused) {
    // The page answers that payments are unavailable. Start-up has to finish all the same, since
    // no list of products or prices will come.
    start(false);
    frames(1);
    ASSERT_TRUE(manager->initialized()) << "no owned products or prices are waited for";
    EXPECT_EQ(Tesk::Purchases::GetPriceString(Key_Product::no_ads), "");
    engine::log::Capture log(engine::log::Level::Warning);
    Tesk::Purchases::Purchase(Key_Product::no_ads);
    // The refusal comes straight from the Purchase call, with no frame or page answer needed, so a
    // caller waiting for the event is not left hanging.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{"no_ads", false}}));
    EXPECT_TRUE(storeRequests().empty());
    EXPECT_EQ(log.count("payments are unavailable"), 1u);
    EXPECT_TRUE(ads());
}

TEST_F(WebPurchasesTest, DeletingTheSavesConsumesEverythingOwned) {
    started("no_ads", "");
    EXPECT_FALSE(ads());

    // Deleting puts the values back to their defaults, so ads are on again although the platform
    // still lists no_ads as owned. The service therefore asks for the owned list anew.
    Saves::Delete();
    EXPECT_TRUE(ads());
    EXPECT_EQ(storeRequests(), std::vector<std::string>{"GetPurchasedProducts"});
    // This answer is for consuming, not for applying. Even no_ads is consumed, as it would
    // otherwise be applied again at the next start. No stored save is waited for, because there is
    // nothing granted that it would have to hold.
    page->purchases->HTML_OnPurchasesReceived("no_ads,test_consumable");
    page->purchases->HTML_OnPurchasesReceived("no_ads,test_consumable");
    // The repeated answer adds no second pair of consume requests.
    EXPECT_EQ(storeRequests(), (std::vector<std::string>{"GetPurchasedProducts", "Consume:no_ads",
                                                         "Consume:test_consumable"}));
    EXPECT_TRUE(ads()) << "nothing is applied again";
    EXPECT_EQ(test(), 0);
}

// The blobs written out in these tests are sections parted by line feeds: whole numbers first,
// texts third, yes/no values fourth, with the second left empty. Within a section each entry has
// the form "key: value | ". The time stamp is one of the texts, and it decides which of two saves
// is newer.
class WebSavesTest : public WebServicesTest {
protected:
    void start(const std::string& cloudBlob) { startCloudSaves(cloudBlob); }
    // Stamps are taken relative to the present, so "newer" and "older" hold whenever the tests
    // run; negative hours lie in the past.
    static std::chrono::system_clock::time_point inHours(int hours) {
        return std::chrono::system_clock::now() + std::chrono::hours(hours);
    }
    // A blob's text section holding only its saved time stamp, `hours` from now.
    static std::string stampIn(int hours) {
        return std::string(Key_Save::last_time()) + ": " + Tesk::DateTimeText::Format(inHours(hours)) + " | ";
    }
    static std::int32_t level() { return Saves::Int.at(Key_Save::level)->Value(); }
    static std::int32_t money() { return Saves::Int.at(Key_Save::money_amount())->Value(); }
};

TEST_F(WebSavesTest, SavesRoundTripThroughTheCloud) {
    start("");
    EXPECT_EQ(level(), 0) << "first run: defaults";
    Saves::Int.at(Key_Save::level)->Value(4);
    Saves::Int.at(Key_Save::money_amount())->Value(250);
    std::vector<bool> committed;
    Saves::Commit([&](bool ok) { committed.push_back(ok); });
    // The upload is made inside Commit, so its text can be read before the page has answered.
    const std::string blob = uploaded();
    EXPECT_TRUE(committed.empty()) << "the page answers the upload";
    page->saves->HTML_OnSavesSent(1);
    EXPECT_EQ(committed, std::vector<bool>{true});

    // The next run on another device receives what this one sent.
    TearDown();
    SetUp();
    start(blob);
    EXPECT_EQ(level(), 4);
    EXPECT_EQ(money(), 250);
    Saves::Commit();
    // A load followed by a commit gives the same text character for character, so nothing is lost
    // or altered on the way through.
    EXPECT_EQ(uploaded(), blob);
}

// The bridge keeps one callback per kind of request, and the page's answer does not say which
// upload it means. The save service must therefore match answers to uploads in the order sent, so
// that the second Commit does not cost the first caller its answer.
TEST_F(WebSavesTest, EveryUploadIsAnsweredOnceInTurn) {
    start("");
    std::vector<std::string> heard;
    Saves::Commit([&](bool ok) { heard.push_back(ok ? "first stored" : "first failed"); });
    Saves::Commit([&](bool ok) { heard.push_back(ok ? "second stored" : "second failed"); });
    // Nothing changed between the commits, so both uploads carry the same text and an exact match
    // counts 2.
    EXPECT_EQ(page->count("SendSaves:" + uploaded()), 2u);
    page->saves->HTML_OnSavesSent(1);
    page->saves->HTML_OnSavesSent(0);
    page->saves->HTML_OnSavesSent(1); // no upload waits for it
    EXPECT_EQ(heard, (std::vector<std::string>{"first stored", "second failed"}));
}

TEST_F(WebSavesTest, SavesReceivedWhileTheGameRunsLeaveTheStoreWhole) {
    start("");
    Saves::Int.at(Key_Save::level)->Value(4);
    Saves::Int.at(Key_Save::money_amount())->Value(250);
    Saves::Commit();
    // The listeners are added after the values are set, so the counters hold only the changes made
    // by the page's answers.
    int levelChanges = 0, moneyChanges = 0;
    Saves::Int.at(Key_Save::level)->onChanged.add([&] { ++levelChanges; });
    Saves::Int.at(Key_Save::money_amount())->onChanged.add([&] { ++moneyChanges; });

    // Newer, but cannot be read whole: nothing changes, and the error line quotes only a
    // little of the page's text.
    const std::string huge = "level: 9 | money_amount: " + std::string(4u << 20, '9') + "x | \n\n";
    // The three texts fail by a value that is no number, a missing colon and the huge value. Each
    // is stamped an hour ahead, so age would let it in; only its unreadable part keeps it out. The
    // first also holds a readable level of 9, which must not be taken by itself.
    for (const std::string& bad : {"level: 9 | money_amount: lots | \n\n" + stampIn(1) + "\n",
                                   "level 9 | \n\n" + stampIn(1) + "\n", huge + stampIn(1) + "\n"}) {
        // Cut to 40 characters, since a failure would otherwise print the whole of the huge text.
        SCOPED_TRACE(bad.substr(0, 40));
        engine::log::Capture log(engine::log::Level::Error);
        page->saves->HTML_OnSavesReceived(bad);
        EXPECT_EQ(level(), 4);
        EXPECT_EQ(money(), 250);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_LT(log.lines()[0].size(), 1000u);
    }
    // Counting changes shows that no value was altered and then put back, which comparing the
    // final values alone would miss.
    EXPECT_EQ(levelChanges + moneyChanges, 0);

    // A newer blob of an older version without money: it takes its default, everything is
    // readable.
    page->saves->HTML_OnSavesReceived("level: 7 | \n\n" + stampIn(2) + "\nads: False | ");
    EXPECT_EQ(level(), 7);
    EXPECT_EQ(money(), 0);
    EXPECT_FALSE(ads());
    EXPECT_TRUE(Saves::Bool.at(Key_Save::music)->Value());
    // The blob lists no text but the time stamp, so the others must have been filled with
    // defaults. Reading each shows that no key was left without a value.
    for (const auto& [key, item] : Saves::String)
        EXPECT_NO_THROW(item->Value()) << key;
    EXPECT_EQ(levelChanges, 1);
    // The fall of the money from 250 to its default of 0 is a change like any other and is
    // reported once.
    EXPECT_EQ(moneyChanges, 1);
}

TEST_F(WebSavesTest, ALaterSavesAnswerIsTakenOnlyWhenNewerAndNeverUndoesNoAds) {
    // An older blob without a time stamp still starts the game.
    start("level: 1 | money_amount: 10 | \n\n\nads: True | ");
    EXPECT_EQ(level(), 1);
    // The same values as the opening blob, now stamped two hours back, as if the page sent its
    // first answer again after play went on.
    const std::string first = "level: 1 | money_amount: 10 | \n\n" + stampIn(-2) + "\nads: True | ";
    Saves::Int.at(Key_Save::level)->Value(5);
    Saves::Int.at(Key_Save::money_amount())->Value(900);
    Saves::Bool.at(Key_Save::ads_enabled())->Value(false); // "no_ads" bought
    // Sets the age of the running game's save to now; the stamps in the cases below are measured
    // against it.
    Saves::String.at(Key_Save::last_time())->Value(Tesk::DateTimeText::Format(inHours(0)));
    Saves::Commit();

    struct Case {
        const char* name;
        std::string blob;
        std::int32_t level;
    };
    // The cases run in order on one store. The newer blob brings level 7 and its own stamp, one
    // hour ahead; the last blob is stamped alike and so is not newer, which is why its level of 8
    // is not taken.
    const Case cases[] = {
        {"the first answer again, stamped", first, 5},
        {"stale", "level: 9 | \n\n" + stampIn(-1) + "\n", 5},
        {"no time stamp", "level: 9 | \n\n\n", 5},
        {"blank", "", 5},
        {"the game's own save", uploaded(), 5},
        {"newer, ads on", "level: 7 | money_amount: 70 | \n\n" + stampIn(1) + "\nads: True | ", 7},
        {"the newer one repeated", "level: 8 | \n\n" + stampIn(1) + "\n", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page->saves->HTML_OnSavesReceived(c.blob);
        EXPECT_EQ(level(), c.level);
        // The newer blob says ads are on and is otherwise taken, so the bought no_ads has to be
        // held against it. A load works in one direction only: it may turn ads off, as the test
        // above shows, but not on.
        EXPECT_FALSE(ads()) << "a load never turns ads back on";
    }
    // The 70 came with the newer blob. A value of 10 would mean the old answer was taken, and 0
    // would mean the last blob, which has no money, was.
    EXPECT_EQ(money(), 70);
}

TEST_F(WebServicesTest, TheReviewDialogueStopsTimeWhileItIsOpen) {
    auto [m, s] = addManager<Tesk::Review, Chosen<Tesk::YandexGames_ReviewService>>();
    m->Initialize();
    ASSERT_TRUE(m->initialized());
    std::vector<std::string> heard;
    // Each callback notes whether the stop is registered while it runs. At opening it is not there
    // yet and at closing it is still there, which gives "opened" and "closed, stopped".
    Tesk::Review::Request([&] { heard.push_back(stopped() ? "opened, stopped" : "opened"); },
                          [&] { heard.push_back(stopped() ? "closed, stopped" : "closed"); });
    EXPECT_EQ(page->requests, std::vector<std::string>{"RequestReview"});
    page->review->HTML_OnReviewOpened();
    EXPECT_EQ(engine->timeScale(), 0.f);
    page->review->HTML_OnReviewClosed();
    page->review->HTML_OnReviewClosed(); // repeated: the request has ended
    // An opening after the end must not stop time, as no close would follow to start it again.
    page->review->HTML_OnReviewOpened();
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "closed, stopped"}))
        << "each callback runs once, before the time change";
    EXPECT_FALSE(stopped());
    EXPECT_EQ(engine->timeScale(), 1.f);
}

TEST_F(WebServicesTest, TheLanguageIsThePagesCodeAndEnglishForAnyOther) {
    using Tesk::Language;
    struct Case {
        const char* code;
        Language language;
    };
    // Codes are matched exactly and in lower case, so "RU" is as unknown as "de" and gives
    // English, as does an empty code.
    const Case cases[] = {{"ru", Language::RU}, {"tr", Language::TR}, {"en", Language::EN},
                          {"de", Language::EN}, {"RU", Language::EN}, {"", Language::EN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Each case needs a page that has not yet reported its interface, or the wait below could
        // not be seen. The assignment builds the new page before it destroys the old one.
        page = std::make_unique<PlayedPage>(*engine);
        engine::GameObject* o = engine->createObject("LangDefiner");
        auto* definer = o->addComponent<Tesk::LangDefiner>();
        auto* service = engine->createObject("Service", &o->transform())
                            ->addComponent<Chosen<Tesk::YandexGames_LangDefinerService>>();
        definer->_services.push_back(service->handle<Tesk::Internal::Service>());
        std::optional<Language> defined;
        // Added before Initialize so that the result cannot be missed. The optional stays empty
        // until then, which tells "not yet defined" apart from any language.
        definer->_onLanguageDefined.add([&](Language l) { defined = l; });
        definer->Initialize();
        // The code arrives before the interface is reported. It has to be kept but is not enough
        // by itself to define the language.
        page->sdk->HTML_OnLanguageReceived(c.code);
        frames(2);
        EXPECT_FALSE(defined) << "waits for the page's platform interface";
        page->sdk->HTML_OnSdkInitChecked(1);
        frames(1);
        EXPECT_EQ(defined, c.language);
        // Removed, with a frame to follow, so that the definer of this case is gone before the
        // next one is made.
        o->destroy();
        frames(1);
    }
}

// Texts are turned into the JSON type they read as: "2.50" becomes 2.5 and "True" becomes true,
// whatever the case of the letters. "inf" and "1,5" stay texts, since JSON has no such numbers.
// Entries with an empty key or value are dropped, and if none is left the result is empty text,
// not an empty object.
TEST(WebAnalytics, EventDataIsCompactJsonOfTheParameters) {
    using Tesk::AnalyticsParameters;
    using V = Tesk::AnalyticsValue;
    struct Case {
        const char* name;
        std::optional<AnalyticsParameters> parameters;
        std::string json;
    };
    const Case cases[] = {
        {"no parameters", std::nullopt, ""},
        {"an empty map", AnalyticsParameters{}, ""},
        {"one whole number", AnalyticsParameters{{"value", V(std::int64_t(3))}}, R"({"value":3})"},
        {"a text that reads as a number", AnalyticsParameters{{"a", V("3")}, {"b", V(" -12 ")}},
         R"({"a":3,"b":-12})"},
        {"decimals", AnalyticsParameters{{"a", V(1.5)}, {"b", V("2.50")}, {"c", V(std::int64_t(5000000000))}},
         R"({"a":1.5,"b":2.5,"c":5e+09})"},
        {"yes/no", AnalyticsParameters{{"a", V("True")}, {"b", V("false")}}, R"({"a":true,"b":false})"},
        {"texts", AnalyticsParameters{{"a", V("x")}, {"b", V("inf")}, {"c", V("1,5")}},
         R"({"a":"x","b":"inf","c":"1,5"})"},
        {"empty keys and values are left out",
         AnalyticsParameters{{"a", V("")}, {"", V("x")}, {"b", V(std::int64_t(1))}}, R"({"b":1})"},
        {"nothing left", AnalyticsParameters{{"a", V("")}}, ""},
        {"a quotation mark", AnalyticsParameters{{"q", V("say \"hi\"")}}, R"({"q":"say \"hi\""})"},
        {"a quotation mark, a backslash and a line feed",
         AnalyticsParameters{{"path \"1\"", V("a\"b\\c\nd")}}, R"({"path \"1\"":"a\"b\\c\nd"})"},
        {"other control characters", AnalyticsParameters{{"t", V(std::string("\t\x01\x1f", 3))}},
         R"({"t":"\t\u0001\u001f"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string json = YandexMetrica_AnalyticsService::EventData(c.parameters);
        EXPECT_EQ(json, c.json);
        if (json.empty()) continue;
        // Besides the exact text, the result is read back with a JSON library, so the escapes in
        // the table are checked by something other than themselves.
        nlohmann::json parsed;
        ASSERT_NO_THROW(parsed = nlohmann::json::parse(json)) << json;
        ASSERT_TRUE(parsed.is_object());
        // Counts the parameters that should have survived, by the same rule of leaving out empty
        // keys and values: {"a": "", "": "x", "b": 1} gives 1.
        size_t members = 0;
        for (const auto& [key, value] : *c.parameters) {
            const std::string text = Tesk::AnalyticsValueText(value);
            if (key.empty() || text.empty()) continue;
            ++members;
            ASSERT_TRUE(parsed.contains(key)) << key;
            // Only texts are compared with their source. Numbers and yes/no values may change
            // their spelling on the way, as "2.50" does.
            if (parsed[key].is_string()) {
                EXPECT_EQ(parsed[key].get<std::string>(), text) << "read back unchanged";
            }
        }
        // Together with the check for each key, an equal count proves that nothing was added.
        EXPECT_EQ(parsed.size(), members);
    }
}

TEST_F(WebServicesTest, AnEventGoesToThePagesCounter) {
    auto [m, s] = addManager<Tesk::Analytics, Chosen<YandexMetrica_AnalyticsService>>();
    // Set before Initialize; the number then goes unchanged with each event to tell the page which
    // counter is meant.
    s->_counterId = 4711;
    m->Initialize();
    // Sent straight after Initialize with no frame or page answer between, so this service, unlike
    // the ads, waits for nothing.
    Tesk::Analytics::SendEvent("test_event");
    Tesk::Analytics::SendEvent("test_counter", Tesk::AnalyticsParameters{{"value", std::int64_t(6)}});
    // An ASSERT, because the lines below index both events.
    ASSERT_EQ(page->events.size(), 2u);
    EXPECT_EQ(page->events[0].counterId, 4711);
    EXPECT_EQ(page->events[0].name, "test_event");
    // An event without parameters carries empty text, not an empty JSON object.
    EXPECT_EQ(page->events[0].data, "");
    EXPECT_EQ(page->events[1].data, R"({"value":6})");
}

} // namespace
