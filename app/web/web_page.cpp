// The browser build's page: the bridge's requests become calls of the page script's
// `spellreelPage` object (platform/web/page/platform.js), and the page answers through the
// exported spellreel_page_answer, which reaches the bridge components by name. Calls both ways
// run on the page's thread between frames.
#include <emscripten.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/platform_page.h"
#include "app/state_dump.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/screen/screen.h"
#include "engine/ui/hit_test.h"
#include "engine/web/web_requests.h"
#include "framework/yandex_games/bridge.h"
#include "framework/yandex_games/page.h"

namespace app {

namespace {

namespace yg = Tesk::YandexGames;

engine::Engine* g_engine = nullptr;

// The page's tests' requests (spellreel_web_get), by number.
std::map<int, std::shared_ptr<engine::WebRequest>>& webRequests() {
    static std::map<int, std::shared_ptr<engine::WebRequest>> requests;
    return requests;
}

// Calls spellreelPage[name](texts...) on the page when the page script defines it.
void callPage(const char* name, const std::string& a = {}, const std::string& b = {},
              const std::string& c = {}) {
    EM_ASM(
        {
            const page = globalThis.spellreelPage;
            const name = UTF8ToString($0);
            if (page && typeof page[name] == 'function')
                page[name](UTF8ToString($1), UTF8ToString($2), UTF8ToString($3));
        },
        name, a.c_str(), b.c_str(), c.c_str());
}

class WebPage : public yg::Page {
public:
    void ShowInterstitial() override { callPage("showInterstitial"); }
    void ShowRewarded() override { callPage("showRewarded"); }
    void Purchase(const std::string& productId) override { callPage("purchase", productId); }
    void GetPurchasedProducts() override { callPage("getPurchases"); }
    void GetPrices() override { callPage("getPrices"); }
    void Consume(const std::string& productId) override { callPage("consume", productId); }
    void RequestSaves() override { callPage("getSaves"); }
    void SendSaves(const std::string& savesData) override { callPage("setSaves", savesData); }
    void RequestReview() override { callPage("requestReview"); }
    void SendAnalyticsEvent(int counterId, const std::string& eventName,
                            const std::string& eventData) override {
        callPage("reachGoal", std::to_string(counterId), eventName, eventData);
    }
    void GameReady() override { callPage("gameReady"); }
};

template <class C> C* bridge() {
    return g_engine ? g_engine->findComponent<C>(true) : nullptr;
}

// "Component.Method" → the call, with the page's text and number arguments; false when the
// component does not exist (yet: the services are made during the first frames).
using Answer = std::function<bool(const std::string& text, int number)>;
template <class C> Answer textAnswer(void (C::*method)(const std::string&)) {
    return [method](const std::string& text, int) {
        C* c = bridge<C>();
        if (c) (c->*method)(text);
        return c != nullptr;
    };
}
template <class C> Answer numberAnswer(void (C::*method)(int)) {
    return [method](const std::string&, int number) {
        C* c = bridge<C>();
        if (c) (c->*method)(number);
        return c != nullptr;
    };
}
template <class C> Answer plainAnswer(void (C::*method)()) {
    return [method](const std::string&, int) {
        C* c = bridge<C>();
        if (c) (c->*method)();
        return c != nullptr;
    };
}

const std::map<std::string, Answer>& answers() {
    static const std::map<std::string, Answer> table = {
        {"YG_Sdk.HTML_OnSdkInitChecked", numberAnswer(&yg::YG_Sdk::HTML_OnSdkInitChecked)},
        {"YG_Sdk.HTML_OnLanguageReceived", textAnswer(&yg::YG_Sdk::HTML_OnLanguageReceived)},
        {"YG_Ads.HTML_OnInterstitialAction", textAnswer(&yg::YG_Ads::HTML_OnInterstitialAction)},
        {"YG_Ads.HTML_OnRewardedAction", textAnswer(&yg::YG_Ads::HTML_OnRewardedAction)},
        {"YG_Purchases.HTML_OnPaymentsAvailableChecked",
         numberAnswer(&yg::YG_Purchases::HTML_OnPaymentsAvailableChecked)},
        {"YG_Purchases.HTML_OnPurchaseHandled", numberAnswer(&yg::YG_Purchases::HTML_OnPurchaseHandled)},
        {"YG_Purchases.HTML_OnPurchasesReceived", textAnswer(&yg::YG_Purchases::HTML_OnPurchasesReceived)},
        {"YG_Purchases.HTML_OnPricesReceived", textAnswer(&yg::YG_Purchases::HTML_OnPricesReceived)},
        {"YG_Saves.HTML_OnPlayerInitChecked", numberAnswer(&yg::YG_Saves::HTML_OnPlayerInitChecked)},
        {"YG_Saves.HTML_OnSavesSent", numberAnswer(&yg::YG_Saves::HTML_OnSavesSent)},
        {"YG_Saves.HTML_OnSavesReceived", textAnswer(&yg::YG_Saves::HTML_OnSavesReceived)},
        {"YG_Review.HTML_OnReviewOpened", plainAnswer(&yg::YG_Review::HTML_OnReviewOpened)},
        {"YG_Review.HTML_OnReviewClosed", plainAnswer(&yg::YG_Review::HTML_OnReviewClosed)},
    };
    return table;
}

} // namespace

void attachPlatformPage(engine::Engine& engine) {
    static WebPage page;
    g_engine = &engine;
    yg::Page::Install(&page);
    EM_ASM({
        if (globalThis.spellreelPage && spellreelPage.attached) spellreelPage.attached();
    });
}

} // namespace app

// The page's answers: `target` is "Component.Method"; `text` or `number` is its argument.
// Returns 1 when delivered, -1 when its component is not there yet (the page tries again
// later), 0 when there is no such method (logged).
extern "C" EMSCRIPTEN_KEEPALIVE int spellreel_page_answer(const char* target, const char* text, int number) {
    const auto& table = app::answers();
    const auto it = table.find(target ? target : "");
    if (it == table.end()) {
        engine::log::warning(std::string("the page called an unknown method ") +
                             (target ? target : "(none)"));
        return 0;
    }
    return it->second(text ? text : "", number) ? 1 : -1;
}

// Where an active object (found by name or path) is on the screen, as "x,y" fractions of the
// screen's width and height from its top-left corner; empty when it is not on screen. For the
// page's tests, which press objects by name.
extern "C" EMSCRIPTEN_KEEPALIVE const char* spellreel_object_point(const char* nameOrPath) {
    static std::string out;
    out.clear();
    if (!app::g_engine || !nameOrPath) return out.c_str();
    engine::GameObject* object = app::g_engine->find(nameOrPath);
    if (!object) return out.c_str();
    auto* screen = app::g_engine->module<engine::Screen>();
    if (!screen || screen->width() <= 0 || screen->height() <= 0) return out.c_str();
    if (auto p = engine::screenPointOf(*app::g_engine, *object)) {
        char buf[64];
        // The screen's y grows upwards; the page's downwards.
        std::snprintf(buf, sizeof buf, "%.5f,%.5f", double(p->x) / screen->width(),
                      1.0 - double(p->y) / screen->height());
        out = buf;
    }
    return out.c_str();
}

// A field of an active object found by name or path (see app::objectField), as text; empty
// when there is no such object or field. For the page's tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* spellreel_object_field(const char* nameOrPath,
                                                                   const char* field) {
    static std::string out;
    out.clear();
    if (!app::g_engine || !nameOrPath || !field) return out.c_str();
    if (engine::GameObject* object = app::g_engine->find(nameOrPath)) app::objectField(*object, field, out);
    return out.c_str();
}

// The build index of the scene that runs (0 boot, 1 menu, 2 battle), -1 before the first.
extern "C" EMSCRIPTEN_KEEPALIVE int spellreel_active_scene() {
    return app::g_engine ? app::g_engine->activeScene() : -1;
}

// The game's time scale (0 while an ad, a dialogue or the booster choice stops time).
extern "C" EMSCRIPTEN_KEEPALIVE double spellreel_time_scale() {
    return app::g_engine ? double(app::g_engine->time().timeScale) : -1.0;
}

// Web requests made through the game's own request module, for the page's tests: starts a GET
// of `url` (with `totalTimeoutMs` as its time limit when positive) and returns its number,
// 0 when the game has no request module yet.
extern "C" EMSCRIPTEN_KEEPALIVE int spellreel_web_get(const char* url, int totalTimeoutMs) {
    auto* web = app::g_engine ? app::g_engine->module<engine::WebRequests>() : nullptr;
    if (!web || !url) return 0;
    static int next = 0;
    engine::WebRequestOptions options = web->defaults();
    if (totalTimeoutMs > 0) options.totalTimeoutMs = totalTimeoutMs;
    const int number = ++next;
    app::webRequests()[number] = web->get(url, options);
    return number;
}

// How request `number` ended, as JSON ({"result": "Success", "status": 200, "error": "",
// "text": ...}); empty while it runs or when there is no such request.
extern "C" EMSCRIPTEN_KEEPALIVE const char* spellreel_web_result(int number) {
    static std::string out;
    out.clear();
    const auto& requests = app::webRequests();
    const auto it = requests.find(number);
    if (it == requests.end() || !it->second->done()) return out.c_str();
    const engine::WebRequest& r = *it->second;
    static const char* const kResults[] = {"Pending", "Success", "HttpError", "Failed", "Aborted"};
    out = nlohmann::json{{"result", kResults[int(r.result())]},
                         {"status", r.statusCode()},
                         {"error", r.error()},
                         {"text", r.text()}}
              .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return out.c_str();
}

// Seconds of game time since the start (they stop while time is paused or the page is hidden).
extern "C" EMSCRIPTEN_KEEPALIVE double spellreel_game_time() {
    return app::g_engine ? app::g_engine->time().gameTime : -1.0;
}

// 1 while the game's sound is held (the page out of sight, an ad), 0 when it plays.
extern "C" EMSCRIPTEN_KEEPALIVE int spellreel_sound_paused() {
    return app::g_engine && engine::AudioMixer::of(*app::g_engine).paused() ? 1 : 0;
}
