#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>

#include "app/game_app.h"
#include "content/art/art_kit.h"
#include "content/battle/battle_config.h"
#include "content/localization/localization_setup.h"
#include "content/slot/slot_config.h"
#include "content/sound/sound_kit.h"
#include "engine/assets/sprite.h"
#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace {

class ScriptedRun : public testing::Test {
protected:
    fs::path dir =
        fs::temp_directory_path() / ("spellreel-run-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::string& script, bool noRender = false, bool developerKeys = false,
            std::optional<unsigned long long> seed = {}) {
        fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        content::setAssetsDir(SPELLREEL_TEST_ASSETS_DIR);
        app::Options o;
        o.headless = true;
        o.noRender = noRender;
        o.developerKeys = developerKeys;
        o.seed = seed;
        o.dataDir = (dir / "data").string();
        o.script = file.string();
        return app::GameApp(o).run();
    }
    std::string path(const char* name) const { return (dir / name).string(); }
};

struct Rgb {
    int r, g, b;
};

Rgb pixelAt(SDL_Surface* s, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    auto* px = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    Rgb out{px[0], px[1], px[2]};
    SDL_FreeSurface(rgba);
    return out;
}

} // namespace

TEST_F(ScriptedRun, ClickingPlayOpensTheBattleAndTheDumpShowsIt) {
    int rc = run("wait-until SCENE 1\n"
                 "click Canvas/BattlePage/PlayButton\n"
                 "wait-until SCENE 2\n"
                 "expect Canvas/SceneName Text.text Meadow · 1\n"
                 "dump " +
                 path("state.json") +
                 "\n"
                 "screenshot " +
                 path("battle.png") +
                 "\n"
                 "quit\n");
    ASSERT_EQ(rc, 0);

    nlohmann::json state = nlohmann::json::parse(std::ifstream(path("state.json")));
    EXPECT_EQ(state["activeScene"], 2);
    // The battle starts paused: game time waits for the first booster choice.
    EXPECT_EQ(state["timeScale"], 0.0);
    bool sawCanvas = false;
    for (auto& o : state["objects"])
        if (o["name"] == "Canvas") sawCanvas = true;
    EXPECT_TRUE(sawCanvas);
    EXPECT_TRUE(state.contains("preferences"));

    SDL_Surface* shot = IMG_Load(path("battle.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    // The battle's background is the meadow, drawn at its own size on a 540×960 screen; the
    // orange Back button sits top left (reference (-400, 860) from the centre, screen (70, 50)),
    // its outlined label in the middle: the button is looked at left of the label.
    engine::SpriteRegistry art; // the run's own registry went with its engine
    content::registerArtKit(true, art);
    const engine::SpriteData* meadow = art.prepared(art.find("location/meadow"));
    ASSERT_TRUE(meadow && meadow->pixels);
    for (auto [x, y] : {std::pair{4, 4}, std::pair{500, 700}}) {
        Rgb at = pixelAt(shot, x, y);
        const auto* want = meadow->pixels->data() + (size_t(y) * size_t(meadow->width) + size_t(x)) * 4;
        EXPECT_NEAR(at.r, want[0], 12) << x << "," << y;
        EXPECT_NEAR(at.g, want[1], 12) << x << "," << y;
        EXPECT_NEAR(at.b, want[2], 12) << x << "," << y;
    }
    Rgb button = pixelAt(shot, 30, 50);
    EXPECT_GT(button.r, 180);
    EXPECT_GT(button.r, button.g);
    EXPECT_GT(button.g, button.b);
    SDL_FreeSurface(shot);
}

// Headless there is no sound device: music and clicks play through the silent back end, and
// not one clip of the sound kit is synthesised.
TEST_F(ScriptedRun, AHeadlessRunThroughMenuAndBattleMakesNoClip) {
    const auto before = content::soundKitClipsMade();
    EXPECT_EQ(
        run("wait-until SCENE 1\nclick Canvas/BattlePage/PlayButton\nwait-until SCENE 2\nwait 1\nquit\n",
            true),
        0);
    EXPECT_EQ(content::soundKitClipsMade(), before);
}

// A fresh save in the real menu: the play pointer and the closed upgrade icon; swipes page the
// locations; the developer panel's control opens every level of the shown location, and a
// level button starts its level.
TEST_F(ScriptedRun, TheMenuFromAFreshSaveSwipesLocationsAndStartsAChosenLevel) {
    EXPECT_EQ(run("wait-until SCENE 1\n"
                  "wait 0.3\n"
                  "expect Canvas/BattlePage/PlayPointer active true\n"
                  "expect Canvas/LowerPanel/UpgradeIcon/Closed active true\n"
                  "expect Canvas/BattlePage/LocationModel/Level1/Next active true\n"
                  "expect Canvas/BattlePage/LocationModel/Level2/Closed active true\n"
                  "swipe 420 480 120 490\n"
                  "wait 0.2\n"
                  "expect Canvas/BattlePage BattlePage.shown 1\n"
                  "expect Canvas/BattlePage/LocationModel/Level1/Closed active true\n"
                  "swipe 300 300 310 700\n"
                  "wait 0.2\n"
                  "expect Canvas/BattlePage BattlePage.shown 1\n"
                  "key f12\n"
                  "wait 0.2\n"
                  "click DeveloperCanvas/DeveloperPanel/Window/Action1\n"
                  "wait 0.3\n"
                  "key f12\n"
                  "swipe 120 480 420 480\n"
                  "wait 0.2\n"
                  "expect Canvas/BattlePage BattlePage.cheat true\n"
                  "expect Canvas/BattlePage/LocationModel/Level3/Next active true\n"
                  "click Canvas/BattlePage/LocationModel/Level3/Next\n"
                  "wait-until SCENE 2\n"
                  "quit\n",
                  true),
              0);
    const std::string saved =
        nlohmann::json::parse(std::ifstream(path("data/prefs.json")))["strings"]["data"].get<std::string>();
    EXPECT_NE(saved.find("location: 0 | level: 2 |"), std::string::npos) << saved.substr(0, 80);
}

TEST_F(ScriptedRun, FailingCommandNamesItsLineAndFails) {
    engine::log::Capture capture(engine::log::Level::Error);
    int rc = run("wait-until SCENE 1\n# the label is not this\nexpect Canvas/BattlePage/PlayButton/Label "
                 "Text.text Nope\nquit\n",
                 true);
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(capture.contains("script.txt:3: expect Canvas/BattlePage/PlayButton/Label Text.text Nope: "
                                 "expected 'Nope', found 'Play'"))
        << (capture.lines().empty() ? "" : capture.lines().back());
}

TEST_F(ScriptedRun, BadScriptIsRejectedBeforeTheGameStarts) {
    engine::log::Capture capture(engine::log::Level::Error);
    EXPECT_EQ(run("wait 1\nteleport 3 4\n", true), 1);
    EXPECT_TRUE(capture.contains("script.txt:2: unknown command 'teleport'"));
}

namespace {

// The fields of every component of one type in a dump, depth first.
void componentsOfType(const nlohmann::json& object, const std::string& type,
                      std::vector<nlohmann::json>& out) {
    for (auto& c : object["components"])
        if (c["type"] == type) out.push_back(c);
    for (auto& k : object["children"])
        componentsOfType(k, type, out);
}

std::vector<nlohmann::json> componentsOfType(const nlohmann::json& state, const std::string& type) {
    std::vector<nlohmann::json> out;
    for (auto& o : state["objects"])
        componentsOfType(o, type, out);
    return out;
}

// The first object of this name under `object`, depth first; null when there is none.
const nlohmann::json* objectNamed(const nlohmann::json& object, const std::string& name) {
    for (auto& k : object["children"]) {
        if (k["name"] == name) return &k;
        if (const nlohmann::json* found = objectNamed(k, name)) return found;
    }
    return nullptr;
}

// The text an active label shows, or "(hidden)".
std::string labelText(const nlohmann::json& under, const std::string& name) {
    const nlohmann::json* o = objectNamed(under, name);
    if (!o || !o->value("active", true)) return "(hidden)";
    for (auto& c : (*o)["components"])
        if (c["type"] == "Text") return c["text"].get<std::string>();
    return "(no text)";
}

} // namespace

// Only the panel's own close resumes a battle the options panel paused: the developer keys
// (with --developer-keys: add a reel, spin) do nothing under it, and work again once it has
// closed.
TEST_F(ScriptedRun, DeveloperKeysDoNotResumeABattleTheOptionsPanelPaused) {
    const std::string script = "wait-until SCENE 1\n"
                               "click Canvas/BattlePage/PlayButton\n"
                               "wait-until SCENE 2\n"
                               "wait-until OBJECT Card0\n"
                               "click Card0\n" // the first reel: the battle runs
                               "wait 1\n"
                               "key escape\n"
                               "wait-until OBJECT OptionsCanvas/OptionsPanel/Dimmer\n"
                               "key 1\nkey 2\nkey 3\nkey 4\n"
                               "key space\n"
                               "wait 1\n" // frames in which a spin or a cooldown would move on
                               "dump " +
                               path("under.json") +
                               "\n"
                               "key escape\n"
                               "wait 1\n" // the close animation
                               "key 1\nkey 2\nkey 3\nkey 4\n"
                               "dump " +
                               path("closed.json") + "\nquit\n";
    ASSERT_EQ(run(script, true, true), 0);
    nlohmann::json under = nlohmann::json::parse(std::ifstream(path("under.json")));
    EXPECT_EQ(under["timeScale"], 0.0);
    auto slots = componentsOfType(under, "SlotGame");
    ASSERT_EQ(slots.size(), 1u);
    const std::string chosen = slots[0]["addedReels"];
    EXPECT_TRUE(chosen == "Air" || chosen == "Fire" || chosen == "Lightning" || chosen == "Water") << chosen;
    for (auto& reel : componentsOfType(under, "UISGReel"))
        EXPECT_NE(reel["reelState"], "Spinning") << reel["ID"];
    nlohmann::json closed = nlohmann::json::parse(std::ifstream(path("closed.json")));
    EXPECT_EQ(closed["timeScale"], 1.0);
    EXPECT_EQ(componentsOfType(closed, "SlotGame").at(0)["addedReels"], "Air Fire Lightning Water");
}

// The battle's enemies in the running game: the first stage of the saved level spawns once the
// slot machine is ready, its enemies walk down the lane with their hit boxes on the "Enemy"
// layer, and deaths (here by the developer hit key) move the experience bar and the count.
TEST_F(ScriptedRun, EnemiesWalkDownTheLaneAndTheirDeathsFillTheBar) {
    const std::string script = "wait-until SCENE 1\n"
                               "click Canvas/BattlePage/PlayButton\n"
                               "wait-until SCENE 2\n"
                               "wait-until OBJECT Card0\n"
                               "click Card0\n" // the first choice: the battle runs
                               "wait 3\n"
                               "dump " +
                               path("walking.json") +
                               "\n"
                               "key k\nwait 0.2\nkey k\nwait 1\n"
                               "dump " +
                               path("after.json") + "\nquit\n";
    ASSERT_EQ(run(script, true, true), 0);

    nlohmann::json walking = nlohmann::json::parse(std::ifstream(path("walking.json")));
    auto spawners = componentsOfType(walking, "EnemySpawner");
    ASSERT_EQ(spawners.size(), 1u);
    EXPECT_EQ(spawners[0]["spawning"], true);
    auto enemies = componentsOfType(walking, "BaseEnemy");
    ASSERT_GE(enemies.size(), 1u);
    for (auto& e : enemies) {
        EXPECT_EQ(e["stage"], 0);
        EXPECT_EQ(e["alive"], true);
        EXPECT_LT(e["y"].get<double>(), 3.2) << "below the spawn line";
        EXPECT_LE(std::abs(e["x"].get<double>()), content::loadBattleScene().spawnHalfWidth / 100 + 1e-4)
            << "on the lane";
        EXPECT_FALSE(e["kind"].get<std::string>().empty());
    }
    bool enemyLayer = false;
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& o) {
        for (auto& c : o["components"])
            if (c["type"] == "BoxCollider" && o["layer"] == 8) enemyLayer = true;
        for (auto& k : o["children"])
            visit(k);
    };
    for (auto& o : walking["objects"])
        visit(o);
    EXPECT_TRUE(enemyLayer);
    EXPECT_EQ(componentsOfType(walking, "XpView").at(0)["caption"], "0/10");
    EXPECT_EQ(componentsOfType(walking, "StagesView").at(0)["label"], "Wave 1/3");

    nlohmann::json after = nlohmann::json::parse(std::ifstream(path("after.json")));
    const auto spawner = componentsOfType(after, "EnemySpawner").at(0);
    EXPECT_GE(spawner["deadEnemies"].get<int>(), 1);
    EXPECT_NE(componentsOfType(after, "XpView").at(0)["caption"], "0/10");
}

// --battle-crowd, the frame-rate measure's battle: five reels and sixty enemies that outlast
// the run, the level spawning no more and its choices passed over; the run ends by itself with
// its frames per second.
TEST_F(ScriptedRun, ACrowdedBattleHasFiveReelsAndSixtyEnemiesAndEndsWithItsFrameRate) {
    std::ofstream(dir / "script.txt") << "wait-until SCENE 1\n"
                                         "click Canvas/BattlePage/PlayButton\n"
                                         "wait-until SCENE 2\n"
                                         "wait 3\n"
                                         "dump " +
                                             path("crowd.json") +
                                             "\n"
                                             "wait 60\n";
    content::setAssetsDir(SPELLREEL_TEST_ASSETS_DIR);
    app::Options o;
    o.headless = true;
    o.noRender = true;
    o.battleCrowd = true;
    o.dataDir = (dir / "data").string();
    o.script = (dir / "script.txt").string();
    engine::log::Capture capture(engine::log::Level::Info);
    ASSERT_EQ(app::GameApp(o).run(), 0);

    nlohmann::json crowd = nlohmann::json::parse(std::ifstream(path("crowd.json")));
    EXPECT_EQ(componentsOfType(crowd, "SlotGame").at(0)["reels"], 5);
    int standing = 0;
    for (auto& e : componentsOfType(crowd, "BaseEnemy"))
        if (e["alive"] == true && e["maxHp"].get<double>() > 1e6) ++standing;
    EXPECT_EQ(standing, 60);
    EXPECT_TRUE(capture.contains("5 reels, 60 enemies"))
        << (capture.lines().empty() ? "" : capture.lines().back());
}

// The developer keys and their hint belong to --developer-keys: a player's battle has neither,
// so K (a hit on the whole wave) leaves the enemies as they were and no hint shows.
TEST_F(ScriptedRun, APlayersBattleHasNoDeveloperKeysNorTheirHint) {
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "--developer-keys" : "player");
        ASSERT_EQ(run("wait-until SCENE 1\n"
                      "click Canvas/BattlePage/PlayButton\n"
                      "wait-until SCENE 2\n"
                      "wait-until OBJECT Card0\n"
                      "click Card0\n"
                      "wait-until OBJECT Enemy\n"
                      "key k\nwait 0.1\n"
                      "dump " +
                          path("state.json") + "\nquit\n",
                      true, developer),
                  0);
        nlohmann::json state = nlohmann::json::parse(std::ifstream(path("state.json")));
        bool hint = false;
        std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& o) {
            if (o["name"] == "DeveloperHint") hint = true;
            for (auto& k : o["children"])
                visit(k);
        };
        for (auto& o : state["objects"])
            visit(o);
        EXPECT_EQ(hint, developer);
        bool hit = false;
        for (auto& e : componentsOfType(state, "BaseEnemy"))
            if (e["health"].get<double>() < e["maxHp"].get<double>()) hit = true;
        EXPECT_EQ(hit, developer);
    }
}

// Each case is a run of its own: the framework keeps some state per process.
class LanguageRun : public ScriptedRun {
protected:
    ~LanguageRun() override { content::setLanguageChoice({}); }
    // Runs the menu with the options open in `choice`, expecting these two texts.
    void expectTexts(content::LanguageChoice choice, const std::string& menu, const std::string& close) {
        content::setLanguageChoice(std::move(choice));
        EXPECT_EQ(run("wait-until SCENE 1\n"
                      "expect Canvas/BattlePage/PlayButton/Label Text.text " +
                          menu +
                          "\n"
                          "click Canvas/OptionsButton\n"
                          "wait-until OBJECT CloseButton\n"
                          "expect OptionsCanvas/OptionsPanel/Dimmer/Window/CloseButton/Label Text.text " +
                          close + "\nquit\n",
                      true),
                  0);
    }
};

TEST_F(LanguageRun, TheSystemLocaleChoosesTheLanguage) {
    expectTexts({"ru_RU.UTF-8", std::nullopt}, "Играть", "Закрыть");
}

TEST_F(LanguageRun, TheCommandLineLanguageWinsOverTheLocale) {
    expectTexts({"ru_RU.UTF-8", Tesk::Language::TR}, "Oyna", "Kapat");
}

TEST_F(LanguageRun, ACLocaleShowsEnglish) {
    expectTexts({"C", std::nullopt}, "Play", "Close");
}

namespace {

// The English texts of the keys that have a translation of their own in `language`, each as a
// pattern (a "{0}" token stands for any value).
std::vector<std::pair<std::string, std::regex>> untranslatedEnglish(Tesk::Language language) {
    std::ifstream in(std::string(SPELLREEL_TEST_ASSETS_DIR) + "/config/localization_main.csv");
    std::stringstream text;
    text << in.rdbuf();
    auto strings = content::parseStrings(text.str(), "localization_main.csv");
    std::vector<std::pair<std::string, std::regex>> out;
    for (const auto& t : strings->_translations) {
        if (t.Key().empty() || t.en.empty() || t.Get(language) == t.en) continue;
        std::string pattern;
        for (size_t i = 0; i < t.en.size(); ++i) {
            if (t.en[i] == '{') {
                if (size_t close = t.en.find('}', i); close != std::string::npos) {
                    pattern += ".*";
                    i = close;
                    continue;
                }
            }
            if (std::string_view("\\^$.|?*+()[]{}").find(t.en[i]) != std::string_view::npos) pattern += '\\';
            pattern += t.en[i];
        }
        out.emplace_back(t.Key(), std::regex(pattern));
    }
    return out;
}

// The texts of the active objects of a dump, with their paths.
void visibleTexts(const nlohmann::json& object, const std::string& path,
                  std::vector<std::pair<std::string, std::string>>& out) {
    if (!object["active"].get<bool>()) return;
    const std::string here = path + "/" + object["name"].get<std::string>();
    for (auto& c : object["components"])
        if (c["type"] == "Text" && !c["text"].get<std::string>().empty())
            out.emplace_back(here, c["text"].get<std::string>());
    for (auto& k : object["children"])
        visibleTexts(k, here, out);
}

} // namespace

// Every screen a player can reach (menu pages, options, the stand-in store, ad panels and
// offer, the developer panel and its leaderboard, the battle's choice, options and result), in
// Russian and Turkish: no text shows the English of a key that has a translation.
class ScreenWalk : public LanguageRun {
protected:
    void walkEveryScreen(Tesk::Language language) {
        const std::vector<std::string> screens = {
            "menu",     "upgrade",      "options", "store",  "developer",      "leaderboard",
            "rewarded", "interstitial", "offer",   "choice", "battle_options", "result"};
        content::setLanguageChoice({"C", language});
        auto dump = [&](const std::string& screen) {
            return "dump " + path((screen + ".json").c_str()) + "\n";
        };
        const std::string script =
            "wait-until SCENE 1\nwait 0.5\n" + dump("menu") +
            "click-if Canvas/LowerPanel/UpgradeIcon\nwait 0.5\n" + dump("upgrade") +
            "click-if Canvas/LowerPanel/BattleIcon\nwait 0.3\n"
            "click Canvas/OptionsButton\nwait-until OBJECT CloseButton\nwait 1\n" +
            dump("options") +
            // The stand-in store, where the options offer the purchase.
            "click-if NoAdsButton\nwait 0.5\n" + dump("store") +
            "click-if TestPanelsCanvas/TestPurchasePanel/RejectButton\nwait 0.3\nkey escape\nwait 1\n"
            "key f12\nwait 0.5\n" +
            dump("developer") + "click DeveloperCanvas/DeveloperPanel/Window/LeaderboardButton\nwait 0.5\n" +
            dump("leaderboard") +
            "click DeveloperCanvas/LeaderboardWindow/Window/CloseButton\nwait 0.3\n"
            "click DeveloperCanvas/DeveloperPanel/Window/RewardedButton\nwait 0.5\n" +
            dump("rewarded") +
            "click TestPanelsCanvas/TestRewardedPanel/AcceptButton\nwait 0.3\n"
            "click DeveloperCanvas/DeveloperPanel/Window/InterstitialNowButton\nwait 0.5\n" +
            dump("interstitial") +
            // Shown interstitials bring the no-ads offer.
            "repeat-until OBJECT NoAdsOffer 60\n"
            "click-if TestPanelsCanvas/TestInterstitialPanel/CloseButton\nwait 0.3\n"
            "click-if DeveloperCanvas/DeveloperPanel/Window/InterstitialNowButton\nwait 0.3\nend\n"
            "click-if TestPanelsCanvas/TestInterstitialPanel/CloseButton\nwait 0.5\n" +
            dump("offer") +
            "click DeveloperCanvas/DeveloperPanel/Window/CloseButton\nwait 0.3\n"
            "click NoAdsOfferCanvas/NoAdsOffer/Window/CloseButton\nwait 0.3\n"
            "click Canvas/BattlePage/PlayButton\nwait-until SCENE 2\nwait-until OBJECT Card0\nwait 1\n" +
            dump("choice") + "click Card0\nwait 1\nkey escape\nwait 1\n" + dump("battle_options") +
            "key escape\nwait 1\n"
            "repeat-until OBJECT ExitButton 600\nclick-if Card0\nwait 1\nend\nwait 1\n" +
            dump("result") + "click ExitButton\nwait-until SCENE 1\nquit\n";
        ASSERT_EQ(run(script, true), 0);

        const auto english = untranslatedEnglish(language);
        ASSERT_GT(english.size(), 50u);
        for (const std::string& screen : screens) {
            nlohmann::json state = nlohmann::json::parse(std::ifstream(path((screen + ".json").c_str())));
            std::vector<std::pair<std::string, std::string>> texts;
            for (auto& o : state["objects"])
                visibleTexts(o, "", texts);
            EXPECT_FALSE(texts.empty()) << screen;
            for (const auto& [where, shown] : texts)
                for (const auto& [key, pattern] : english)
                    EXPECT_FALSE(std::regex_match(shown, pattern))
                        << screen << ": " << where << " shows \"" << shown << "\", the English of " << key;
        }
    }
};

TEST_F(ScreenWalk, EveryVisibleTextOfEveryScreenIsInRussian) {
    walkEveryScreen(Tesk::Language::RU);
}

TEST_F(ScreenWalk, EveryVisibleTextOfEveryScreenIsInTurkish) {
    walkEveryScreen(Tesk::Language::TR);
}

// The options' language switch changes every text at once, is kept for the next start over the
// system's locale, and yields to the command line's language.
TEST_F(LanguageRun, TheOptionsLanguageAppliesAtOnceAndIsKeptOverTheLocaleNotOverTheCommandLine) {
    content::setLanguageChoice({"ru_RU.UTF-8", std::nullopt});
    EXPECT_EQ(
        run("wait-until SCENE 1\n"
            "expect Canvas/BattlePage/PlayButton/Label Text.text Играть\n"
            "click Canvas/OptionsButton\n"
            "wait-until OBJECT CloseButton\n"
            "click OptionsCanvas/OptionsPanel/Dimmer/Window/Settings/LanguageEN\n"
            "wait 0.3\n"
            "expect Canvas/BattlePage/PlayButton/Label Text.text Play\n"
            "expect OptionsCanvas/OptionsPanel/Dimmer/Window/CloseButton/Label Text.text Close\n"
            "expect OptionsCanvas/OptionsPanel/Dimmer/Window/Settings/LanguageEN LanguageButton.selected "
            "true\n"
            "quit\n",
            true),
        0);
    expectTexts({"ru_RU.UTF-8", std::nullopt}, "Play", "Close");
    expectTexts({"ru_RU.UTF-8", Tesk::Language::TR}, "Oyna", "Kapat");

    // In battle too: the written texts (the wave, the level's name) follow at once.
    content::setLanguageChoice({"ru_RU.UTF-8", std::nullopt});
    EXPECT_EQ(run("wait-until SCENE 1\n"
                  "click Canvas/BattlePage/PlayButton\n"
                  "wait-until SCENE 2\n"
                  "expect Canvas/WaveLabel Text.text Wave 1/3\n"
                  "wait-until OBJECT Card0\n"
                  "click Card0\n"
                  "wait 1\n"
                  "click Canvas/OptionsButton\n"
                  "wait-until OBJECT CloseButton\n"
                  "wait 1\n"
                  "click OptionsCanvas/OptionsPanel/Dimmer/Window/Settings/LanguageRU\n"
                  "wait 0.3\n"
                  "expect Canvas/SceneName Text.text Луг · 1\n"
                  "expect Canvas/WaveLabel Text.text Волна 1/3\n"
                  "quit\n",
                  true),
              0);
}

// A whole battle in the running game, with the four reels the developer keys add (and C
// closing each stage's choice): the reels spin while enemies come within reach, their magics
// kill, the battle ends in one of its two panels with the money saved, the level moves on
// after a victory only, and the panel's exit goes back to the menu, its restart to the battle.
TEST_F(ScriptedRun, AFullBattleEndsInAPanelThatPaysAndItsButtonsLeave) {
    std::string battle = "key 2\nwait 0.2\nkey 4\nwait 0.2\nkey 3\nwait 0.2\nkey 1\n";
    for (int i = 0; i < 30; ++i)
        battle += "wait 4\nkey c\n";
    battle += "wait 1.5\n";
    std::string script = "wait-until SCENE 1\nclick Canvas/BattlePage/PlayButton\nwait-until SCENE 2\n" +
                         battle + "dump " + path("end.json") + "\n";
    // Both panels put their buttons at the same place: the open one takes the tap.
    script += "tap 360 575\nwait-until SCENE 2\nwait 0.5\ndump " + path("restarted.json") + "\n";
    script += battle + "dump " + path("end2.json") + "\ntap 180 575\nwait-until SCENE 1\nwait 0.5\ndump " +
              path("menu.json") + "\n";
    // The developer keys add the reels and close the choices the full bars open.
    ASSERT_EQ(run(script + "quit\n", true, true), 0);

    // Which panel opened and what it paid.
    auto outcome = [&](const char* file, bool& won) {
        nlohmann::json state = nlohmann::json::parse(std::ifstream(path(file)));
        auto victory = componentsOfType(state, "VictoryPanel");
        auto defeat = componentsOfType(state, "DefeatPanel");
        EXPECT_EQ(victory.size(), 1u);
        EXPECT_EQ(defeat.size(), 1u);
        if (victory.empty() || defeat.empty()) return 0;
        won = victory[0]["open"] == true;
        EXPECT_NE(won, defeat[0]["open"] == true) << file << ": exactly one panel opens";
        return std::stoi((won ? victory : defeat)[0]["reward"].get<std::string>());
    };
    bool won = false, won2 = false;
    const int reward = outcome("end.json", won), reward2 = outcome("end2.json", won2);
    EXPECT_GT(reward, 0);
    nlohmann::json end = nlohmann::json::parse(std::ifstream(path("end.json")));
    auto players = componentsOfType(end, "Player");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]["attacking"], false);
    EXPECT_EQ(players[0]["animation"], won ? "5. Win" : "4. Death");
    // The open panel says what the battle brought: the level passed and the one it opens, or
    // the level lost and an upgrade the reward pays for (the cheapest first: the first
    // element's common damage level).
    {
        const nlohmann::json* panel = nullptr;
        for (auto& o : end["objects"])
            if (!panel) panel = objectNamed(o, won ? "VictoryPanel" : "DefeatPanel");
        ASSERT_NE(panel, nullptr);
        const int firstPrice = content::loadMagicUpgrades().commonPrices.at(0);
        const std::string step = std::to_string(content::loadMagicUpgrades().commonDamagePerLevel);
        if (won) {
            EXPECT_EQ(labelText(*panel, "Info0"), "Level passed: Meadow · 1");
            EXPECT_EQ(labelText(*panel, "Info1"), "Now open: Meadow · 2");
        } else {
            EXPECT_EQ(labelText(*panel, "Info0"), "Not passed yet: Meadow · 1");
            EXPECT_EQ(labelText(*panel, "Info1"),
                      reward >= firstPrice
                          ? "Upgrade Air wave: +" + step + " damage for " + std::to_string(firstPrice)
                          : std::string("Save coins for upgrades"));
        }
    }

    nlohmann::json restarted = nlohmann::json::parse(std::ifstream(path("restarted.json")));
    auto fresh = componentsOfType(restarted, "Player");
    ASSERT_EQ(fresh.size(), 1u) << "the battle again";
    EXPECT_EQ(fresh[0]["attacking"], true);
    for (const char* panel : {"VictoryPanel", "DefeatPanel"})
        EXPECT_EQ(componentsOfType(restarted, panel).at(0)["open"], false) << panel;
    nlohmann::json menu = nlohmann::json::parse(std::ifstream(path("menu.json")));
    EXPECT_TRUE(componentsOfType(menu, "Player").empty());

    // What the two battles stored on a fresh save: both rewards, and a level further for each
    // victory only.
    nlohmann::json prefs = nlohmann::json::parse(std::ifstream(dir / "data" / "prefs.json"));
    const std::string blob = prefs["strings"]["data"].get<std::string>();
    EXPECT_NE(blob.find("money_amount: " + std::to_string(reward + reward2) + " "), std::string::npos)
        << blob;
    EXPECT_NE(blob.find("| level: " + std::to_string(int(won) + int(won2)) + " "), std::string::npos) << blob;
}

// The whole game by keyboard alone, from a fresh save: arrows and Return start the first level,
// a number key picks each offered card, Escape leaves the result panel for the menu, and
// arrows and Return open the upgrade page and buy the first upgrade. No pointer event at all.
TEST_F(ScriptedRun, ABattleAndAPurchaseByKeyboardAlone) {
    std::string script = "wait-until SCENE 1\nwait 0.5\n";
    // From the first control: down to Play.
    script += "key tab\nkey down\nkey down\nkey down\nwait 0.1\n"
              "screenshot " +
              path("play.png") + "\nkey return\nwait-until SCENE 2\n";
    for (int i = 0; i < 30; ++i)
        script += "wait 4\nkey 1\n";

    script += "wait 1.5\ndump " + path("end.json") + "\nkey escape\nwait-until SCENE 1\nwait 1\n";
    // Down to the bottom bar, right to the upgrade page, up to the first row's price.
    for (int i = 0; i < 6; ++i)
        script += "key down\nwait 0.1\n";
    script += "key right\nkey return\nwait 1\nkey up\nkey up\nkey up\nwait 0.1\nscreenshot " +
              path("buy.png") + "\nkey return\nwait 0.5\nquit\n";
    // A seed whose battle is won, so that the reward pays for the upgrade.
    ASSERT_EQ(run(script, false, false, 1), 0);

    // The ring marks the focused control: a bright line along the top and bottom edges (within
    // a few pixels of them) of Play, then of the first upgrade's price.
    auto ringAround = [&](const char* file, int x0, int y0, int x1, int y1) {
        SDL_Surface* shot = IMG_Load(path(file).c_str());
        ASSERT_NE(shot, nullptr) << IMG_GetError();
        int marked = 0, samples = 0;
        for (int x = x0; x <= x1; x += 4)
            for (int y : {y0, y1}) {
                ++samples;
                for (int dy = -4; dy <= 4; ++dy) {
                    Rgb p = pixelAt(shot, x, y + dy);
                    if (p.r > 200 && p.g > 170 && p.b < 110) {
                        ++marked;
                        break;
                    }
                }
            }
        EXPECT_GT(marked, samples * 3 / 4) << file;
        SDL_FreeSurface(shot);
    };
    ringAround("play.png", 150, 736, 390, 822);
    ringAround("buy.png", 355, 468, 475, 546);

    nlohmann::json end = nlohmann::json::parse(std::ifstream(path("end.json")));
    auto victory = componentsOfType(end, "VictoryPanel"), defeat = componentsOfType(end, "DefeatPanel");
    ASSERT_TRUE(!victory.empty() && !defeat.empty());
    const auto& open = victory[0]["open"] == true ? victory[0] : defeat[0];
    ASSERT_EQ(open["open"], true) << "the battle ended";
    const int reward = std::stoi(open["reward"].get<std::string>());
    nlohmann::json prefs = nlohmann::json::parse(std::ifstream(dir / "data" / "prefs.json"));
    const std::string blob = prefs["strings"]["data"].get<std::string>();
    EXPECT_NE(blob.find("air_common_damage_level: 1 "), std::string::npos) << blob;
    EXPECT_NE(blob.find("money_amount: " + std::to_string(reward - 50) + " "), std::string::npos) << blob;
}

// The options by keyboard: Escape opens them, Tab and Shift+Tab walk the switches, Return flips
// the focused one and the focus stays on it while its knob slides, so the next Return flips it
// back. Each case is a row of keys and the settings saved after them.
TEST_F(ScriptedRun, TheOptionsSwitchesWorkFromTheKeyboard) {
    struct Case {
        const char* keys;
        bool music, sound, vibration;
    } cases[] = {
        {"tab return", false, true, true},
        {"tab return return", true, true, true},
        {"tab down return return down return", true, true, false},
        {"tab shift+tab tab down return shift+tab return", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        std::filesystem::remove_all(dir / "data");
        std::string script = "wait-until SCENE 1\nwait 0.5\nkey escape\nwait 0.6\n";
        std::istringstream keys(c.keys);
        for (std::string k; keys >> k;)
            script += "key " + k + "\nwait 0.4\n"; // past a knob's slide
        // Out of the options, so the settings are saved.
        script += "wait 0.5\nkey escape\nwait 1\nquit\n";
        ASSERT_EQ(run(script, true), 0);
        nlohmann::json prefs = nlohmann::json::parse(std::ifstream(dir / "data" / "prefs.json"));
        const std::string blob = prefs["strings"]["data"].get<std::string>();
        for (auto [key, on] : {std::pair{"music", c.music}, {"sound", c.sound}, {"vibration", c.vibration}})
            EXPECT_NE(blob.find(std::string(key) + ": " + (on ? "True" : "False")), std::string::npos)
                << key << " in " << blob;
    }
}

// A screenshot that could not be written (a full disk) was lost without a word and the run
// exited 0: the PNG library's own write of the file left its errors unchecked.
TEST_F(ScriptedRun, AScreenshotThatCannotBeWrittenIsAnErrorAndExitOne) {
    content::setAssetsDir(SPELLREEL_TEST_ASSETS_DIR);
    for (const std::string& target : {std::string("/dev/full"), path("no-such-folder") + "/shot.png"}) {
        SCOPED_TRACE(target);
        app::Options o;
        o.headless = true;
        o.frames = 2;
        o.dataDir = (dir / "data").string();
        o.screenshot = target;
        engine::log::Capture log(engine::log::Level::Error);
        EXPECT_EQ(app::GameApp(o).run(), 1);
        EXPECT_EQ(log.count("--screenshot: cannot write '" + target + "'"), 1u);
    }
}

// A quick double tap on one booster card applies its booster once: the first choice's
// new-reel card gives one reel.
TEST_F(ScriptedRun, ADoubleTapOnACardAppliesItsBoosterOnce) {
    ASSERT_EQ(run("wait-until SCENE 1\n"
                  "click Canvas/BattlePage/PlayButton\n"
                  "wait-until SCENE 2\n"
                  "wait-until OBJECT Card0\n"
                  "wait 0.5\n"
                  "click Card0\n"
                  "wait 0.04\n"
                  "click Card0\n"
                  "wait 2\n"
                  "dump " +
                      path("picked.json") + "\nquit\n",
                  true),
              0);
    nlohmann::json picked = nlohmann::json::parse(std::ifstream(path("picked.json")));
    EXPECT_EQ(picked["timeScale"], 1.0) << "the choice has ended";
    EXPECT_EQ(componentsOfType(picked, "UISGReel").size(), 1u);
}

// With the developer keys, C and 1-4 end a booster choice that is on screen as a card would:
// its cards go and the battle resumes.
TEST_F(ScriptedRun, DeveloperKeysEndTheChoiceOnScreenAndItsCardsGo) {
    for (const char* key : {"c", "3"}) {
        SCOPED_TRACE(key);
        ASSERT_EQ(run(std::string("wait-until SCENE 1\n"
                                  "click Canvas/BattlePage/PlayButton\n"
                                  "wait-until SCENE 2\n"
                                  "wait-until OBJECT Card0\n"
                                  "wait 0.5\n"
                                  "key ") +
                          key +
                          "\n"
                          "wait 2\n"
                          "dump " +
                          path("after.json") + "\nquit\n",
                      true, true),
                  0);
        nlohmann::json after = nlohmann::json::parse(std::ifstream(path("after.json")));
        EXPECT_EQ(after["timeScale"], 1.0);
        EXPECT_TRUE(componentsOfType(after, "ConcreteChoiceView").empty()) << "no card left";
        auto screens = componentsOfType(after, "ChoiceScreen");
        ASSERT_EQ(screens.size(), 1u);
        EXPECT_EQ(screens[0]["cards"], 0);
        EXPECT_EQ(componentsOfType(after, "UISGReel").size(), key[0] == 'c' ? 0u : 1u);
    }
}

// Only the next level's look starts a battle: a tap on a closed look, here and on a later
// location, leaves the menu as it is.
TEST_F(ScriptedRun, AClosedLevelButtonStartsNoBattle) {
    ASSERT_EQ(run("wait-until SCENE 1\n"
                  "wait 0.3\n"
                  "click Canvas/BattlePage/LocationModel/Level2/Closed\n"
                  "wait 0.5\n"
                  "swipe 420 480 120 490\n"
                  "wait 0.3\n"
                  "click Canvas/BattlePage/LocationModel/Level5/Closed\n"
                  "wait 0.5\n"
                  "dump " +
                      path("menu.json") + "\nquit\n",
                  true),
              0);
    nlohmann::json menu = nlohmann::json::parse(std::ifstream(path("menu.json")));
    EXPECT_EQ(menu["activeScene"], 1);
    EXPECT_EQ(componentsOfType(menu, "BattlePage").at(0)["shown"], 1);
}

namespace {

struct CanvasOrder {
    std::string name;
    int order;
};

// Every root canvas of a dump with its sorting order, depth first.
void canvases(const nlohmann::json& object, std::vector<CanvasOrder>& out) {
    for (auto& c : object["components"])
        if (c["type"] == "Canvas") out.push_back({object["name"], c["sortingOrder"].get<int>()});
    for (auto& k : object["children"])
        canvases(k, out);
}

} // namespace

// What a modal covers in battle: the booster choice, the options panel and the result panels
// (and the service panels) sort above the enemies' health bars and the damage pop-ups, so no
// "-24" or bar of the battle shows over a card or a panel.
TEST_F(ScriptedRun, ModalsCoverTheBattlesHealthBarsAndDamageNumbers) {
    ASSERT_EQ(run("wait-until SCENE 1\n"
                  "click Canvas/BattlePage/PlayButton\n"
                  "wait-until SCENE 2\n"
                  "wait-until OBJECT Card0\n"
                  "click Card0\n"
                  "wait 3\n"
                  "key k\n"
                  "wait 0.1\n"
                  "key escape\n"
                  "wait 0.5\n"
                  "dump " +
                      path("options.json") + "\nquit\n",
                  true, true),
              0);
    nlohmann::json state = nlohmann::json::parse(std::ifstream(path("options.json")));
    std::vector<CanvasOrder> all;
    for (auto& o : state["objects"])
        canvases(o, all);
    int highestBattle = INT_MIN, lowestModal = INT_MAX, bars = 0, popups = 0;
    for (const CanvasOrder& c : all) {
        if (c.name == "HpCanvas" || c.name == "PopupCanvas") {
            highestBattle = std::max(highestBattle, c.order);
            (c.name == "HpCanvas" ? bars : popups) += 1;
        } else if (c.name != "Canvas") {
            lowestModal = std::min(lowestModal, c.order);
        }
    }
    ASSERT_GE(bars, 1) << "an enemy is on the lane";
    ASSERT_EQ(popups, 1);
    EXPECT_LT(highestBattle, lowestModal);
    EXPECT_FALSE(componentsOfType(state, "DamageTextHolder").empty()) << "a hit's number is up";
    for (const char* modal : {"ChoiceScreen", "OptionsCanvas", "ResultsCanvas"})
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const CanvasOrder& c) {
            return c.name == modal;
        })) << modal;
}

// A save whose location is past the configured list (edited by hand, or from a longer table):
// the battle page opens on the last location and its arrows page without losing a control.
TEST_F(ScriptedRun, ASavedLocationPastTheListOpensTheLastOneAndThePageKeepsItsControls) {
    ASSERT_EQ(run("wait-until SCENE 1\nquit\n", true), 0);
    const fs::path prefsFile = dir / "data" / "prefs.json";
    nlohmann::json prefs = nlohmann::json::parse(std::ifstream(prefsFile));
    std::string blob = prefs["strings"]["data"].get<std::string>();
    const auto at = blob.find("location: 0 |");
    ASSERT_NE(at, std::string::npos) << blob.substr(0, 80);
    blob.replace(at, 13, "location: 9 |");
    prefs["strings"]["data"] = blob;
    std::ofstream(prefsFile) << prefs.dump();

    engine::log::Capture capture(engine::log::Level::Warning);
    ASSERT_EQ(run("wait-until SCENE 1\n"
                  "wait 0.3\n"
                  "expect Canvas/BattlePage BattlePage.shown 2\n"
                  "expect Canvas/BattlePage/LocationModel/Level1/Passed active true\n"
                  "swipe 120 480 420 480\nwait 0.3\n"
                  "swipe 120 480 420 480\nwait 0.3\n"
                  "swipe 120 480 420 480\nwait 0.3\n"
                  "expect Canvas/BattlePage BattlePage.shown 0\n"
                  "expect Canvas/BattlePage/RightArrow active true\n"
                  "expect Canvas/BattlePage/LeftArrow active true\n"
                  "expect Canvas/BattlePage/PlayButton active true\n"
                  "quit\n",
                  true),
              0);
    EXPECT_TRUE(
        capture.contains("BattlePage: saved location 9 is not one of the 3 locations; showing the last"));
}

namespace {

// What the info panel should say of the magic of an element and grade from a fresh save (no
// damage bought), read straight from the configuration files.
struct Expected {
    std::string damage, cooldown;
};
Expected freshSaveLines(const std::string& element, const std::string& grade, bool open) {
    auto read = [](const char* name) {
        return nlohmann::json::parse(
            std::ifstream(std::string(SPELLREEL_TEST_ASSETS_DIR) + "/config/" + name));
    };
    const nlohmann::json magics = read("magics.json"), upgrades = read("magic_upgrades.json");
    std::string lower = grade;
    lower[0] = char(std::tolower(lower[0]));
    const int step = upgrades[lower + "DamagePerLevel"].get<int>();
    for (const auto& m : magics["magics"])
        if (m["magicClass"] == element && m["itemGrade"] == grade) {
            const int start = m["startDamage"].get<int>(), level = 0;
            const int now = start + step * level;
            return {open ? "Damage: " + std::to_string(now) + " → " + std::to_string(now + step) +
                               " after upgrade"
                         : "Damage: " + std::to_string(now) + " once opened",
                    "Cooldown: " + std::to_string(m["reelCooldown"].get<int>()) + " s"};
        }
    ADD_FAILURE() << "no magic " << element << " " << grade;
    return {};
}

} // namespace

// A reel, a booster card and an upgrade row each tell what their magic does, by hover, long
// press and the I key on the focused item, with the damage now and after the next upgrade.
TEST_F(ScriptedRun, TheInfoPanelTellsAReelsACardsAndAnUpgradeRowsNumbers) {
    std::string script = "wait-until SCENE 1\nclick Canvas/BattlePage/PlayButton\nwait-until SCENE 2\n"
                         "wait-until OBJECT Card0\nwait 1\n";
    auto dump = [&](const char* name) { return "dump " + path(name) + "\n"; };
    // The choice: a long press tells about the card and picks nothing; a mouse resting on
    // another tells about that one until it leaves; I on the focused card until Esc.
    script += "press Card0\nwait 0.8\n" + dump("card_long.json") + "release\nwait 0.2\n" +
              dump("card_released.json");
    script += "hover Card1\nwait 0.1\n" + dump("card_passing.json") + "wait 0.5\n" + dump("card_hover.json") +
              "leave\nwait 0.1\n" + dump("card_left.json");
    script += "key tab\nkey i\nwait 0.1\n" + dump("card_key.json") + "key escape\nwait 0.1\n" +
              dump("card_escaped.json");
    script += "key 1\nwait 2\n";
    // The battle runs on under it: a long press on the reel, then I on it from the focus.
    script += "press ReelInfo\nwait 0.8\n" + dump("reel_long.json") + "release\nwait 0.1\n";
    script += "key tab\nkey down\nkey down\nkey down\nkey i\nwait 0.1\n" + dump("reel_key.json") + "key i\n";
    for (int i = 0; i < 30; ++i)
        script += "wait 4\nkey 1\n";
    script += "wait 1.5\nkey escape\nwait-until SCENE 1\nwait 1\nclick UpgradeIcon\nwait 1\n";
    script += "hover CommonSlot\nwait 0.6\n" + dump("row_hover.json") + "hover RareSlot\nwait 0.6\n" +
              dump("rare_hover.json") + "click Canvas/UpgradePage/Slots/CommonSlot/BuyButton\nwait 0.5\n" +
              "hover CommonSlot\nwait 0.6\n" + dump("row_bought.json") + "quit\n";
    ASSERT_EQ(run(script, true, false, 1), 0);

    auto state = [&](const char* name) { return nlohmann::json::parse(std::ifstream(path(name))); };
    auto panelIn = [&](const nlohmann::json& s) {
        auto panels = componentsOfType(s, "InfoPanel");
        EXPECT_EQ(panels.size(), 1u);
        return panels.empty() ? nlohmann::json() : panels[0];
    };
    // The card's element, from the booster it shows ("new_reel_fire", "time_air", ...).
    auto cardElement = [&](const nlohmann::json& s, size_t card) {
        auto views = componentsOfType(s, "ConcreteChoiceView");
        std::string id = card < views.size() ? views[card]["booster"].get<std::string>() : "";
        for (const char* e : {"Air", "Fire", "Lightning", "Water"}) {
            std::string lower = e;
            lower[0] = char(std::tolower(lower[0]));
            if (id.find(lower) != std::string::npos) return std::string(e);
        }
        return std::string("?");
    };
    auto expectTold = [&](const char* file, const char* opener, const std::string& element,
                          const std::string& grade, bool open) {
        SCOPED_TRACE(file);
        const nlohmann::json panel = panelIn(state(file));
        EXPECT_EQ(panel["open"], true);
        EXPECT_EQ(panel["opener"], opener);
        EXPECT_EQ(panel["element"], element);
        EXPECT_EQ(panel["grade"], grade);
        EXPECT_FALSE(panel["line0"].get<std::string>().empty()) << "the magic's name";
        EXPECT_FALSE(panel["line1"].get<std::string>().empty()) << "what it does";
        const Expected e = freshSaveLines(element, grade, open);
        EXPECT_EQ(panel["line2"], e.damage);
        EXPECT_EQ(panel["line3"], e.cooldown);
    };
    auto expectClosed = [&](const char* file) { EXPECT_EQ(panelIn(state(file))["open"], false) << file; };

    expectTold("card_long.json", "long press", cardElement(state("card_long.json"), 0), "Common", true);
    // Released, it closes, and the long press picked no card: the choice is still open.
    expectClosed("card_released.json");
    EXPECT_EQ(componentsOfType(state("card_released.json"), "ConcreteChoiceView").size(), 3u);
    // A mouse passing over a card opens nothing; resting on it does.
    expectClosed("card_passing.json");
    expectTold("card_hover.json", "hover", cardElement(state("card_hover.json"), 1), "Common", true);
    expectClosed("card_left.json");
    expectTold("card_key.json", "key", cardElement(state("card_key.json"), 0), "Common", true);
    // Esc closed the panel and went no further: the options stayed shut.
    expectClosed("card_escaped.json");
    for (const auto& options : componentsOfType(state("card_escaped.json"), "OptionsPanel"))
        EXPECT_EQ(options["isOpened"], false);

    const nlohmann::json reels = state("reel_long.json");
    auto reel = componentsOfType(reels, "UISGReel");
    ASSERT_FALSE(reel.empty());
    const std::string reelElement = reel[0]["magicClass"];
    expectTold("reel_long.json", "long press", reelElement, "Common", true);
    // Open over the running battle, it leaves the time alone.
    EXPECT_EQ(reels["timeScale"], 1);
    expectTold("reel_key.json", "key", reelElement, "Common", true);

    expectTold("row_hover.json", "hover", "Air", "Common", true);
    expectTold("rare_hover.json", "hover", "Air", "Rare", false);
    // One damage level bought: the row tells the new numbers.
    const nlohmann::json bought = panelIn(state("row_bought.json"));
    const int step = nlohmann::json::parse(std::ifstream(
        std::string(SPELLREEL_TEST_ASSETS_DIR) + "/config/magic_upgrades.json"))["commonDamagePerLevel"];
    const std::string damage = freshSaveLines("Air", "Common", true).damage;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(damage, m, std::regex("(\\d+) → (\\d+)")));
    EXPECT_EQ(bought["line2"],
              "Damage: " + m[2].str() + " → " + std::to_string(std::stoi(m[2]) + step) + " after upgrade");
}
