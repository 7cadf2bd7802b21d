/*
 * Checks when a run counts as released, when the no-ads offer opens, what a purchase hides and how
 * the developer button deletes the saves. A purchase runs through the real manager with a test
 * service: Purchase() starts it and a click on the accept button completes it. The widgets are
 * driven by static events and by handles that the tests fill in by hand. Hack keeps static state,
 * so it is reset on both sides of each test, and startPurchases() has to come before addHack(),
 * which links the manager only if there is one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "framework/purchases/test_purchase_service.h"
#include "framework/services_fixture.h"
#include "game/menus/ad_offer/ad_offer_widgets.h"
#include "game/menus/ad_offer/hack.h"
#include "game/menus/developer/developer_buttons.h"

namespace {

using services_testing::ServicesFixture;
using Inter = Tesk::InterstitialResult;

class AdOfferTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Hack::ResetForTests();
    }
    void TearDown() override {
        Hack::ResetForTests();
        ServicesFixture::TearDown();
    }
    // The purchases manager with the desktop stand-in; returns its accept button.
    engine::Button* startPurchases() {
        auto [m, s] = addManager<Tesk::Purchases, Tesk::Test_PurchaseService>();
        purchases = m;
        s->_useInBuild = true;
        m->_productCatalog =
            std::make_shared<Tesk::ProductCatalog>(std::vector<Tesk::Product>{{"no_ads", false}});
        auto* accept = engine->createObject("Accept")->addComponent<engine::Button>();
        // The service completes a purchase when this button is clicked, so the test decides the
        // moment through the returned pointer.
        s->_acceptButton = accept->handle<engine::Button>();
        m->Initialize();
        return accept;
    }
    Hack* addHack() {
        auto* hack = engine->createObject("Hack")->addComponent<Hack>();
        // Without startPurchases() the link stays unset, which only works when a stored mark makes
        // the price unnecessary.
        if (purchases) hack->_iap = purchases->handle<Tesk::Initializable>();
        return hack;
    }
    Tesk::Purchases* purchases = nullptr;
};

// Only the piece before the first separator is read, and the threshold itself is enough: "100"
// passes at 100, "99" does not. "1 234,00" is read as 1 and so fails at 2. Text that gives no
// number, or one too large, counts as not released instead of throwing.
TEST(HackPrice, OnlyAPriceThatStartsWithEnoughDigitsCountsAsRelease) {
    struct Case {
        const char* price;
        int threshold;
        bool release;
    };
    const Case cases[] = {
        {"", 1, false},
        {"$5", 1, false}, // the currency first: the first piece is empty
        {"99 \xe2\x82\xbd", 100, false},
        {"100 \xe2\x82\xbd", 100, true},
        {"1 234,00", 2, false}, // the first run of digits only
        {"0", 1, false},
        {"99999999999", 1, false}, // too long to read as a number
        {"no_ads", 1, false},      // the desktop stand-in's price
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        engine::log::Capture capture;
        EXPECT_EQ(Hack::PriceTest(c.price, c.threshold), c.release);
    }
    engine::log::Capture capture;
    Hack::PriceTest("100 TL", 1);
    // The steps are logged in order: the whole price, the piece cut from it and the number read.
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{"Price = 100 TL", "Splitted Price = 100", "Parsed int = 100"}));
}

TEST_F(AdOfferTest, AStoredReleaseMarkDecidesWithoutWaitingForThePrice) {
    engine::Preferences::shared().setInt(Hack::kReleasedKey, 1);
    auto* hack = addHack(); // no purchases manager at all
    // No frame follows, so the stored mark must settle the matter within this call.
    hack->Initialize();
    EXPECT_TRUE(hack->initialized());
    EXPECT_TRUE(Hack::release());
}

TEST_F(AdOfferTest, WithoutTheMarkTheStandInsPriceMakesTheRunNotReleasedAndStartUpCompletes) {
    startPurchases();
    auto* hack = addHack();
    hack->Initialize();
    // Here the price has to come from the purchases manager first, so frames are needed. Its text
    // has no leading digits, hence the run is not released, but initialisation must still finish.
    frames(2);
    EXPECT_TRUE(hack->initialized());
    EXPECT_FALSE(Hack::release());
}

// Only Success counts. The successes are steps 1, 5, 6, 7 and 8: the third falls on step 6 and
// opens the offer, the fourth passes, and the fifth opens it again on step 8.
TEST_F(AdOfferTest, TheOfferShowsAfterTheThirdShownInterstitialThenEverySecond) {
    engine::GameObject* offer = engine->createObject("Offer");
    offer->setActive(false);
    engine->createObject("OfferEvent")->addComponent<ShowNoAdsOffer_Event>()->_offer = offer->handle();
    struct Step {
        Inter result;
        bool shownAfter;
    };
    const Step steps[] = {
        {Inter::Success, false},      {Inter::Cooldown, false}, {Inter::NoAds, false},
        {Inter::NotAvailable, false}, {Inter::Success, false},  {Inter::Success, true},
        {Inter::Success, false},      {Inter::Success, true},
    };
    int i = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE("step " + std::to_string(++i));
        // Raises the event directly, so neither an ads manager nor a real ad is needed.
        Tesk::Ads::Interstitial::onShown.invoke("none", s.result);
        EXPECT_EQ(offer->activeSelf(), s.shownAfter);
        // Hidden again after every step, so an active offer at the next check can only have been
        // opened by that step.
        offer->setActive(false); // the player closes it
    }
}

TEST_F(AdOfferTest, BuyingNoAdsHidesBothIndicatorsAndTheOpenOfferAtOnce) {
    engine::Button* accept = startPurchases();
    auto* hack = addHack();
    hack->Initialize();
    frames(1);

    engine::GameObject* warning = engine->createObject("Warning");
    engine->createObject("WarningInfo")->addComponent<AdWarning_Info>()->_warning = warning->handle();
    engine::GameObject* icon = engine->createObject("Icon");
    icon->addComponent<HackedAdIcon_Info>();
    engine::GameObject* offer = engine->createObject("Offer");
    engine->createObject("OfferEvent")->addComponent<ShowNoAdsOffer_Event>()->_offer = offer->handle();
    engine::GameObject* window = engine->createObject("Window");
    auto* product = window->addComponent<Tesk::ProductOrigin>();
    product->_originProduct = "no_ads";
    window->addComponent<ClosePurchaseWindow_Event>()->_product = {product->handle<Tesk::ProductId>(), false};
    // All four must be visible beforehand, otherwise the checks below would pass without the
    // purchase doing anything.
    ASSERT_TRUE(warning->activeSelf() && icon->activeSelf() && offer->activeSelf() && window->activeSelf());

    Tesk::Purchases::Purchase("no_ads");
    // No frame runs after the click, so the objects must be hidden by the purchase notification
    // itself and not by a later update.
    accept->click();
    EXPECT_FALSE(ads());
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_FALSE(window->activeSelf());
}

TEST_F(AdOfferTest, DeleteSavesActsOnlyOnTheEighthClick) {
    engine::GameObject* o = engine->createObject("DeleteSaves");
    auto* image = o->addComponent<engine::Image>();
    auto* button = o->addComponent<engine::Button>();
    o->addComponent<DeleteSaves_Button>();
    // Gives the button's component a frame to start before the first click.
    frames(1);
    auto& prefs = engine::Preferences::shared();
    prefs.setInt(Hack::kReleasedKey, 1);
    prefs.setInt(Tesk::Ads::kSkipAdsKey, 1);
    Tesk::Saves::Int.at(Tesk::Key_Save::test_count())->Value(5);
    auto clickAndWait = [&] {
        button->click();
        // Three frames of 0.05 s make 0.15 s, enough to pass the delay of 0.1 s after every click.
        frames(3, 0.05f); // the action follows a tenth of a second later
    };
    for (int i = 0; i < 7; ++i)
        clickAndWait();
    EXPECT_EQ(test(), 5);
    EXPECT_TRUE(prefs.hasKey(Hack::kReleasedKey));

    // The eighth click resets the saved value and removes both preference keys. The image turns
    // red as the sign that it happened.
    clickAndWait();
    EXPECT_EQ(test(), 0);
    EXPECT_FALSE(prefs.hasKey(Hack::kReleasedKey));
    EXPECT_FALSE(prefs.hasKey(Tesk::Ads::kSkipAdsKey));
    EXPECT_NE(storedBlob().find("test: 0 | "), std::string::npos) << "the reset is committed";
    EXPECT_EQ(image->color(), (engine::Color{1, 0, 0, 1}));

    // A new value shows that a ninth click does not delete again; with the value still 0 a second
    // deletion would go unnoticed.
    Tesk::Saves::Int.at(Tesk::Key_Save::test_count())->Value(2);
    clickAndWait();
    EXPECT_EQ(test(), 2) << "later clicks do nothing";
}

} // namespace
