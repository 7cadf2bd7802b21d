#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/object_template.h"
#include "framework/analytics/analytics.h"
#include "framework/leaderboards/leaderboard_window.h"
#include "framework/leaderboards/leaderboards.h"
#include "framework/review/review.h"
#include "services_fixture.h"

namespace {

using services_testing::ServicesFixture;
using Lines = std::vector<std::string>;

constexpr const char* kEditor = "<color=#00B454>Editor mode: </color>";

TEST_F(ServicesFixture, AnalyticsLogsTheEventAndItsParametersInOrder) {
    auto [analytics, service] = addManager<Tesk::Analytics, Tesk::Editor_AnalyticsService>();
    service->_useInBuild = true;
    analytics->Initialize();
    struct Case {
        const char* name;
        std::optional<Tesk::AnalyticsParameters> parameters;
        std::string text;
    };
    // Without parameters the text is a single line. Otherwise each parameter adds a "key: value"
    // line in the order given, and 2.5 is printed without padding zeros.
    const Case cases[] = {
        {"test_event", std::nullopt, "Event sent: test_event"},
        {"shop", Tesk::AnalyticsParameters{{"a", std::int64_t{1}}, {"b", std::string("x")}},
         "Event sent: shop\na: 1\nb: x"},
        {"test_counter", Tesk::AnalyticsParameters{{"value", 2.5}}, "Event sent: test_counter\nvalue: 2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::log::Capture capture;
        Tesk::Analytics::SendEvent(c.name, c.parameters);
        // The service's line comes first, so the manager logs after passing the event on.
        EXPECT_EQ(capture.lines(), (Lines{kEditor + c.text, "Tesk Analytics: " + c.text}));
    }
}

TEST_F(ServicesFixture, AReviewOpensThenClosesBeforeTheRequestReturns) {
    auto [review, service] = addManager<Tesk::Review, Tesk::Test_ReviewService>();
    service->_useInBuild = true;
    review->Initialize();
    Lines journal;
    engine::log::Capture capture;
    Tesk::Review::Request([&] { journal.push_back("opened"); }, [&] { journal.push_back("closed"); });
    // Being last in the journal proves that both callbacks ran inside Request and not on a later
    // frame.
    journal.push_back("returned");
    EXPECT_EQ(journal, (Lines{"opened", "closed", "returned"}));
    EXPECT_EQ(capture.lines(), (Lines{std::string(kEditor) + "Review opened.",
                                      std::string(kEditor) + "Review closed.", "Tesk Review: Requested."}));
}

// A window with a text-only row template, over the stand-in's configured table.
class LeaderboardTest : public ServicesFixture {
protected:
    void start() {
        auto [manager, s] = addManager<Tesk::Leaderboards, Tesk::Test_LeaderboardService>();
        service = s;
        service->_useInBuild = true;
        // The configured score 5 differs from both 0 and 120, so the tests can tell the stored
        // score from this one. The rank 42 and the name are shown as they stand.
        service->_playerEntry = {"You", {}, 5, 42};
        service->_entries = {{"Ash", {}, 900, 1}, {"Brina", {}, 750, 2}, {"Corvin", {}, 600, 3}};
        manager->Initialize();

        // The function runs for each instance and makes three text children, whose names are the
        // ones rowText looks up.
        engine::ObjectTemplate row("Row", [](engine::GameObject& o) {
            auto* r = o.addComponent<Tesk::LeaderboardEntryRow>();
            auto text = [&](const char* name) {
                return o.engine()
                    .createObject(name, &o.transform())
                    ->addComponent<engine::Text>()
                    ->handle<engine::Text>();
            };
            r->_rank = text("Rank");
            r->_playerName = text("Name");
            r->_score = text("Score");
        });
        windowObject = engine->createObject("Window");
        // Stays inactive while it is wired, so the window does not try to fill itself before its
        // template and content are set.
        windowObject->setActive(false);
        content = engine->createObject("Content", &windowObject->transform());
        auto* window = windowObject->addComponent<Tesk::LeaderboardWindow>();
        // Placed beside the content object and not in it, so the player's row is not part of the
        // child counts.
        playerRow = row.instantiate(*engine, &windowObject->transform());
        window->_entryRowTemplate = row;
        window->_playerEntryRow =
            playerRow->getComponent<Tesk::LeaderboardEntryRow>()->handle<Tesk::LeaderboardEntryRow>();
        window->_content = content->handle();
    }
    // The child has to be one of "Rank", "Name" or "Score", since the found transform is used
    // directly.
    std::string rowText(engine::GameObject& row, const char* child) {
        return row.transform().find(child)->gameObject().getComponent<engine::Text>()->text();
    }
    // Switching off first matters: activating an object that is already active would not enable
    // the window again.
    void reopen() {
        windowObject->setActive(false);
        windowObject->setActive(true);
        frames(1); // the old rows go at the end of the frame
    }

    Tesk::Test_LeaderboardService* service = nullptr;
    engine::GameObject *windowObject = nullptr, *content = nullptr, *playerRow = nullptr;
};

TEST_F(LeaderboardTest, ReopeningRebuildsTheRowsWithoutDuplicatesAndShowsTheStoredScore) {
    start();
    reopen();
    // The second opening has to replace the three rows of the first; leftovers would give six.
    reopen();
    ASSERT_EQ(content->transform().childCount(), 3u);
    EXPECT_EQ(rowText(*content->transform().children()[0], "Name"), "Ash");
    EXPECT_EQ(rowText(*content->transform().children()[2], "Score"), "600");
    EXPECT_EQ(rowText(*playerRow, "Score"), "0") << "no score stored yet";

    Tesk::Leaderboards::SetScore(120, Tesk::Key_Leaderboard::main);
    reopen();
    EXPECT_EQ(content->transform().childCount(), 3u);
    EXPECT_EQ(rowText(*playerRow, "Score"), "120");
    // Rank and name still come from the service's player entry; only the score is replaced by the
    // stored one.
    EXPECT_EQ(rowText(*playerRow, "Rank"), "42");
    EXPECT_EQ(rowText(*playerRow, "Name"), "You");
}

} // namespace
