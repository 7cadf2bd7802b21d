// The service framework in the running game, driven by scripts: the developer panel's ad
// buttons and count-down switch, and the "no ads" purchase, which must hide the indicators
// and the open offer at once and hold after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "framework/played_page.h"

namespace fs = std::filesystem;

namespace {

// Plays whole headless games from text scripts and judges them by their exit code, which must be
// 0, and by what they leave behind. A test joins clicks, waits and `expect` lines into one string;
// `run` frames it, writes it out and hands it to a new GameApp. Some tests then read a JSON dump
// of the objects, the saved prefs or the page's list of requests. The folder is emptied before and
// after each test, so no saves pass from one test to the next.
class ServicesRun : public testing::Test {
protected:
    // The process id and the test's name keep tests apart when several processes run them at once.
    // The name is available here because the fixture is built while its test is the current one.
    fs::path dir =
        fs::temp_directory_path() / ("spellreel-services-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // One run of the game on this test's data folder.
    int run(const std::string& script) {
        fs::path file = dir / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the game opens it. `script` must end in a newline, or "quit" would be glued to
        // its last command.
        std::ofstream(file) << "wait-until SCENE 1\n" << script << "quit\n";
        app::Options o;
        o.headless = true;
        o.noRender = true;
        o.dataDir = (dir / "data").string();
        o.script = file.string();
        return app::GameApp(o).run();
    }
};

constexpr const char* kPanel = "DeveloperCanvas/DeveloperPanel";
constexpr const char* kInter = "TestPanelsCanvas/TestInterstitialPanel";

// Needs the developer panel already open. It waits for the ad's panel before closing it and ends
// with a newline, so calls can be chained to show several ads in a row.
std::string showInterstitialNow() {
    return std::string("click ") + kPanel + "/Window/InterstitialNowButton\n" + "wait-until OBJECT " +
           kInter + "\nwait 0.1\nclick " + kInter + "/CloseButton\nwait 0.2\n";
}

TEST_F(ServicesRun, TheDeveloperPanelsAdButtonsFollowTheCooldownAndTheRewardPaysThree) {
    const std::string p = kPanel;
    // Neighbouring literals join before any `+` applies, so "\n" followed by "click " is one
    // string. The plain button must report the cooldown while the "now" button still gets an ad
    // through; accepting the rewarded ad then takes the fresh save's counter from 0 to 3.
    EXPECT_EQ(run("key f12\n"
                  "wait-until OBJECT " +
                  p +
                  "\n"
                  "click " +
                  p +
                  "/Window/InterstitialButton\nwait 0.2\n"
                  "expect " +
                  p + "/Window/LastAd Text.text Last ad: Interstitial Cooldown\n" + showInterstitialNow() +
                  "expect " + p +
                  "/Window/LastAd Text.text Last ad: Interstitial Success\n"
                  "click " +
                  p +
                  "/Window/RewardedButton\n"
                  "wait-until OBJECT TestPanelsCanvas/TestRewardedPanel\nwait 0.1\n"
                  "click TestPanelsCanvas/TestRewardedPanel/AcceptButton\nwait 0.2\n"
                  "expect " +
                  p + "/Window/TestCount Text.text Counter = 3\n"),
              0);
}

TEST_F(ServicesRun, EightClicksOnDeleteSavesResetTheGame) {
    const std::string p = kPanel;
    std::string clicks;
    // The counter is first raised to 1 so that a reset shows. Seven clicks must leave it at 1, and
    // the eighth brings it to 0; the panel is then opened again with F12 before the counter is
    // read.
    for (int i = 0; i < 7; ++i)
        clicks += "click " + p + "/Window/DeleteSavesButton\nwait 0.15\n";
    EXPECT_EQ(run("key f12\nwait-until OBJECT " + p +
                  "\n"
                  "click " +
                  p + "/Window/IncreaseTestCountButton\nwait 0.2\n" + clicks + "expect " + p +
                  "/Window/TestCount Text.text Counter = 1\n"
                  "click " +
                  p +
                  "/Window/DeleteSavesButton\nwait 0.5\n"
                  "key f12\nwait-until OBJECT " +
                  p +
                  "\n"
                  "expect " +
                  p + "/Window/TestCount Text.text Counter = 0\n"),
              0);
}

// The desktop build sells nothing to a player: no "no ads" button in the options and no "ads on"
// indicators (it counts as released). The developer panel still reaches the stand-in store,
// through its own button and through the offer that shown interstitials bring up.
TEST_F(ServicesRun, OnTheDesktopNoAdsIsBoughtOnlyFromTheDeveloperPanel) {
    const std::string p = kPanel;
    const std::string offer = "NoAdsOfferCanvas/NoAdsOffer";
    const std::string store = "TestPanelsCanvas/TestPurchasePanel";
    const fs::path options = dir / "options.json";
    // The dump is taken while the options are open, since the later checks look for their buttons
    // in it. Three interstitials then bring up the offer, and accepting the purchase must hide it
    // within 0.1 of game time.
    ASSERT_EQ(run("wait 0.2\n"
                  "expect Canvas/AdWarning active false\n"
                  "expect Canvas/HackedAdIcon active false\n"
                  "click Canvas/OptionsButton\nwait 0.6\n"
                  "expect OptionsCanvas/OptionsPanel/Dimmer/Window/Settings/AboutButton active true\n"
                  "dump " +
                  options.string() +
                  "\n"
                  "key escape\nwait 0.6\n"
                  "key f12\nwait-until OBJECT " +
                  p + "\n" + showInterstitialNow() + showInterstitialNow() + showInterstitialNow() +
                  "expect " + offer +
                  " active true\n"
                  "click " +
                  p + "/Window/BuyNoAdsButton\nwait-until OBJECT " + store +
                  "\nwait 0.1\n"
                  "click " +
                  store +
                  "/AcceptButton\nwait 0.1\n"
                  "expect " +
                  offer + " active false\n"),
              0);
    // The options' settings page: its buttons by name.
    std::function<const nlohmann::json*(const nlohmann::json&, const std::string&)> find =
        [&](const nlohmann::json& o, const std::string& name) -> const nlohmann::json* {
        // Depth first, the object itself before its children; a branch without a match gives null
        // and the search moves on. The result points into the tree passed in, so that tree must
        // outlive it.
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            for (const auto& child : o["children"])
                if (const auto* found = find(child, name)) return found;
        return nullptr;
    };
    const nlohmann::json dump = nlohmann::json::parse(std::ifstream(options));
    const nlohmann::json* settings = nullptr;
    // Only this canvas is searched, so an object called "Settings" under another root can't be
    // taken by mistake.
    for (const auto& root : dump["objects"])
        if (root["name"] == "OptionsCanvas") settings = find(root, "Settings");
    ASSERT_TRUE(settings);
    std::vector<std::string> buttons;
    for (const auto& child : (*settings)["children"])
        buttons.push_back(child["name"]);
    // Finding a button that must be there shows the list is the real one; the absence checked next
    // would also hold for an empty list.
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "AboutButton"), buttons.end());
    EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "NoAdsButton"), buttons.end())
        << "no store is offered";
    // The prefs file keeps the whole save as one string under "data", so the purchase is looked
    // for as text inside it, not as a JSON field.
    const std::string saved =
        nlohmann::json::parse(std::ifstream(dir / "data" / "prefs.json"))["strings"]["data"]
            .get<std::string>();
    EXPECT_NE(saved.find("ads: False"), std::string::npos);
}

} // namespace

TEST_F(ServicesRun, TheGameTellsThePageItIsReadyOnceTheMenuIsReached) {
    engine::Engine pageSide;
    web_testing::PlayedPage page(pageSide);
    // Entering a battle and leaving it reaches scene 1 a second time. The whole list is compared
    // below, so a repeated "GameReady" fails the test just as a missing one does.
    ASSERT_EQ(
        run("wait 0.2\n"
            "click Canvas/BattlePage/PlayButton\nwait-until SCENE 2\nwait 0.3\n"
            "key escape\nwait 0.5\n"
            "click OptionsCanvas/OptionsPanel/Dimmer/Window/LeaveButton\nwait-until SCENE 1\nwait 0.2\n"),
        0);
    EXPECT_EQ(page.requests, std::vector<std::string>{"GameReady"})
        << "once, though the menu was built twice";
}

TEST_F(ServicesRun, EveryManagerTriesTheWebPlatformsServiceFirst) {
    const fs::path state = dir / "state.json";
    ASSERT_EQ(run("dump " + state.string() + "\n"), 0);
    const nlohmann::json dump = nlohmann::json::parse(std::ifstream(state));
    const nlohmann::json* tesk = nullptr;
    for (const auto& o : dump["objects"])
        if (o["name"] == "Tesk") tesk = &o;
    ASSERT_TRUE(tesk);
    // Manager object → its services in list order.
    std::map<std::string, std::vector<std::string>> lists;
    for (const auto& manager : (*tesk)["children"])
        for (const auto& service : manager["children"])
            lists[manager["name"].get<std::string>()].push_back(service["name"].get<std::string>());
    const std::pair<const char*, const char*> expected[] = {
        {"Saves", "YandexGames_SaveService"},
        {"LangDefiner", "YandexGames_LangDefinerService"},
        {"Ads", "YandexGames_AdService"},
        {"Purchases", "YandexGames_PurchaseService"},
        {"Analytics", "YandexMetrica_AnalyticsService"},
        {"Review", "YandexGames_ReviewService"},
    };
    for (const auto& [manager, first] : expected) {
        SCOPED_TRACE(manager);
        // Indexing the map with an absent manager adds an empty list, so this fails with size 0
        // and stops the test before `front()` is called on nothing.
        ASSERT_GE(lists[manager].size(), 2u) << "a desktop service follows";
        EXPECT_EQ(lists[manager].front(), first);
    }
}

// Escape backs out of the topmost panel only, one at a time: a test ad's panel (as not
// rewarded), then the developer panel, and only then does it reach the options.
TEST_F(ServicesRun, EscapeBacksOutOfTheTopmostPanelOneAtATime) {
    const std::string p = kPanel;
    const std::string rewarded = "TestPanelsCanvas/TestRewardedPanel";
    const std::string options = "OptionsCanvas/OptionsPanel/Dimmer";
    // Four presses in turn: the first closes the ad with the counter still 0 (a paid reward would
    // show 3), the second closes the developer panel while the options stay shut, the third opens
    // the options and the fourth closes them.
    EXPECT_EQ(run("key f12\nwait-until OBJECT " + p + "\nclick " + p +
                  "/Window/RewardedButton\n"
                  "wait-until OBJECT " +
                  rewarded +
                  "\nwait 0.1\n"
                  "key escape\nwait 0.2\n"
                  "expect " +
                  rewarded + " active false\nexpect " + p + " active true\nexpect " + p +
                  "/Window/TestCount Text.text Counter = 0\n"
                  "key escape\nwait 0.2\n"
                  "expect " +
                  p + " active false\nexpect " + options +
                  " active false\n"
                  "key escape\nwait-until OBJECT " +
                  options + "\nwait 0.6\nkey escape\nwait 0.8\nexpect " + options + " active false\n"),
              0);
}
