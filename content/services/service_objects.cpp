#include "content/services/service_objects.h"

#include "content/services/service_texts.h"
#include "content/style/style.h"
#include "content/ui/ui_builder.h"
#include "engine/core/game_object.h"
#include "framework/ads/ads.h"
#include "framework/ads/test_ad_service.h"
#include "framework/analytics/analytics.h"
#include "framework/internal/global_object.h"
#include "framework/leaderboards/leaderboards.h"
#include "framework/purchases/purchases.h"
#include "framework/purchases/test_purchase_service.h"
#include "framework/review/review.h"
#include "framework/yandex_games/bridge.h"
#include "framework/yandex_games/yandex_games_ad_service.h"
#include "framework/yandex_games/yandex_games_purchase_service.h"
#include "framework/yandex_games/yandex_games_review_service.h"
#include "framework/yandex_games/yandex_metrica_analytics_service.h"
#include "game/menus/ad_offer/hack.h"

namespace content::services {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Transform;
using engine::Vec2;

namespace {

constexpr Vec2 kPanelButton{420, 130};

// A manager on its own object under the framework root. Its services are listed with
// `listService` in the order the manager tries them: platform services go first (those of
// the web games platform, which decline elsewhere), the desktop stand-ins last.
template <class M> M* addManager(engine::Engine& engine, Transform& root, const char* name) {
    // Returns the manager with no services yet; the caller adds them with listService before
    // anything is initialized.
    auto* m = engine.createObject(name, &root)->addComponent<M>();
    m->_debugLogs = true;
    return m;
}

// Makes the service a child of its manager and appends it, so the order of these calls is the
// order of preference. The typed pointer is returned for the settings that belong to S alone.
template <class S>
S* listService(engine::Engine& engine, Tesk::Internal::Manager& manager, const char* name) {
    auto* s = engine.createObject(name, &manager.transform())->template addComponent<S>();
    // The list holds base-class handles, so services of different types fit in it. The template
    // keyword is required because the type of s depends on S.
    manager._services.push_back(s->template handle<Tesk::Internal::Service>());
    return s;
}

// A full-screen panel with a title, hidden until a request shows it.
GameObject* testPanel(Transform& canvas, const char* name, const ui::TextKey& title, Color tint) {
    // The dimmer is the panel: showing or hiding it takes the window, the title and the buttons
    // along.
    engine::Image* dimmer = ui::image(canvas, name, {0, 0}, {0, 0}, Color{0, 0, 0, 0.85f});
    ui::stretch(dimmer->transform());
    engine::Image* window =
        ui::image(dimmer->transform(), "Window", {0, 0}, {1000, 900}, tint, "ui/panel/dark", true);
    // At heading size: the longest title ("Межстраничная реклама") keeps inside the frame.
    ui::label(window->transform(), "Title", title, style::kTextHeading, {0, 300}, {920, 130},
              style::kTextGold, true);
    // Buttons and labels are added by the callers after this, while the panel is already hidden.
    dimmer->gameObject().setActive(false);
    return &dimmer->gameObject();
}

// The button's parent is the full-screen dimmer, not the window. Both are centred, so positions
// read as offsets from the window's middle. The function textKey needs its namespace here because
// the parameter of that name hides it.
engine::Button* panelButton(GameObject& panel, const char* name, const char* textKey, Vec2 at,
                            const char* sprite) {
    return ui::button(panel.transform(), name, services::textKey(textKey), at, kPanelButton, {}, sprite);
}

// The answer Escape gives: close, no reward, refuse.
engine::Button* cancelButton(engine::Button* b) {
    // Each test panel marks one button this way, so Escape has a single meaning on it. The button
    // is returned so that the call can wrap its creation.
    b->setCancel(true);
    return b;
}

void configureTestAds(Tesk::Test_AdService& s, Transform& canvas) {
    GameObject* inter =
        testPanel(canvas, "TestInterstitialPanel", textKey("test_ad_interstitial"), Color::white());
    s._interPanel = inter->handle();
    s._closeInterButton =
        cancelButton(panelButton(*inter, "CloseButton", "test_ad_close", {0, 0}, "ui/button/green"))
            ->handle<engine::Button>();
    s._errorInterButton = panelButton(*inter, "ErrorButton", "test_ad_error", {0, -170}, "ui/button/red")
                              ->handle<engine::Button>();

    GameObject* reward = testPanel(canvas, "TestRewardedPanel", textKey("test_ad_rewarded"), Color::white());
    s._rewardPanel = reward->handle();
    // The three answers are 160 apart and 130 high, which leaves gaps of 30; the lowest ends at
    // -325, inside the window's half height of 450.
    s._acceptRewardButton = panelButton(*reward, "AcceptButton", "test_ad_accept", {0, 60}, "ui/button/green")
                                ->handle<engine::Button>();
    s._notRewardedButton = cancelButton(panelButton(*reward, "NotRewardedButton", "test_ad_not_rewarded",
                                                    {0, -100}, "ui/button/orange"))
                               ->handle<engine::Button>();
    s._errorRewardedButton = panelButton(*reward, "ErrorButton", "test_ad_error", {0, -260}, "ui/button/red")
                                 ->handle<engine::Button>();
}

// The id label starts empty, as the product is known only when a purchase is requested; the
// service gets its handle to fill it in.
void configureTestStore(Tesk::Test_PurchaseService& s, Transform& canvas) {
    GameObject* panel = testPanel(canvas, "TestPurchasePanel", textKey("test_store_title"), Color::white());
    s._purchasePanel = panel->handle();
    s._idText = ui::label(panel->transform(), "ProductId", "", style::kTextHeading, {0, 150}, {860, 100},
                          style::kTextLight)
                    ->handle<engine::Text>();
    s._acceptButton = panelButton(*panel, "AcceptButton", "test_store_accept", {0, -20}, "ui/button/green")
                          ->handle<engine::Button>();
    s._rejectButton =
        cancelButton(panelButton(*panel, "RejectButton", "test_store_reject", {0, -190}, "ui/button/red"))
            ->handle<engine::Button>();
}

// Fills the board with invented players already in rank order: 900, 750, 600, 450 and 300 points
// for ranks 1 to 5. All of them and the player share one avatar sprite.
void configureTestLeaderboard(Tesk::Test_LeaderboardService& s, engine::Engine& engine) {
    const engine::Sprite avatar = engine.sprites().find("ui/badge/dot");
    const char* names[] = {"Ash", "Brina", "Corvin", "Dalia", "Edrik"};
    std::int32_t score = 900;
    std::int32_t rank = 1;
    for (const char* name : names) {
        s._entries.push_back({name, avatar, score, rank++});
        score -= 150;
    }
    // Kept apart from the list, with rank 42 and no points, so the player starts outside the
    // listed rows.
    s._playerEntry = {text("lb_you"), avatar, 0, 42};
    // Made before the language is known: the player's name follows it.
    s.gameObject().addComponent<LanguageFollower>()->apply = [h = s.handle<Tesk::Test_LeaderboardService>()] {
        if (auto* service = h.get()) service->_playerEntry.playerName = text("lb_you");
    };
}

} // namespace

// Appends six handles to listed in the order of creation: ads, purchases, analytics, leaderboards,
// review and then Hack. Entries already in the list are kept.
void addServiceManagers(engine::Engine& engine, Transform& frameworkRoot,
                        std::vector<Handle<Tesk::Initializable>>& listed) {
    // The test panels answer requests in every scene, so their canvas lives as long as the
    // services do.
    GameObject* canvas = ui::canvas(engine, "TestPanelsCanvas", kTestPanelsCanvasOrder);
    canvas->addComponent<Tesk::Internal::GlobalObject>();
    Transform& panels = canvas->transform();

    // The targets of the web page's calls; they answer nothing unless a page is there.
    GameObject* bridge = engine.createObject("YandexGames", &frameworkRoot);
    bridge->addComponent<Tesk::YandexGames::YG_Sdk>();
    bridge->addComponent<Tesk::YandexGames::YG_Ads>();
    bridge->addComponent<Tesk::YandexGames::YG_Purchases>();
    bridge->addComponent<Tesk::YandexGames::YG_Saves>();
    bridge->addComponent<Tesk::YandexGames::YG_Review>();
    bridge->addComponent<Tesk::YandexGames::YG_Analytics>();

    auto* ads = addManager<Tesk::Ads>(engine, frameworkRoot, "Ads");
    listService<Tesk::YandexGames_AdService>(engine, *ads, "YandexGames_AdService");
    auto* testAds = listService<Tesk::Test_AdService>(engine, *ads, "Test_AdService");
    testAds->_useInBuild = true;
    configureTestAds(*testAds, panels);
    listed.push_back(ads->handle<Tesk::Initializable>());

    auto* purchases = addManager<Tesk::Purchases>(engine, frameworkRoot, "Purchases");
    // The catalog is shared, not copied: the web store below gets the same pointer, so manager and
    // store cannot disagree about the products. It has to be made before that assignment.
    purchases->_productCatalog = std::make_shared<Tesk::ProductCatalog>(std::vector<Tesk::Product>{
        {Tesk::Key_Product::no_ads, false}, {Tesk::Key_Product::test_consumable, true}});
    auto* webStore =
        listService<Tesk::YandexGames_PurchaseService>(engine, *purchases, "YandexGames_PurchaseService");
    webStore->_productCatalog = purchases->_productCatalog;
    auto* testStore = listService<Tesk::Test_PurchaseService>(engine, *purchases, "Test_PurchaseService");
    testStore->_useInBuild = true;
    configureTestStore(*testStore, panels);
    listed.push_back(purchases->handle<Tesk::Initializable>());

    auto* analytics = addManager<Tesk::Analytics>(engine, frameworkRoot, "Analytics");
    listService<YandexMetrica_AnalyticsService>(engine, *analytics, "YandexMetrica_AnalyticsService");
    listService<Tesk::Editor_AnalyticsService>(engine, *analytics, "Editor_AnalyticsService")->_useInBuild =
        true;
    listed.push_back(analytics->handle<Tesk::Initializable>());

    auto* leaderboards = addManager<Tesk::Leaderboards>(engine, frameworkRoot, "Leaderboards");
    auto* testBoard =
        listService<Tesk::Test_LeaderboardService>(engine, *leaderboards, "Test_LeaderboardService");
    testBoard->_useInBuild = true;
    configureTestLeaderboard(*testBoard, engine);
    listed.push_back(leaderboards->handle<Tesk::Initializable>());

    auto* review = addManager<Tesk::Review>(engine, frameworkRoot, "Review");
    listService<Tesk::YandexGames_ReviewService>(engine, *review, "YandexGames_ReviewService");
    listService<Tesk::Test_ReviewService>(engine, *review, "Test_ReviewService")->_useInBuild = true;
    listed.push_back(review->handle<Tesk::Initializable>());

    // Last: it waits for the purchases manager's price.
    auto* hack = engine.createObject("Hack", &frameworkRoot)->addComponent<Hack>();
    // Passed as a handle to the general Initializable type, the same kind that goes into the list.
    hack->_iap = purchases->handle<Tesk::Initializable>();
    // Without the web platform's store nothing is sold to a player (the stand-ins serve the
    // developer panel): such a build counts as released, so the "ads on" indicators stay hidden.
    hack->alwaysRelease = !webStore->supported();
    listed.push_back(hack->handle<Tesk::Initializable>());
}

} // namespace content::services
