// The service framework in the running game, driven by scripts: the developer panel's ad
// buttons and count-down switch, and the "no ads" purchase, which must hide the indicators
// and the open offer at once and hold after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_app.h"

namespace fs = std::filesystem;

namespace {

// A test that calls run twice plays the second run on the saves the first one left, which is how a
// restart is acted out. Between tests nothing is shared, since each has a folder of its own.
class ServicesRun : public testing::Test {
protected:
    // The process id keeps test processes running side by side apart, and the test's name keeps
    // cases within one process apart.
    fs::path dir =
        fs::temp_directory_path() / ("spellreel-services-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed never reaches TearDown, and process ids come round again, so leftovers
    // are removed here too. Old saves would otherwise change counters and purchases the scripts
    // expect to be fresh.
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // One run of the game on this test's data folder.
    int run(const std::string& script) {
        fs::path file = dir / "script.txt";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the game reads it. The caller's script must end in a newline, or
        // "quit" would join its last line.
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

// The developer panel must already be open when this piece runs. It closes the ad panel again and
// ends in a newline, so it can be repeated or followed by other lines.
std::string showInterstitialNow() {
    return std::string("click ") + kPanel + "/Window/InterstitialNowButton\n" + "wait-until OBJECT " +
           kInter + "\nwait 0.1\nclick " + kInter + "/CloseButton\nwait 0.2\n";
}

TEST_F(ServicesRun, TheDeveloperPanelsAdButtonsFollowTheCooldownAndTheRewardPaysThree) {
    const std::string p = kPanel;
    // Three comes from the rewarded ad alone, because the new data folder holds no earlier count.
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
    // Seven clicks must leave the counter at 1. Only the eighth, sent separately below, brings it
    // to 0, so a reset that came too early fails the first check.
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

TEST_F(ServicesRun, BuyingNoAdsHidesTheIndicatorsAndTheOpenOfferAtOnceAndAfterARestart) {
    const std::string p = kPanel;
    const std::string offer = "NoAdsOfferCanvas/NoAdsOffer";
    // AdWarning is checked as active before the purchase, so its later disappearance means
    // something. The offer is expected open after three interstitials shown in a row.
    EXPECT_EQ(run("expect Canvas/AdWarning active true\n"
                  "key f12\nwait-until OBJECT " +
                  p + "\n" + showInterstitialNow() + showInterstitialNow() + showInterstitialNow() +
                  "expect " + offer +
                  " active true\n"
                  "key f12\nwait 0.2\n"
                  "click " +
                  offer +
                  "/Window/NoAdsButton\n"
                  "wait-until OBJECT TestPanelsCanvas/TestPurchasePanel\nwait 0.1\n"
                  "click TestPanelsCanvas/TestPurchasePanel/AcceptButton\nwait 0.1\n"
                  "expect " +
                  offer +
                  " active false\n"
                  "expect Canvas/AdWarning active false\n"
                  "expect Canvas/HackedAdIcon active false\n"),
              0);
    // No purchase is made in this run: the hidden state can come only from what the first run
    // saved in the same data folder.
    EXPECT_EQ(run("wait 0.2\n"
                  "expect Canvas/AdWarning active false\n"
                  "expect Canvas/HackedAdIcon active false\n"
                  "expect OptionsCanvas/OptionsPanel/Dimmer/Window/Settings/NoAdsButton activeSelf false\n"),
              0);
}

} // namespace
