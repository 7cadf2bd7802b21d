// The menu's service widgets as the scene builds them: the developer panel's two ways in and
// the ad indicators' state from the first frame.
#include <gtest/gtest.h>

#include "content/options/options_ui.h"
#include "content/services/ad_offer_ui.h"
#include "content/services/developer_panel.h"
#include "content/ui/ui_builder.h"
#include "engine/input/input.h"
#include "engine/screen/screen.h"
#include "engine/ui/pointer_dispatcher.h"
#include "framework/played_page.h"
#include "framework/purchases/test_purchase_service.h"
#include "framework/services_fixture.h"
#include "framework/yandex_games/yandex_games_purchase_service.h"
#include "game/menus/ad_offer/ad_offer_widgets.h"
#include "game/menus/ad_offer/hack.h"

namespace {

using services_testing::ServicesFixture;

// Gives each test an engine with a screen, an input, a pointer dispatcher and a canvas to build
// widgets on. Tests drive it by feeding raw input and stepping frames. Some call TearDown and
// SetUp themselves to start each case afresh, so the two must stay repeatable in pairs.
class ServiceWidgetsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Reset here and again in TearDown, so state kept by Hack passes neither into a test nor
        // on to the next one.
        Hack::ResetForTests();
        // Pointer positions in the tests are pixels of this screen.
        engine->addModule(std::make_shared<engine::Screen>(1080, 1920));
        input = engine->addModule(std::make_shared<engine::Input>());
        engine->addModule(std::make_shared<engine::PointerDispatcher>());
        canvas = content::ui::canvas(*engine, "Canvas");
    }
    void TearDown() override {
        Hack::ResetForTests();
        ServicesFixture::TearDown();
    }
    // Presses and releases with a frame after each, so code that reads the input once a frame sees
    // both changes.
    void key(const char* name) {
        input->feedKeyDown(name);
        frames(1);
        input->feedKeyUp(name);
        frames(1);
    }
    // Leaves the pointer down so that a test can look at the screen during the press; the caller
    // feeds the release. A hold of 0.4 s is 8 frames of 0.05 s.
    void hold(engine::Vec2 at, float seconds) {
        input->feedPointerDown(at);
        frames(int(seconds / 0.05f), 0.05f);
    }

    // False both for an object that does not exist and for one hidden by itself or by a parent, so
    // a test need not know which way a widget is kept away.
    bool shown(const char* path) const {
        engine::GameObject* o = engine->find(path);
        return o && o->activeInHierarchy();
    }

    engine::Input* input = nullptr;
    engine::GameObject* canvas = nullptr;
};

TEST_F(ServiceWidgetsTest, TheDeveloperPanelOpensWithF12OrALongPressOnTheVersion) {
    content::services::addDeveloperPanel(*engine, canvas->transform(), {0, -900});
    frames(1);
    engine::GameObject* panel = engine->findComponent<content::services::DeveloperPanelKey>()->panel.get();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->activeSelf());

    key("f12");
    EXPECT_TRUE(panel->activeSelf());
    key("f12");
    EXPECT_FALSE(panel->activeSelf());

    // The middle of the 1080 pixel width, and 60 up from the bottom: the panel was added 900 below
    // the centre, and 960 - 900 = 60.
    const engine::Vec2 version{540, 60}; // screen pixels from the bottom left
    hold(version, 0.4f);
    input->feedPointerUp(version);
    // A full second passes after the release, so a press timer that kept running would open the
    // panel here.
    frames(20, 0.05f);
    EXPECT_FALSE(panel->activeSelf()) << "a short press does nothing";
    hold(version, 1.0f);
    // Checked before the release is fed, since the panel has to open during the press and not when
    // it ends.
    EXPECT_TRUE(panel->activeSelf()) << "a long press opens it while still held";
    input->feedPointerUp(version);
}

TEST_F(ServiceWidgetsTest, TheIndicatorsShowFromTheFirstFrameOnlyWhileAdsAreOnInATestBuild) {
    struct Case {
        const char* name;
        bool adsOn;
        bool released;
        bool shown;
    };
    const Case cases[] = {
        {"ads bought off", false, false, false},
        {"ads on, test build", true, false, true},
        {"release build", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the engine that the test or the previous case started and begins a new one. The
        // framework's own SetUp and TearDown around the test keep the calls paired.
        TearDown();
        SetUp();
        setAds(c.adsOn);
        // The release mark has to be in the preferences before Hack is initialized, and Hack
        // before the widgets are built, for the very first frame to be right.
        if (c.released) engine::Preferences::shared().setInt(Hack::kReleasedKey, 1);
        engine->createObject("Hack")->addComponent<Hack>()->Initialize();
        content::services::addAdWidgets(*engine, canvas->transform());
        frames(1);
        EXPECT_EQ(shown("Canvas/AdWarning"), c.shown);
        EXPECT_EQ(shown("Canvas/HackedAdIcon"), c.shown);
    }
}

// Only a real store's "no ads" is offered in the options, with the price the platform sent;
// the desktop stand-in's (whose price is the product's key) is not, nor one the platform cannot
// sell.
TEST_F(ServiceWidgetsTest, TheOptionsOfferNoAdsOnlyFromARealStoreAtItsPrice) {
    const char* button = "OptionsCanvas/OptionsPanel/Dimmer/Window/Settings/NoAdsButton";
    auto catalog = std::make_shared<Tesk::ProductCatalog>(std::vector<Tesk::Product>{{"no_ads", false}});
    struct Case {
        const char* name;
        bool web;
        bool payments;
        bool offered;
    };
    const Case cases[] = {
        {"stand-in", false, true, false},
        {"web store", true, true, true},
        {"web store without payments", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool web = c.web;
        TearDown();
        SetUp();
        // Made anew for each case on the engine just set up, and gone at the end of the loop body,
        // before that engine is torn down.
        web_testing::PlayedPage page(*engine);
        if (web) {
            auto [m, s] =
                addManager<Tesk::Purchases, web_testing::Chosen<Tesk::YandexGames_PurchaseService>>();
            // Manager and service share one catalog, and both need it before Initialize.
            m->_productCatalog = s->_productCatalog = catalog;
            m->Initialize();
            frames(1);
            // The page's answers are fed in by hand: first whether payments are available, then
            // the purchases and the prices. Without payments the price still arrives, and the
            // product must not be offered all the same.
            page.purchases->HTML_OnPaymentsAvailableChecked(c.payments ? 1 : 0);
            frames(1);
            page.purchases->HTML_OnPurchasesReceived("");
            // The product's key, a comma and the price as the player is to see it; the button must
            // show "99 RUB" unchanged.
            page.purchases->HTML_OnPricesReceived("no_ads,99 RUB");
        } else {
            auto [m, s] = addManager<Tesk::Purchases, Tesk::Test_PurchaseService>();
            m->_productCatalog = catalog;
            s->_useInBuild = true;
            m->Initialize();
        }
        frames(2);
        ASSERT_TRUE(Tesk::Purchases::instance());
        content::options::buildOptionsPanel(*engine, false);
        frames(2);
        EXPECT_EQ(content::services::storeSellsNoAds(), c.offered);
        // Looked up while the panel is still closed, so the button's presence does not depend on
        // the options having been opened.
        EXPECT_EQ(engine->find(button) != nullptr, c.offered);
        if (c.offered) {
            engine->find("OptionsCanvas/OptionsPanel/Dimmer")->setActive(true); // opened: the price is read
            frames(1);
            EXPECT_EQ(engine->find(std::string(button) + "/Price")->getComponent<engine::Text>()->text(),
                      "99 RUB");
        }
    }
}

} // namespace
