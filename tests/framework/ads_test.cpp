/*
 * Drives the ad manager through a scripted service that records requests and leaves the answers to
 * the test. A test calls start(), lets time pass in quarter-second frames, asks for an ad through
 * the static Show calls, and then invokes the stored callback to play the service's part. Results
 * are checked in three places: the caller's callback, the static onShown event and the cooldown.
 * start() has to come before a request, because it creates and initialises the manager that
 * answers. The last test builds its own objects and goes through panels and button clicks instead.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "framework/ads/ads.h"
#include "framework/ads/ads_test_window.h"
#include "framework/ads/test_ad_service.h"
#include "services_fixture.h"

namespace {

using services_testing::ServicesFixture;
using Inter = Tesk::Ads::Interstitial::Result;
using Reward = Tesk::Ads::Rewarded::Result;

// Holds each request until the test answers it.
class ScriptedAdService : public Tesk::AdService {
public:
    // Empty until a request arrives, and calling it ends that ad. A second request overwrites the
    // first callback, so answer one before making the next.
    std::function<void(bool)> interstitial;
    std::function<void(Tesk::RewardedResult)> rewarded;
    int interstitialRequests = 0;
    std::vector<bool> banners;

    bool supported() const override { return true; }
    // Reports completion inside the call, so start() needs no frame for the service to become
    // ready.
    void Initialize() override { InitCompleted(); }
    void ShowInterstitial(const std::string&, std::function<void(bool)> onSuccess) override {
        ++interstitialRequests;
        interstitial = std::move(onSuccess);
    }
    void ShowRewarded(const std::string&, std::function<void(Tesk::RewardedResult)> onShown) override {
        rewarded = std::move(onShown);
    }
    // Keeps repeated values too, so a redundant call to the service shows up in the tests.
    void SetBanner(bool show) override { banners.push_back(show); }
    std::string typeName() const override { return "ScriptedAdService"; }
};

class AdsTest : public ServicesFixture {
protected:
    // May run several times on one fixture object, which is why heard is cleared first. The
    // cooldown is written before Initialize so that the countdown begins from the test's value and
    // not from the default.
    void start(float cooldown = 63.f) {
        heard.clear();
        std::tie(manager, service) = addManager<Tesk::Ads, ScriptedAdService>();
        manager->_interstitialCooldown = cooldown;
        manager->Initialize();
        Tesk::Ads::Interstitial::onShown.add([this](const std::string&, Inter r) { heard.push_back(r); });
    }
    // Real seconds pass (the time scale does not matter).
    void pass(float seconds) {
        // With the time scale at 0, scaled time stands still, so the cooldown can run down only on
        // unscaled time. The scale stays 0 afterwards, even after pass(0), which runs no frame.
        engine->setTimeScale(0);
        // A step of 0.25 is exact in binary, so the sum does not drift: 63.25 s is exactly 253
        // frames. Other lengths are rounded up to the next quarter second.
        for (float t = 0; t < seconds; t += 0.25f)
            engine->frame(0.25f);
    }
    // Returns the result only if it arrives before Show returns; nullopt means that the request is
    // still with the service. The callback refers to a local variable, so do not answer such a
    // request later. Tests that answer later call Show themselves.
    std::optional<Inter> requestInterstitial(bool ignoreCooldown) {
        std::optional<Inter> got;
        Tesk::Ads::Interstitial::Show("none", ignoreCooldown, [&](Inter r) { got = r; });
        return got;
    }

    Tesk::Ads* manager = nullptr;
    ScriptedAdService* service = nullptr;
    std::vector<Inter> heard;
};

TEST_F(AdsTest, InterstitialsAreRefusedUntilTheCooldownRunsBelowZero) {
    struct Case {
        const char* name;
        float cooldown;
        float wait;
        bool ignoreCooldown;
        bool adsOn;
        std::optional<Inter> immediate; // refused at once with this; nullopt: the service is asked
    };
    // The second row pins the boundary: no frame runs, the remaining time is exactly 0, and that
    // is still refused. The third goes 0.25 s beyond 63 and so falls below zero. In the last row
    // the cooldown is both over and ignored, so the refusal can come only from the ads switch.
    const Case cases[] = {
        {"right after start", 63, 0, false, true, Inter::Cooldown},
        {"cooldown exactly 0", 0, 0, false, true, Inter::Cooldown},
        {"cooldown passed in real time while paused", 63, 63.25f, false, true, std::nullopt},
        {"ignoring the cooldown", 63, 0, true, true, std::nullopt},
        {"no ads, even ignoring the cooldown", 63, 100, true, false, Inter::NoAds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each row a fresh fixture. The framework's own SetUp and TearDown still surround
        // the test, so the calls stay paired.
        TearDown();
        SetUp();
        start(c.cooldown);
        pass(c.wait);
        setAds(c.adsOn);
        auto got = requestInterstitial(c.ignoreCooldown);
        EXPECT_EQ(got, c.immediate);
        // A refusal must not reach the service but is announced to onShown listeners. A forwarded
        // request announces nothing until it is answered.
        EXPECT_EQ(service->interstitialRequests, c.immediate ? 0 : 1);
        EXPECT_EQ(heard, c.immediate ? std::vector<Inter>{*c.immediate} : std::vector<Inter>{});
    }
}

TEST_F(AdsTest, OnlyAShownInterstitialRestartsTheCooldown) {
    start();
    // One second more than the default cooldown of 63.
    pass(64);
    ASSERT_TRUE(Tesk::Ads::Interstitial::now());

    auto first = std::optional<Inter>();
    Tesk::Ads::Interstitial::Show("none", false, [&](Inter r) { first = r; });
    service->interstitial(false);
    EXPECT_EQ(first, Inter::NotAvailable);
    EXPECT_TRUE(Tesk::Ads::Interstitial::now()) << "a failed ad may be tried again at once";

    // No callback is passed here, yet the result still reaches the listeners, as the second entry
    // in heard shows.
    Tesk::Ads::Interstitial::Show("none", false);
    service->interstitial(true);
    EXPECT_FALSE(Tesk::Ads::Interstitial::now());
    // No frame has run since the success, so the full 63 seconds are still left.
    EXPECT_FLOAT_EQ(manager->currentInterstitialCooldown(), 63.f);
    EXPECT_EQ(heard, (std::vector<Inter>{Inter::NotAvailable, Inter::Success}));
    EXPECT_EQ(requestInterstitial(false), Inter::Cooldown);
}

TEST_F(AdsTest, SkipAdsAnswersSuccessAtOnceAndTellsNobodyElse) {
    start();
    setAds(true);
    Tesk::Ads::skipAds(true);
    EXPECT_FALSE(ads()) << "the switch turns the saved ads off";
    EXPECT_NE(storedBlob().find("ads: False"), std::string::npos) << "and commits";

    // Starts after the switch, so that whatever skipAds itself logs is not counted against the
    // requests.
    engine::log::Capture capture;
    std::vector<Reward> rewarded;
    Tesk::Ads::Rewarded::onShown.add([&](const std::string&, Reward r) { rewarded.push_back(r); });
    std::optional<Reward> reward;
    Tesk::Ads::Rewarded::Show("none", false, [&](Reward r) { reward = r; });
    EXPECT_EQ(requestInterstitial(false), Inter::Success);
    EXPECT_EQ(reward, Reward::Success);
    EXPECT_EQ(service->interstitialRequests, 0);
    // An empty function means that the service was not asked for a rewarded ad.
    EXPECT_FALSE(service->rewarded);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(rewarded.empty());
    EXPECT_TRUE(capture.lines().empty());
    // The whole cooldown was still to run, so the Success above did not come from an expired one,
    // and skipping did not restart or clear it.
    EXPECT_FLOAT_EQ(manager->currentInterstitialCooldown(), 63.f);
}

TEST_F(AdsTest, AnEarnedRewardRestartsTheCooldownOnlyWhenAskedTo) {
    struct Case {
        bool resetCooldown;
        Reward answer;
        bool restarted;
    };
    const Case cases[] = {
        {true, Reward::Success, true},
        {true, Reward::NotRewarded, false},
        {true, Reward::NotAvailable, false},
        {false, Reward::Success, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.resetCooldown) + " " + std::to_string(int(c.answer)));
        TearDown();
        SetUp();
        start();
        setAds(false); // rewarded ads ignore the no-ads switch
        pass(64);
        std::optional<Reward> got;
        Tesk::Ads::Rewarded::Show("none", c.resetCooldown, [&](Reward r) { got = r; });
        // Stops here if no request arrived, because calling an empty std::function throws.
        ASSERT_TRUE(service->rewarded);
        service->rewarded(c.answer);
        EXPECT_EQ(got, c.answer);
        // After 64 s an interstitial is due, so false here can only mean that the reward restarted
        // the cooldown.
        EXPECT_EQ(Tesk::Ads::Interstitial::now(), !c.restarted);
    }
}

TEST_F(AdsTest, LogLinesCarryTheManagerPrefix) {
    start();
    engine::log::Capture capture;
    setAds(true);
    requestInterstitial(false);
    // Goes through although the interstitial has just been refused: the cooldown does not hold
    // back rewarded ads.
    Tesk::Ads::Rewarded::Show("none", false);
    service->rewarded(Reward::NotRewarded);
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   "Tesk Ads: Request interstitial ad. Ad key: none",
                                   "Tesk Ads: Cooldown is not finished. Ad key: none",
                                   "Tesk Ads: Request rewarded ad. Ad key: none",
                                   "Tesk Ads: On not rewarded. Ad key: none",
                               }));
}

TEST_F(AdsTest, SwitchingAdsOffHidesTheBannerAndNoBannerShowsAfterwards) {
    start();
    frames(1); // the manager subscribes once the saves are ready
    setAds(false);
    Tesk::Ads::Banner::Set(true);
    // The first false comes from switching ads off, the second from Set(true), which reaches the
    // service as false.
    EXPECT_EQ(service->banners, (std::vector<bool>{false, false}));
}

// The desktop stand-in's panels and the developer window, clicked.
TEST_F(AdsTest, TheTestWindowsRewardAddsThreeToTheCounter) {
    engine::GameObject* root = engine->createObject("Ads");
    auto* testAds = root->addComponent<Tesk::Ads>();
    auto* testService =
        engine->createObject("Test_AdService", &root->transform())->addComponent<Tesk::Test_AdService>();
    testService->_useInBuild = true;
    auto button = [&](const char* name, engine::GameObject* parent) {
        return engine->createObject(name, &parent->transform())->addComponent<engine::Button>();
    };
    engine::GameObject* rewardPanel = engine->createObject("RewardPanel");
    // Starts hidden, so finding it active after a click proves that the request opened it.
    rewardPanel->setActive(false);
    testService->_rewardPanel = rewardPanel->handle();
    auto* accept = button("Accept", rewardPanel);
    testService->_acceptRewardButton = accept->handle<engine::Button>();
    testService->_notRewardedButton = button("NotRewarded", rewardPanel)->handle<engine::Button>();
    testService->_errorRewardedButton = button("Error", rewardPanel)->handle<engine::Button>();
    // Registered by hand, and before Initialize, so that the manager has a service to choose.
    testAds->_services.push_back(testService->handle<Tesk::Internal::Service>());
    testAds->Initialize();

    engine::GameObject* window = engine->createObject("AdsTestWindow");
    auto* adsWindow = window->addComponent<Tesk::AdsTestWindow>();
    auto* rewarded = button("Rewarded", window);
    adsWindow->_rewardedButton = rewarded->handle<engine::Button>();
    adsWindow->_interstitialButton = button("Interstitial", window)->handle<engine::Button>();
    frames(1);

    const int before = test();
    // Two rounds show that the panel can be opened again after an answer; each adds 3, hence 6 in
    // total.
    for (int i = 0; i < 2; ++i) {
        rewarded->click();
        ASSERT_TRUE(rewardPanel->activeSelf());
        accept->click();
        EXPECT_FALSE(rewardPanel->activeSelf());
    }
    EXPECT_EQ(test(), before + 6);
    accept->click(); // the panel is hidden: nothing is waiting
    EXPECT_EQ(test(), before + 6);
}

} // namespace
