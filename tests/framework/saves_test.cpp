/*
 * Plays whole runs of the save store on an in-memory preferences file: what a first run holds, how
 * stored text is read, what a commit writes, and what is left when reading or writing fails. A
 * test starts the store, changes values through the items in Saves::Int, Bool and String, and
 * commits. The items write into Saves::Data, whose Get() is the text stored under "data". The
 * outcome of a write is checked after Flush(), and reopening the preferences plays the next run.
 * The store is static, so tests without the fixture reset it themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/saves/date_time_text.h"
#include "saves_fixture.h"

namespace {

using saves_testing::SavesFixture;
using Tesk::Key_Save;
using Tesk::Saves;

// The order of these three lists is the order in which a first run writes the keys. The expected
// blobs are compared as whole texts, so moving a key here breaks them.
const char* const kDamageKeys[] = {
    "air_common_damage_level",       "air_rare_damage_level",       "air_legendary_damage_level",
    "earth_common_damage_level",     "earth_rare_damage_level",     "earth_legendary_damage_level",
    "fire_common_damage_level",      "fire_rare_damage_level",      "fire_legendary_damage_level",
    "lightning_common_damage_level", "lightning_rare_damage_level", "lightning_legendary_damage_level",
    "water_common_damage_level",     "water_rare_damage_level",     "water_legendary_damage_level"};
const char* const kReelKeys[] = {"air_reel_level", "earth_reel_level", "fire_reel_level",
                                 "lightning_reel_level", "water_reel_level"};
// There are no earth keys here, although earth has damage and reel levels.
const char* const kBoughtKeys[] = {
    "air_rare_bought",       "air_legendary_bought",       "fire_rare_bought",  "fire_legendary_bought",
    "lightning_rare_bought", "lightning_legendary_bought", "water_rare_bought", "water_legendary_bought"};

// The whole-number line of a first run, after `head` (entries already present).
std::string defaultIntTail() {
    std::string s;
    for (const char* k : kDamageKeys)
        s += std::string(k) + ": 0 | ";
    for (const char* k : kReelKeys)
        s += std::string(k) + ": 0 | ";
    return s + "money_amount: 0 | ";
}

std::string firstRunBlob(const std::string& stamp) {
    std::string bools = "ads: True | music: True | sound: True | vibration: True | play_tutorial: True | "
                        "upgrade_tutorial: False | purchase_upgrade_tutorial: False | ";
    for (const char* k : kBoughtKeys)
        bools += std::string(k) + ": False | ";
    // The blob has four lines: whole numbers, decimals, texts, yes/no. No key has a decimal, so
    // that line is empty and two line breaks meet. The last entry of a line also ends with " | ",
    // and no line break follows the fourth line.
    return "test: 0 | location: 0 | level: 0 | " + defaultIntTail() + "\n\nlt: " + stamp + " | \n" + bools;
}

// Seconds between a stamp and now.
double secondsFromNow(const std::string& stamp) {
    auto then = Tesk::DateTimeText::Parse(stamp);
    // A stamp that does not parse is infinitely far away, so a check for "less than 5 seconds"
    // fails on it.
    if (!then) return std::numeric_limits<double>::infinity();
    return std::abs(std::chrono::duration<double>(Tesk::DateTimeText::Clock::now() - *then).count());
}

TEST_F(SavesFixture, FirstRunHoldsEveryKeyWithItsDefaultInTheDocumentedBlob) {
    auto setup = start();
    ASSERT_TRUE(Saves::Initialized());
    EXPECT_EQ(Saves::instance(), setup.saves);
    // 24 whole numbers (3 at the head, 15 damage, 5 reel and money_amount), 1 text and 15 yes/no
    // values (7 and 8 bought) make 40.
    EXPECT_EQ(Saves::Int.size() + Saves::Float.size() + Saves::String.size() + Saves::Bool.size(), 40u);
    EXPECT_TRUE(Saves::Float.empty());

    // The stamp is made during start-up, so the expected blob is built from the one the store
    // holds.
    const std::string stamp = lastTime();
    EXPECT_LT(secondsFromNow(stamp), 5.0) << stamp;
    EXPECT_EQ(Saves::Data::Get(), firstRunBlob(stamp));

    bool reported = false;
    Saves::Commit([&](bool ok) { reported = ok; });
    EXPECT_FALSE(prefs->hasUnsavedChanges()) << "a commit hands the preferences file to its writer";
    Saves::Flush();
    EXPECT_TRUE(reported);
    EXPECT_EQ(prefs->getString("data"), firstRunBlob(stamp));
    // One write in all: start-up adds the missing keys in memory and leaves the file alone.
    EXPECT_EQ(prefs->writesDone(), 1);
}

TEST_F(SavesFixture, ValuesSurviveTheNextRun) {
    start();
    // A negative number and both ends of the 32-bit range go through the text form.
    Saves::Int.at(Key_Save::level)->Value(-7);
    Saves::Int.at(Key_Save::money_amount())->Value(std::numeric_limits<std::int32_t>::max());
    Saves::Int.at(Key_Save::test_count())->Value(std::numeric_limits<std::int32_t>::min());
    Saves::Bool.at(Key_Save::ads_enabled())->Value(false);
    Saves::Bool.at(Key_Save::water_legendary_bought)->Value(true);
    Saves::String.at(Key_Save::last_time())->Value("2026-12-23T11:43:16");
    // Not followed by Flush(): closing the engine and the preferences must not lose a commit
    // already asked for.
    Saves::Commit();
    const std::string committed = Saves::Data::Get();

    reopenPreferences();
    start();
    EXPECT_EQ(intValue(Key_Save::level), -7);
    EXPECT_EQ(intValue(Key_Save::money_amount()), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(intValue(Key_Save::test_count()), std::numeric_limits<std::int32_t>::min());
    EXPECT_FALSE(boolValue(Key_Save::ads_enabled()));
    EXPECT_TRUE(boolValue(Key_Save::water_legendary_bought));
    EXPECT_EQ(lastTime(), "2026-12-23T11:43:16");
    EXPECT_EQ(Saves::Data::Get(), committed) << "order and values unchanged";
}

TEST(SavesData, DecimalsReadBackExactly) {
    // Values that a short or fixed decimal form would damage: 1/3 needs all its digits, and
    // denorm_min is the smallest float above zero.
    const float values[] = {
        0.1f, -2.5e-7f, 1e10f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
        -0.f, 1.f / 3.f};
    // Starts from an empty blob, because Saves::Data is shared with the tests that ran before.
    Saves::Data::Load("");
    // Keys are built by append: g++ 12 reports a false -Wrestrict for "literal" + std::string&&.
    auto key = [](size_t i) { return std::string("f").append(std::to_string(i)); };
    for (size_t i = 0; i < std::size(values); ++i)
        Saves::Data::Float.set(key(i), values[i]);
    const std::string blob = Saves::Data::Get();
    ASSERT_TRUE(Saves::Data::Load(blob)) << blob;
    for (size_t i = 0; i < std::size(values); ++i) {
        const float back = Saves::Data::Float.at(key(i));
        // Compares bits because -0.f == 0.f holds, so a lost sign would pass an ordinary
        // comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(values[i])) << blob;
    }
    Saves::ResetForTests();
}

TEST_F(SavesFixture, OlderBlobKeepsItsValuesInStoredOrderAndGainsMissingKeysAtTheEnd) {
    // The blob lacks most keys, has one that is not in the table, and lists money_amount before
    // level, unlike a first run.
    start("money_amount: 50 | level: 3 | old_counter: 9 | \n\nlt: 2026-01-02T03:04:05 | \nmusic: False | ");
    EXPECT_EQ(intValue(Key_Save::money_amount()), 50);
    EXPECT_EQ(intValue(Key_Save::level), 3);
    EXPECT_FALSE(boolValue(Key_Save::music));
    EXPECT_TRUE(boolValue(Key_Save::sound));
    EXPECT_EQ(lastTime(), "2026-01-02T03:04:05");
    EXPECT_EQ(Saves::Int.count("old_counter"), 0u) << "keys outside the table get no item";

    // music leads because it was stored. The missing keys follow in the order of a first run,
    // which is ads, then sound and the rest.
    std::string bools = "music: False | ads: True | sound: True | vibration: True | play_tutorial: True | "
                        "upgrade_tutorial: False | purchase_upgrade_tutorial: False | ";
    for (const char* k : kBoughtKeys)
        bools += std::string(k) + ": False | ";
    // test and location are added after the stored entries, and level is not repeated. The lambda
    // stands in for defaultIntTail(), which would add money_amount a second time.
    EXPECT_EQ(
        Saves::Data::Get(), "money_amount: 50 | level: 3 | old_counter: 9 | test: 0 | location: 0 | " +
                                [] {
                                    std::string s;
                                    for (const char* k : kDamageKeys)
                                        s += std::string(k) + ": 0 | ";
                                    for (const char* k : kReelKeys)
                                        s += std::string(k) + ": 0 | ";
                                    return s;
                                }() +
                                "\n\nlt: 2026-01-02T03:04:05 | \n" + bools);
}

TEST(SavesData, LoadRulesForReadableText) {
    struct Case {
        const char* name;
        std::string blob;
        std::int32_t level;
        bool ads;
        std::string text;
    };
    // All of these are readable and must load without a problem. In the empty text value "lt:  | "
    // the first space ends ": " and the second begins " | ", so nothing is left between them.
    const Case cases[] = {
        {"a text holds everything after the first \": \"",
         "level: 4 | \n\nlt: 2026-01-02T03:04:05: 06 | \nads: False | ", 4, false, "2026-01-02T03:04:05: 06"},
        {"yes/no in any letter case", "level: 1 | \n\nlt: x | \nads: fALSE | ", 1, false, "x"},
        {"no separator after the last entry", "level: 2\n\nlt: y\nads: TRUE", 2, true, "y"},
        {"an empty text value", "level: 3 | \n\nlt:  | \nads: True | ", 3, true, ""},
        {"a trailing line break", "level: 5 | \n\nlt: z | \nads: True | \n", 5, true, "z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems;
        // The message is evaluated only when the check fails, so front() is not called on the
        // empty list of a good load.
        ASSERT_TRUE(Saves::Data::Load(c.blob, &problems)) << problems.front();
        EXPECT_EQ(Saves::Data::Int.at("level"), c.level);
        EXPECT_EQ(Saves::Data::Bool.at("ads"), c.ads);
        EXPECT_EQ(Saves::Data::String.at("lt"), c.text);
    }
    Saves::ResetForTests();
}

// The files kept beside the preferences with this label.
std::vector<std::string> keptAside(const engine::MemoryFileStore& store, const std::string& label = "data") {
    std::vector<std::string> out;
    // The files are read from the store itself, so a text counts only once it has really been
    // written.
    for (auto& f : store.files())
        if (f.filename().string().starts_with(std::string("prefs.json.") + label + "-"))
            out.push_back(store.text(f).value_or(""));
    return out;
}

TEST_F(SavesFixture, AnEntryThatCannotBeReadCostsOnlyItselfAndTheTextIsKeptAside) {
    // Around each bad entry: a good whole number, text and yes/no that must survive it.
    struct Case {
        const char* name;
        std::string blob;
        std::int32_t money; // what money_amount reads after it (0: its default)
    };
    // Each blob holds exactly one fault. 2147483648 is one past the largest 32-bit value, and
    // where a key stands twice the second entry is the fault. A bad entry leaves its key at the
    // default: 0 for money_amount, True for music.
    const Case cases[] = {
        {"a plus sign", "level: 3 | money_amount: +5 | \n\nlt: x | \nads: False | ", 0},
        {"a whole number past 32 bits", "level: 3 | money_amount: 2147483648 | \n\nlt: x | \nads: False | ",
         0},
        {"trailing text", "level: 3 | money_amount: 5x | \n\nlt: x | \nads: False | ", 0},
        {"a key twice keeps the first",
         "level: 3 | money_amount: 7 | money_amount: 9 | \n\nlt: x | \nads: False | ", 7},
        {"an entry without \": \"", "level: 3 | money_amount 5 | \n\nlt: x | \nads: False | ", 0},
        {"an empty entry in the middle", "level: 3 |  | money_amount: 6 | \n\nlt: x | \nads: False | ", 6},
        {"a decimal that does not parse",
         "level: 3 | money_amount: 4 | \nspeed: 1.5f | \nlt: x | \nads: False | ", 4},
        {"a yes/no that does not parse", "level: 3 | \n\nlt: x | \nads: False | music: yes | ", 0},
        {"a line past the fourth", "level: 3 | money_amount: 2 | \n\nlt: x | \nads: False | \nlevel: 4 | ",
         2},
        {"only three lines", "level: 3 | money_amount: 1 | \n\nlt: x | ads: False | ", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so that files kept aside by the case before are not counted.
        store = std::make_shared<engine::MemoryFileStore>();
        reopenPreferences();
        engine::log::Capture log(engine::log::Level::Warning);
        start(c.blob);

        EXPECT_TRUE(Saves::Initialized()) << "start-up is not blocked";
        EXPECT_EQ(intValue(Key_Save::level), 3) << "the entries around the bad one are kept";
        EXPECT_EQ(intValue(Key_Save::money_amount()), c.money);
        EXPECT_TRUE(boolValue(Key_Save::music));
        // With three lines, "ads: False" stands on the line of texts and is read as a text. The
        // yes/no value ads then keeps its default, True.
        if (std::string(c.name) != "only three lines") {
            EXPECT_FALSE(boolValue(Key_Save::ads_enabled()));
        }
        // Checked before any Commit() or Flush(), so the copy must be written during start-up.
        EXPECT_EQ(keptAside(*store), std::vector<std::string>{c.blob})
            << "kept byte for byte, on disk at once";
        EXPECT_FALSE(prefs->hasKey("data.corrupt")) << "not inside the preferences";
        // An ASSERT, since the lines below index into the log. One bad entry gives one error,
        // which also names the file holding the copy.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.levels()[0], engine::log::Level::Error);
        EXPECT_NE(log.lines()[0].find("Tesk Saves: The stored saves hold 1 entry that cannot be read"),
                  std::string::npos)
            << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("prefs.json.data-"), std::string::npos) << log.lines()[0];

        // What is stored next reads back whole.
        Saves::Commit();
        Saves::Flush();
        std::vector<std::string> problems;
        EXPECT_TRUE(Saves::Data::Load(prefs->getString("data"), &problems)) << problems.front();
    }
}

TEST_F(SavesFixture, KeptAsideTextsAreFilesOfWhichTheNewestFewStay) {
    // Two texts kept by an earlier version inside the preferences move out to files.
    prefs->setString("data.corrupt", "first garbage");
    prefs->setString("data.corrupt.2", "second garbage");
    engine::log::Capture quiet(engine::log::Level::Error);
    // Unreadable as well, so it is the third text kept, beside the two moved out of the
    // preferences.
    start("garbage 3");
    EXPECT_FALSE(prefs->hasKey("data.corrupt"));
    EXPECT_FALSE(prefs->hasKey("data.corrupt.2"));
    auto kept = keptAside(*store);
    // Sorted, so the check does not depend on the order in which the store lists its files.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first garbage", "garbage 3", "second garbage"}));

    // Six more runs leave one text each. With the first three that makes nine, more than the
    // kKeptAside files that may stay.
    for (int run = 4; run <= 9; ++run) {
        reopenPreferences();
        start("garbage " + std::to_string(run));
    }
    kept = keptAside(*store);
    EXPECT_EQ(kept.size(), size_t(engine::Preferences::kKeptAside));
    EXPECT_NE(std::find(kept.begin(), kept.end(), "garbage 9"), kept.end()) << "the newest stays";
    EXPECT_EQ(std::find(kept.begin(), kept.end(), "first garbage"), kept.end()) << "the oldest go";
}

TEST_F(SavesFixture, AnyTextIsStoredSoTheNextRunReadsItBackEqual) {
    start();
    Saves::Int.at(Key_Save::level)->Value(6);
    // Holds the characters the blob is built with: a line break, " | ", ": " and a " |" at the
    // end. Written as they are, they would split the entry.
    const std::string text = "a\nb | c: d |";
    Saves::String.at(Key_Save::last_time())->Value(text);
    Saves::Commit();

    reopenPreferences();
    // Covers only the second start: a text read back wrongly as several entries would log an error
    // here.
    engine::log::Capture nextRun(engine::log::Level::Warning);
    start();
    EXPECT_TRUE(nextRun.lines().empty());
    EXPECT_EQ(intValue(Key_Save::level), 6);
    EXPECT_EQ(lastTime(), text);
}

TEST_F(SavesFixture, WritingRaisesOnChangedEveryTimeAlsoForTheSameValue) {
    start();
    auto& item = *Saves::Int.at(Key_Save::location);
    int changes = 0;
    item.onChanged.add([&] { ++changes; });
    // The setter does not compare with the old value, so the second write of 2 also calls the
    // listeners.
    item.Value(2);
    item.Value(2);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Saves::Data::Int.at(Key_Save::location), 2);
}

TEST_F(SavesFixture, DeleteRestoresDefaultsCommitsAndNotifiesOnce) {
    start("level: 8 | old_counter: 9 | \n\nlt: 2020-01-01T00:00:00 | \nads: False | ");
    // Not in the stored blob, so this checks that a value set during the run is reset as well as a
    // stored one.
    Saves::Int.at(Key_Save::fire_rare_damage_level)->Value(4);
    int changes = 0, deleted = 0;
    std::vector<bool> commits;
    // Added to level, which goes from 8 to 0 in the reset, so a notification per item would be
    // counted here.
    Saves::Int.at(Key_Save::level)->onChanged.add([&] { ++changes; });
    Saves::onDeleted.add([&] {
        ++deleted;
        // By the time listeners hear of the deletion, the reset is over.
        EXPECT_FALSE(Saves::reseting);
    });
    Saves::onCommited.add([&](bool ok) { commits.push_back(ok); });

    Saves::Delete();
    Saves::Flush();

    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(commits, std::vector<bool>{true});
    EXPECT_EQ(changes, 0) << "the reset notifies through onDeleted only";
    EXPECT_EQ(intValue(Key_Save::level), 0);
    EXPECT_EQ(intValue(Key_Save::fire_rare_damage_level), 0);
    EXPECT_TRUE(boolValue(Key_Save::ads_enabled()));
    // The default of last_time is the current time, so the stamp from 2020 must be gone.
    EXPECT_LT(secondsFromNow(lastTime()), 5.0);
    EXPECT_EQ(Saves::Data::Int.at("old_counter"), 9) << "keys outside the table keep their values";
    // Delete() commits by itself; the test asks for no commit.
    EXPECT_EQ(prefs->getString("data"), Saves::Data::Get());
    EXPECT_EQ(Saves::Int.size(), 24u) << "Delete registers no new items";
}

TEST_F(SavesFixture, CommitsInsideAGroupBecomeOneAtItsEndWithEveryCallbackAnswered) {
    start();
    std::vector<bool> commits;
    Saves::onCommited.add([&](bool ok) { commits.push_back(ok); });
    int answered = 0;
    // Requests are counted from here, so anything start-up may have asked for does not matter.
    const int before = prefs->savesRequested();
    {
        // Commits asked for while a group is alive wait for the end of the outermost one. The
        // braces matter: they decide when the one commit happens.
        Saves::CommitGroup outer;
        Saves::Int.at(Key_Save::money_amount())->Value(40);
        // Adds 1 only for a success, so answered reaches 2 only if both callbacks are told true.
        Saves::Commit([&](bool ok) { answered += ok; });
        {
            Saves::CommitGroup inner;
            Saves::Bool.at(Key_Save::fire_rare_bought)->Value(true);
            Saves::Commit();
        }
        EXPECT_EQ(prefs->savesRequested(), before) << "an inner group's end is not the end";
        Saves::Int.at(Key_Save::fire_reel_level)->Value(1);
        Saves::Commit([&](bool ok) { answered += ok; });
    }
    Saves::Flush();
    EXPECT_EQ(prefs->savesRequested(), before + 1);
    EXPECT_EQ(commits, std::vector<bool>{true});
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(prefs->getString("data"), Saves::Data::Get()) << "the last part is in the one commit";

    { Saves::CommitGroup nothingAsked; }
    // A group in which no commit was asked for requests none at its end.
    EXPECT_EQ(prefs->savesRequested(), before + 1);
}

TEST_F(SavesFixture, AFailedWriteIsReportedAndTheNextCommitWritesTheValues) {
    start();
    Saves::Int.at(Key_Save::level)->Value(5);
    // Writes fail from here until failWrites({}) below.
    store->failWrites("disk full");
    std::vector<bool> outcomes;
    Saves::onCommited.add([&](bool ok) { outcomes.push_back(ok); });
    {
        engine::log::Capture quiet(engine::log::Level::Debug);
        // Starts as true, so a callback that is never called fails the check too.
        bool callback = true;
        Saves::Commit([&](bool ok) { callback = ok; });
        Saves::Flush();
        EXPECT_FALSE(callback);
    }
    // A failed write does not roll back the value in memory, which is why a later commit can still
    // store it.
    EXPECT_EQ(intValue(Key_Save::level), 5);

    store->failWrites({});
    // Nothing is changed between the two commits: the second must write 5 although the first
    // already tried to.
    Saves::Commit();
    Saves::Flush();
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    reopenPreferences();
    start();
    EXPECT_EQ(intValue(Key_Save::level), 5);
}

TEST_F(SavesFixture, CommitBeforeInitialisationStoresNothingAndReportsFailure) {
    engine::log::Capture log(engine::log::Level::Warning);
    bool callback = true;
    // start() has not been called, so the store is not initialised. The callback is answered with
    // false within the call, without a Flush().
    Saves::Commit([&](bool ok) { callback = ok; });
    Saves::Delete();
    EXPECT_FALSE(callback);
    EXPECT_FALSE(prefs->hasKey("data"));
    // Two refused calls, Commit() and Delete(), leave two lines.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SavesFixture, DebugLogsShowTheStoredDataAndEachCommit) {
    prefs->setString("data", "level: 1 | \n\nlt: x | \n");
    // Does the work of start() by hand, since the capture must exist before the store is
    // initialised and start() has no parameter for debug logs.
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    engine::log::Capture log(engine::log::Level::Debug);
    Tesk::InitializeSavesForTests(*engine, *prefs, /*debugLogs=*/true);
    Saves::Commit();
    Saves::Delete();
    Saves::Flush();
    ASSERT_GE(log.lines().size(), 4u);
    // The stored text is shown as it was read, before the missing keys are added.
    EXPECT_EQ(log.lines()[0], "Tesk Saves: Initialized. Data: \nlevel: 1 | \n\nlt: x | \n");
    EXPECT_EQ(log.lines()[1], "Tesk Saves: Saves commited.");
    EXPECT_EQ(log.lines()[2], "Tesk Saves: Saves deleted.");
    // This commit is the one Delete() makes, so its line comes after the one for the deletion.
    EXPECT_EQ(log.lines()[3], "Tesk Saves: Saves commited.");
}

TEST_F(SavesFixture, ADestroyedSaveObjectLeavesTheStoreUninitialisedInsteadOfDangling) {
    auto setup = start();
    // Destroys the object while the engine lives on. The static store must notice, or later calls
    // would reach a service that no longer exists.
    setup.service->gameObject().destroyNow();
    EXPECT_FALSE(Saves::Initialized());
    engine::log::Capture quiet(engine::log::Level::Warning);
    bool callback = true;
    Saves::Commit([&](bool ok) { callback = ok; });
    EXPECT_FALSE(callback);
}

} // namespace
