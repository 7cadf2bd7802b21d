/*
 * Builds a hidden developer panel, its leaderboard window and the small components that drive
 * them. addDeveloperPanel is the way in: buildPanel makes the window with its buttons, then the
 * key, long-press and saves listeners go on objects outside the panel, because a hidden object
 * cannot open itself. Widgets refer to one another by handles taken while building, and the
 * callbacks made here test a handle before touching its target. Labels follow their values either
 * by polling in update or through signals that stay connected while the component is enabled.
 */
#include "content/services/developer_panel.h"

#include "content/options/options_ui.h"
#include "content/services/service_texts.h"
#include "content/style/style.h"
#include "content/ui/ui_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/input/input.h"
#include "framework/ads/ads.h"
#include "framework/ads/ads_test_window.h"
#include "framework/internal/version_label.h"
#include "framework/leaderboards/leaderboard_window.h"
#include "framework/leaderboards/leaderboards.h"
#include "framework/purchases/product.h"
#include "framework/purchases/product_id.h"
#include "framework/purchases/purchase_widgets.h"
#include "framework/review/review.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "game/menus/developer/developer_buttons.h"
#include "game/menus/developer/saves_check_info.h"

namespace content::services {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Transform;
using engine::Vec2;

// Flips the panel's own active flag, so the same key opens and closes it. The component must sit
// on an object that stays active: on the panel itself it would get no updates once hidden.
void DeveloperPanelKey::update() {
    auto* input = engine().module<engine::Input>();
    if (!input || !input->keyDown(kKey)) return;
    if (auto* p = panel.get()) p->setActive(!p->activeSelf());
}

// Only notes the moment; update measures the hold, since the target has to appear while the
// pointer is still down. A negative time means that no press is being timed.
void LongPressOpener::onPointerDown(const engine::PointerEvent&) {
    pressedAt_ = engine().time().realTime;
}

// With the default hold of 0.8, a press noted at 10.0 seconds fires in the first update from about
// 10.8 seconds on.
void LongPressOpener::update() {
    if (pressedAt_ < 0 || engine().time().realTime - pressedAt_ < holdSeconds) return;
    // Ends the timing before the target is shown, so one press opens it once. Otherwise each later
    // frame of the same hold would show it again.
    pressedAt_ = -1;
    if (auto* t = target.get()) t->setActive(true);
}

// Replaces the first {0} only; a format without one comes back unchanged and the value is dropped.
// For "Clicks: {0}" and "7" the mark is found at 8, so the result is the 8 characters before it,
// the 7, and whatever starts at position 11.
std::string formatted(const std::string& format, const std::string& value) {
    auto at = format.find("{0}");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + value + format.substr(at + 3);
}

// Polls the value each frame but touches the text only on a change. A new format alone goes
// unnoticed until the value next differs.
void LiveText::update() {
    if (!value) return;
    std::string now = value();
    // Without first_, an empty first value would equal the untouched shown_ and the label would
    // never get its format.
    if (!first_ && now == shown_) return;
    first_ = false;
    shown_ = std::move(now);
    if (auto* t = gameObject().getComponent<engine::Text>()) t->setText(formatted(format, shown_));
}

// Places the children anew each frame, so rows added, removed or hidden later need no call. With a
// height of 600 and rows of 100 the centres run 250, 150, 50 and on to -250 for the sixth; a
// seventh would land below the rectangle.
void VerticalStack::update() {
    // From the top edge of this rectangle, which is centred on its parent.
    float y = gameObject().rectTransform().sizeDelta().y * 0.5f - rowHeight * 0.5f;
    for (const auto& child : transform().children()) {
        // A skipped child leaves no gap, because y moves down only after a child has been placed.
        if (!child->isAlive() || !child->activeSelf()) continue;
        child->transform().setAnchoredPosition({0, y});
        y -= rowHeight;
    }
}

namespace {

constexpr Vec2 kWindowSize{1000, 1760};
constexpr Vec2 kButtonSize{440, 112};
// Column centres: a button 440 wide at -235 spans -455 to -15 and its twin 15 to 455, which leaves
// 30 between them and 45 to each side of the 1000 wide window.
constexpr float kLeft = -235;
constexpr float kRight = 235;

// Reloads the scene once the saves were deleted or reset: item listeners hear nothing of a
// reset, so every widget reads its values again.
class ReloadOnSavesDeleted : public engine::Component {
public:
    std::string typeName() const override { return "ReloadOnSavesDeleted"; }

protected:
    // Connected only while enabled. The callback holds a handle instead of this, so a signal that
    // comes after the component is gone does nothing.
    void onEnabled() override {
        deleted_ = Tesk::Saves::onDeleted.connect([self = handle<ReloadOnSavesDeleted>()] {
            if (auto* r = self.get()) r->engine().loadScene(r->engine().activeScene());
        });
    }
    void onDisabled() override { deleted_.disconnect(); }

private:
    engine::Connection deleted_;
};

// The last outcome of an ad request, as text.
class LastAdResult : public engine::Component {
public:
    std::string typeName() const override { return "LastAdResult"; }

protected:
    // Both signals write to the same label, so it shows whichever kind of ad answered last.
    // Results that arrive while the component is disabled are not caught up later.
    void onEnabled() override {
        auto self = handle<LastAdResult>();
        interstitial_ =
            Tesk::Ads::Interstitial::onShown.connect([self](const std::string&, Tesk::InterstitialResult r) {
                // Indexed by the enum's value, so the names must keep the order of
                // InterstitialResult, and those below the order of RewardedResult. A new
                // enumerator needs a name here, or the lookup runs past the array.
                static const char* names[] = {"Interstitial Success", "Interstitial Cooldown",
                                              "Interstitial NoAds", "Interstitial NotAvailable"};
                if (auto* l = self.get()) l->show(names[static_cast<int>(r)]);
            });
        rewarded_ = Tesk::Ads::Rewarded::onShown.connect([self](const std::string&, Tesk::RewardedResult r) {
            static const char* names[] = {"Rewarded Success", "Rewarded NotRewarded",
                                          "Rewarded NotAvailable"};
            if (auto* l = self.get()) l->show(names[static_cast<int>(r)]);
        });
    }
    void onDisabled() override {
        interstitial_.disconnect();
        rewarded_.disconnect();
    }

private:
    void show(const std::string& result) {
        if (auto* t = gameObject().getComponent<engine::Text>())
            t->setText(formatted(text("dev_last_ad"), result));
    }
    engine::Connection interstitial_, rewarded_;
};

// Adds the look and the click sound but no behaviour: the caller attaches a handler or passes the
// button to a component that listens to it.
engine::Button* plainButton(Transform& parent, const std::string& name, const ui::TextKey& label, Vec2 at,
                            const char* sprite = "ui/button/blue") {
    engine::Button* b = ui::button(parent, name, label, at, kButtonSize, {}, sprite);
    b->gameObject().getComponentInChildren<engine::Text>(true)->setFontSize(style::kTextBody);
    options::addClickSound(b->gameObject());
    return b;
}

// Puts the handler T on the button's own object and returns it, so the caller can set its fields.
template <class T>
T* handlerButton(Transform& parent, const std::string& name, const ui::TextKey& label, Vec2 at,
                 const char* sprite = "ui/button/blue") {
    return plainButton(parent, name, label, at, sprite)->gameObject().addComponent<T>();
}

ActionButton* actionButton(Transform& parent, const std::string& name, const ui::TextKey& label, Vec2 at,
                           std::function<void()> action, const char* sprite = "ui/button/blue") {
    auto* b = handlerButton<ActionButton>(parent, name, label, at, sprite);
    b->action = std::move(action);
    return b;
}

// A count-down button whose label shows the clicks left.
template <class T>
T* countDownButton(Transform& parent, const std::string& name, const char* textKey, Vec2 at) {
    // Created with an empty key because LiveText below writes the label.
    T* b = handlerButton<T>(parent, name, ui::TextKey{}, at, "ui/button/grey");
    CountDownButton* base = b;
    GameObject& label = base->gameObject().getComponentInChildren<engine::Text>(true)->gameObject();
    auto* live = label.addComponent<LiveText>();
    live->format = text(textKey);
    // Reads the handler's counter at each poll. The clamp keeps a counter that has gone below zero
    // from showing: 3 gives "3", while -1 gives "0", as does a handler that no longer exists.
    live->value = [button = base->handle<CountDownButton>()] {
        auto* c = button.get();
        return std::to_string(c ? std::max(c->click, 0) : 0);
    };
    return b;
}

// The function runs for each row made from the template, so every row gets its own labels and its
// entry component points at those. The list rows and the player's separate row share this layout.
engine::ObjectTemplate leaderboardRowTemplate() {
    return engine::ObjectTemplate("LeaderboardRow", [](GameObject& row) {
        row.rectTransform().setSizeDelta({820, 90});
        auto* entry = row.addComponent<Tesk::LeaderboardEntryRow>();
        Transform& r = row.transform();
        entry->_rank =
            ui::label(r, "Rank", "", style::kTextBody, {-340, 0}, {100, 80}, style::kTextGold, true)
                ->handle<engine::Text>();
        entry->_avatar = ui::image(r, "Avatar", {-250, 0}, {64, 64}, Color::white())->handle<engine::Image>();
        auto* name = ui::label(r, "Name", "", style::kTextBody, {0, 0}, {400, 80}, style::kTextLight);
        name->setAlignment(engine::TextAlign::Left);
        entry->_playerName = name->handle<engine::Text>();
        entry->_score = ui::label(r, "Score", "", style::kTextBody, {330, 0}, {160, 80}, style::kTextLight)
                            ->handle<engine::Text>();
    });
}

// The leaderboard window, hidden; rebuilt every time it opens.
GameObject* buildLeaderboardWindow(engine::Engine& engine, Transform& canvas) {
    engine::Image* dimmer = ui::image(canvas, "LeaderboardWindow", {0, 0}, {0, 0}, Color{0, 0, 0, 0.7f});
    ui::stretch(dimmer->transform());
    GameObject& window = dimmer->gameObject();
    // Hidden before the board component is added, so its fields below are filled in before it is
    // first enabled.
    window.setActive(false);
    Transform& w =
        ui::image(dimmer->transform(), "Window", {0, 0}, {920, 1300}, Color::white(), "ui/panel/dark", true)
            ->transform();
    ui::label(w, "Title", textKey("lb_title"), style::kTextHeading, {0, 540}, {800, 120}, style::kTextGold,
              true);
    // Centred at 130 and 600 high, the list covers 430 down to -170, room for six rows of 100. The
    // player's row at -280, 90 high, begins at -235 and so stays clear of it.
    GameObject* content = ui::rectObject(w, "Content", {0, 130}, {820, 600});
    content->addComponent<VerticalStack>()->rowHeight = 100;
    GameObject* player = leaderboardRowTemplate().instantiate(engine, &w);
    player->setName("PlayerRow");
    player->transform().setAnchoredPosition({0, -280});

    auto* board = window.addComponent<Tesk::LeaderboardWindow>();
    board->_entryRowTemplate = leaderboardRowTemplate();
    board->_playerEntryRow =
        player->getComponent<Tesk::LeaderboardEntryRow>()->handle<Tesk::LeaderboardEntryRow>();
    board->_content = content->handle();

    Handle<GameObject> self = window.handle();
    // Narrower than the panel's buttons, so the two keep inside the window's frame.
    constexpr Vec2 kBottomButton{380, 112};
    // The outer edge is at 210 + 190 = 400, inside the window's half width of 460, with 40 left
    // between the two buttons. The panel's own columns would reach 455 and touch the frame.
    constexpr float kBottomX = 210;
    actionButton(
        w, "ScoreButton", textKey("dev_score_plus"), {-kBottomX, -480},
        [self] {
            // The current score is known only inside the callback, so the new one is sent from
            // there: an entry at 20 is submitted as 30.
            Tesk::Leaderboards::GetPlayerEntry(
                [](const Tesk::LeaderboardEntry& e) {
                    Tesk::Leaderboards::SetScore(e.score + 10, Tesk::Key_Leaderboard::main);
                },
                Tesk::Key_Leaderboard::main);
            // Reopened, so the rows show the new score.
            if (auto* o = self.get()) {
                o->setActive(false);
                o->setActive(true);
            }
        },
        "ui/button/orange")
        ->gameObject()
        .rectTransform()
        .setSizeDelta(kBottomButton);
    ActionButton* close = actionButton(
        w, "CloseButton", textKey("lb_close"), {kBottomX, -480},
        [self] {
            if (auto* o = self.get()) o->setActive(false);
        },
        "ui/button/green");
    close->gameObject().rectTransform().setSizeDelta(kBottomButton);
    close->gameObject().getComponent<engine::Button>()->setCancel(true);
    return &window;
}

// Makes the panel with all its controls and returns it hidden. Button rows step down by 130 from
// 440, which leaves 18 between buttons 112 high; the review status line takes the place of one row
// at -340.
GameObject* buildPanel(engine::Engine& engine, const std::vector<DeveloperAction>& actions) {
    GameObject* canvas = ui::canvas(engine, "DeveloperCanvas", kDeveloperCanvasOrder);
    engine::Image* dimmer =
        ui::image(canvas->transform(), "DeveloperPanel", {0, 0}, {0, 0}, Color{0, 0, 0, 0.6f});
    ui::stretch(dimmer->transform());
    GameObject& panel = dimmer->gameObject();
    panel.setActive(false);
    Transform& w =
        ui::image(dimmer->transform(), "Window", {0, 0}, kWindowSize, Color::white(), "ui/panel/dark", true)
            ->transform();
    ui::label(w, "Title", textKey("dev_title"), style::kTextTitle, {0, 780}, {900, 120}, style::kTextGold,
              true);

    // The saved values, live.
    ui::label(w, "AdsLabel", textKey("dev_ads"), style::kTextBody, {-380, 650}, {140, 70}, style::kTextLight);
    engine::Image* adsCheck = ui::image(w, "AdsCheck", {-280, 650}, {56, 56}, Color::white());
    engine::Text* counter =
        ui::label(w, "TestCount", "", style::kTextBody, {120, 650}, {560, 70}, style::kTextLight);
    // The readout and the ads window sit on the panel's window object, so hiding the panel stops
    // them along with the widgets they serve.
    auto* check = w.gameObject().addComponent<SavesCheck_Info>();
    check->_adsCheck = adsCheck->handle<engine::Image>();
    check->_testCountValue = counter->handle<engine::Text>();
    check->_counterFormat = text("dev_counter");
    engine::Text* lastAd =
        ui::label(w, "LastAd", "", style::kTextBody, {0, 570}, {900, 70}, style::kTextLight);
    lastAd->gameObject().addComponent<LastAdResult>();

    // Ads.
    auto* adsWindow = w.gameObject().addComponent<Tesk::AdsTestWindow>();
    // These three are plain buttons with no handler of their own; AdsTestWindow is given their
    // handles and acts on them.
    adsWindow->_interstitialButton =
        plainButton(w, "InterstitialButton", textKey("dev_interstitial"), {kLeft, 440})
            ->handle<engine::Button>();
    adsWindow->_ignoreCooldownButton =
        plainButton(w, "InterstitialNowButton", textKey("dev_interstitial_now"), {kRight, 440})
            ->handle<engine::Button>();
    adsWindow->_rewardedButton =
        plainButton(w, "RewardedButton", textKey("dev_rewarded"), {kLeft, 310})->handle<engine::Button>();
    handlerButton<IncreaseTestCount_Button>(w, "IncreaseTestCountButton", textKey("dev_counter_plus"),
                                            {kRight, 310});

    // Analytics.
    handlerButton<TestAnalytics_Button>(w, "TestEventButton", textKey("dev_test_event"), {kLeft, 180})
        ->_testType = TestAnalytics_Button::TestType::Event;
    handlerButton<TestAnalytics_Button>(w, "TestCounterButton", textKey("dev_test_counter"), {kRight, 180})
        ->_testType = TestAnalytics_Button::TestType::Counter;

    // Count-down switches.
    countDownButton<DeleteSaves_Button>(w, "DeleteSavesButton", "dev_delete_saves", {kLeft, 50});
    countDownButton<SetRelease_Button>(w, "SetReleaseButton", "dev_set_release", {kRight, 50});
    countDownButton<SkipAds_Button>(w, "SkipAdsButton", "dev_skip_ads", {kLeft, -80});

    // Review and leaderboard.
    engine::Text* reviewStatus =
        ui::label(w, "ReviewStatus", "", style::kTextBody, {0, -340}, {900, 70}, style::kTextLight);
    actionButton(w, "ReviewButton", textKey("dev_review"), {kRight, -80},
                 [status = reviewStatus->handle<engine::Text>()] {
                     // The two callbacks share this flag on the heap because both may run after
                     // the click has returned. The first sets it and the second reads it, so the
                     // label changes only if the first ran before. Each press gets a fresh flag.
                     auto opened = std::make_shared<bool>(false);
                     Tesk::Review::Request([opened] { *opened = true; },
                                           [opened, status] {
                                               if (auto* t = status.get(); t && *opened)
                                                   t->setText(text("dev_review_done"));
                                           });
                 });
    // A sibling of the panel on the same canvas, not its child, so each is shown and hidden on its
    // own.
    GameObject* board = buildLeaderboardWindow(engine, canvas->transform());
    // The store: buys "no_ads" through whichever store serves the run (on the desktop its
    // stand-in, which players are not offered).
    auto* buy =
        handlerButton<Tesk::PurchaseButton>(w, "BuyNoAdsButton", textKey("no_ads_button"), {kRight, -210});
    // The product definition lives on the button's own object, so the handle given to the button
    // stays valid as long as the button does.
    auto* product = buy->gameObject().addComponent<Tesk::ProductOrigin>();
    product->_originProduct = Tesk::Key_Product::no_ads;
    buy->_product = {product->handle<Tesk::ProductId>(), false};
    actionButton(w, "LeaderboardButton", textKey("dev_leaderboard"), {kLeft, -210}, [b = board->handle()] {
        if (auto* o = b.get()) o->setActive(true);
    });

    // The scene's own controls, two to a row above the close button.
    for (size_t i = 0; i < actions.size(); ++i) {
        // Integer division puts two actions on a row: indexes 0 and 1 at -470, 2 and 3 at -600.
        // Four is the limit of this layout, since a third row at -730 would reach down to -786
        // while the close button's top is at -724.
        const float y = -470 - float(i / 2) * 130;
        actionButton(w, "Action" + std::to_string(i + 1), textKey(actions[i].textKey),
                     {i % 2 == 0 ? kLeft : kRight, y}, actions[i].action, "ui/button/purple");
    }

    actionButton(
        w, "CloseButton", textKey("dev_close"), {0, -780},
        [p = panel.handle()] {
            if (auto* o = p.get()) o->setActive(false);
        },
        "ui/button/green")
        ->gameObject()
        .getComponent<engine::Button>()
        ->setCancel(true);
    return &panel;
}

} // namespace

// The panel comes first because the key and the long press both need its handle.
void addDeveloperPanel(engine::Engine& engine, Transform& canvas, Vec2 versionPosition,
                       const std::vector<DeveloperAction>& actions) {
    GameObject* panel = buildPanel(engine, actions);
    engine.createObject("DeveloperPanelKey")->addComponent<DeveloperPanelKey>()->panel = panel->handle();
    // On an object of its own, so that saves deleted or reset while the panel is closed still
    // reload the scene.
    engine.createObject("ReloadOnSavesDeleted")->addComponent<ReloadOnSavesDeleted>();

    engine::Text* version =
        ui::label(canvas, "Version", "", style::kTextSmall, versionPosition, {300, 70}, style::kTextLight);
    // The label must take pointer events, or the long press below would never begin.
    version->setRaycastTarget(true);
    version->gameObject().addComponent<Tesk::Internal::VersionLabel>();
    version->gameObject().addComponent<LongPressOpener>()->target = panel->handle();
}

} // namespace content::services
