/*
 * Plays purchases from the request to the reward: a panel shows the product's key, a click on one
 * of two buttons answers it, and the outcome reaches the listeners, the stored blob and the
 * fixture's values. start() builds and wires all of this, so a test calls it before it purchases
 * anything. buy() then plays one whole purchase, while a listener added by start() records each
 * outcome in the order heard. One test goes through the real pointer path instead, to see where an
 * error raised by a click ends up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatcher.h"
#include "framework/internal/core.h"
#include "framework/purchases/purchases.h"
#include "framework/purchases/test_purchase_service.h"
#include "services_fixture.h"

namespace {

using services_testing::ServicesFixture;

// The desktop stand-in with its panel and buttons, as the boot scene builds it.
class PurchasesTest : public ServicesFixture {
protected:
    void start() {
        std::tie(purchases, service) = addManager<Tesk::Purchases, Tesk::Test_PurchaseService>();
        service->_useInBuild = true;
        // no_ads is bought once, test_consumable again and again. A key outside this list makes
        // Purchase() and GetPriceString() throw.
        purchases->_productCatalog = std::make_shared<Tesk::ProductCatalog>(
            std::vector<Tesk::Product>{{"no_ads", false}, {"test_consumable", true}});
        panel = engine->createObject("Panel");
        // Closed at first, so the check in buy() that it is active proves the purchase opened it.
        panel->setActive(false);
        accept = engine->createObject("Accept", &panel->transform())->addComponent<engine::Button>();
        reject = engine->createObject("Reject", &panel->transform())->addComponent<engine::Button>();
        idText = engine->createObject("Id", &panel->transform())->addComponent<engine::Text>();
        service->_purchasePanel = panel->handle();
        service->_acceptButton = accept->handle<engine::Button>();
        service->_rejectButton = reject->handle<engine::Button>();
        service->_idText = idText->handle<engine::Text>();
        purchases->Initialize();
        Tesk::Purchases::onPurchased.add([this](const std::string& key, bool success) {
            heard.push_back(key + (success ? " bought" : " not bought"));
        });
    }
    // No frame runs in here: the panel must open within Purchase() and close within click(). A
    // failed ASSERT leaves only buy(), and the calling test goes on.
    void buy(const std::string& key, bool confirm) {
        Tesk::Purchases::Purchase(key);
        ASSERT_TRUE(panel->activeSelf());
        EXPECT_EQ(idText->text(), key);
        (confirm ? accept : reject)->click();
        EXPECT_FALSE(panel->activeSelf());
    }

    // These pointers do not own what they point at, and are null until start() has run.
    Tesk::Purchases* purchases = nullptr;
    Tesk::Test_PurchaseService* service = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Button *accept = nullptr, *reject = nullptr;
    engine::Text* idText = nullptr;
    std::vector<std::string> heard;
};

TEST_F(PurchasesTest, NoAdsIsCommittedBeforeListenersHearOfIt) {
    start();
    std::string blobWhenHeard;
    // Starts as true, so the check for false below also fails if the listener is never called.
    bool adsWhenHeard = true;
    Tesk::Purchases::onPurchased.add([&](const std::string&, bool) {
        blobWhenHeard = storedBlob();
        adsWhenHeard = ads();
    });
    engine::log::Capture capture;
    buy("no_ads", true);
    EXPECT_FALSE(adsWhenHeard);
    EXPECT_NE(blobWhenHeard.find("ads: False"), std::string::npos) << blobWhenHeard;
    EXPECT_EQ(heard, (std::vector<std::string>{"no_ads bought"}));
    EXPECT_TRUE(capture.contains("Tesk IAP: Product purchase processing: no_ads"));
    EXPECT_TRUE(capture.contains("Tesk IAP: On purchased: no_ads"));
}

TEST_F(PurchasesTest, AConsumableGivesEveryTimeAndARejectedPurchaseGivesNothing) {
    start();
    const int before = test();
    buy("test_consumable", true);
    buy("test_consumable", true);
    // Each accepted purchase gives 3, so two give 6.
    EXPECT_EQ(test(), before + 6);
    buy("no_ads", false);
    EXPECT_TRUE(ads());
    EXPECT_EQ(heard, (std::vector<std::string>{"test_consumable bought", "test_consumable bought",
                                               "no_ads not bought"}));
}

TEST_F(PurchasesTest, ASecondPurchaseWhileOneIsOpenIsRefusedAtOnce) {
    start();
    engine::log::Capture log(engine::log::Level::Warning);
    Tesk::Purchases::Purchase("no_ads");
    // The first purchase is still unanswered here, so this one is reported as not bought without
    // waiting for a click.
    Tesk::Purchases::Purchase("test_consumable");
    EXPECT_EQ(heard, std::vector<std::string>{"test_consumable not bought"});
    EXPECT_EQ(log.count("test_consumable refused"), 1u);
    EXPECT_EQ(idText->text(), "no_ads") << "the open purchase goes on";
    accept->click();
    EXPECT_FALSE(ads());
    EXPECT_EQ(test(), 0) << "nothing is credited to the refused product";
    buy("test_consumable", true);
    EXPECT_EQ(test(), 3) << "once answered, the next purchase may start";
    EXPECT_EQ(heard, (std::vector<std::string>{"test_consumable not bought", "no_ads bought",
                                               "test_consumable bought"}));
}

TEST_F(PurchasesTest, AnUnknownProductIsAnErrorAndStartsNothing) {
    start();
    for (bool price : {false, true}) {
        SCOPED_TRACE(price ? "price" : "purchase");
        try {
            if (price)
                Tesk::Purchases::GetPriceString("gems");
            else
                Tesk::Purchases::Purchase("gems");
            // FAIL() returns from the test rather than throwing, so the catch below does not
            // swallow it.
            FAIL() << "no error";
        } catch (const Tesk::Internal::TeskError& e) {
            EXPECT_STREQ(e.what(), "Tesk IAP: Product \"gems\" does not exists!");
        }
    }
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Tesk::Purchases::GetPriceString("no_ads"), "no_ads") << "the stand-in's price is the key";
}

TEST_F(PurchasesTest, AProductTheHandlerDoesNotKnowIsRefusedAtItsClickAndTheGameGoesOn) {
    engine->addModule(std::make_shared<engine::Screen>(1080, 1920));
    auto* input = engine->addModule(std::make_shared<engine::Input>());
    engine->addModule(std::make_shared<engine::PointerDispatcher>());
    start();
    // Puts gems into the catalog, so Purchase() accepts the key and the error comes only when the
    // accepted product is to be given.
    purchases->_productCatalog = std::make_shared<Tesk::ProductCatalog>(
        std::vector<Tesk::Product>{{"gems", true}, {"test_consumable", true}});
    engine::GameObject* canvas = engine->createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    // Gives the button the path Canvas/Panel/Accept, which the expected log line names.
    panel->transform().setParent(&canvas->transform(), false);
    // Below the product's name, which would take the pointer.
    accept->gameObject().rectTransform().setSizeDelta({400, 200});
    // The screen's centre (540, 960) moved by (0, -400) gives (540, 560), the point pressed below.
    accept->gameObject().rectTransform().setAnchoredPosition({0, -400});
    accept->gameObject().addComponent<engine::Image>();
    // Each step gets a frame of its own: the opened panel, the press, the release. Unlike click(),
    // this goes through the dispatcher, which must log the error and let the frames go on.
    auto playerAccepts = [&](const std::string& key) {
        Tesk::Purchases::Purchase(key);
        frames(1);
        input->feedPointerDown({540, 560});
        frames(1);
        input->feedPointerUp({540, 560});
        frames(1);
    };
    const int before = test();
    engine::log::Capture log(engine::log::Level::Warning);
    ASSERT_NO_THROW(playerAccepts("gems"));
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"click of Canvas/Panel/Accept (Button) failed: Wrong product: gems"});
    // The failed click still closes the panel. Nothing is given, and listeners hear neither
    // outcome.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(test(), before);
    EXPECT_TRUE(heard.empty());

    playerAccepts("test_consumable");
    EXPECT_EQ(test(), before + 3);
    EXPECT_EQ(heard, std::vector<std::string>{"test_consumable bought"});
}

TEST_F(PurchasesTest, TheManagerWaitsForTheSaveStore) {
    Tesk::Saves::ResetForTests(); // as if the store had not loaded yet
    start();
    frames(2);
    // Initialize() was called in start(), yet two frames later the manager is still waiting.
    EXPECT_FALSE(purchases->initialized());
    Tesk::InitializeSavesForTests(*engine, engine::Preferences::shared());
    frames(1);
    EXPECT_TRUE(purchases->initialized());
    EXPECT_EQ(Tesk::Purchases::instance(), purchases);
}

} // namespace
