// Stored preferences over a file store in memory: values, types, the unreadable file kept
// aside and the background writer. What the desktop's files do (temporaries, crashes, missing
// folders) is tested against the POSIX store in tests/platform/posix_file_store_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/prefs/memory_file_store.h"
#include "engine/prefs/preferences.h"

namespace fs = std::filesystem;
using engine::Preferences;

namespace {

// Each test gets its own fixture and so its own store. The store holds the files and outlives
// every Preferences opened on it, so closing one instance and opening another on the same store
// and folder stands for a restart.
class PreferencesTest : public ::testing::Test {
protected:
    fs::path file() const { return dir / Preferences::kFileName; }
    // An absent file and an empty one both read as "", so a test that must tell them apart asks
    // store->exists or names() instead.
    std::string read(const fs::path& p) const { return store->text(p).value_or(""); }
    // Puts text straight into the store, past Preferences, to plant a file as some earlier run
    // might have left it.
    void write(const fs::path& p, const std::string& text) const { store->put(p, text); }
    // File names without their folder, in whatever order the store lists them. Tests that compare
    // more than one name sort them or pick them out first.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& f : store->files())
            out.push_back(f.filename().string());
        return out;
    }

    const fs::path dir = "/data";
    // Not const, because tests that loop over cases put a new store here so that no case reads
    // files left by the one before.
    std::shared_ptr<engine::MemoryFileStore> store = std::make_shared<engine::MemoryFileStore>();
};

TEST_F(PreferencesTest, ValuesSurviveARestartWhetherSavedOrClosed) {
    // The two passes differ only in who writes the file: save() in the first, the destructor at
    // the end of the inner scope in the second.
    for (bool explicitSave : {true, false}) {
        SCOPED_TRACE(explicitSave ? "save()" : "destroyed with unsaved changes");
        store = std::make_shared<engine::MemoryFileStore>();
        {
            Preferences p(store, dir);
            p.setInt("coins", 1250);
            p.setInt("negative", std::numeric_limits<int>::min());
            // 0.1 has no exact binary form and the check below compares with ==, so the file must
            // carry enough digits to give back the very same float.
            p.setFloat("volume", 0.1f);
            p.setString("name", "Вера ✨");
            p.setString("empty", "");
            if (explicitSave) {
                EXPECT_TRUE(p.save());
                EXPECT_FALSE(p.hasUnsavedChanges());
            }
        }
        Preferences again(store, dir);
        EXPECT_EQ(again.getInt("coins"), 1250);
        EXPECT_EQ(again.getInt("negative"), std::numeric_limits<int>::min());
        EXPECT_EQ(again.getFloat("volume"), 0.1f);
        EXPECT_EQ(again.getString("name"), "Вера ✨");
        EXPECT_TRUE(again.hasKey("empty"));
        // A stored empty string is a value, not an absence: the default must not take its place.
        EXPECT_EQ(again.getString("empty", "default"), "");
        EXPECT_FALSE(again.hasUnsavedChanges());
    }
}

TEST_F(PreferencesTest, TypesStayApartInMemoryAndInTheFile) {
    {
        Preferences p(store, dir);
        p.setInt("level", 3);
        p.setFloat("speed", 2.f); // a whole number: must still come back as a float
        p.setString("label", "7");
        // A getter of another type returns the caller's default and converts nothing: the int 3 is
        // not read as 3.0, nor the string "7" as 7. The defaults here differ from the stored
        // values so that a fallback shows.
        EXPECT_EQ(p.getFloat("level", -1.f), -1.f);
        EXPECT_EQ(p.getString("level", "none"), "none");
        EXPECT_EQ(p.getInt("label", -1), -1);
    }
    Preferences p(store, dir);
    EXPECT_EQ(p.getInt("level", -1), 3);
    EXPECT_EQ(p.getFloat("level", -1.f), -1.f);
    EXPECT_EQ(p.getFloat("speed", -1.f), 2.f);
    EXPECT_EQ(p.getInt("speed", -1), -1);
    EXPECT_EQ(p.getString("label"), "7");
    EXPECT_EQ(p.getInt("label", -1), -1);

    // Setting a key under another type replaces it rather than keeping two values.
    p.setFloat("level", 3.5f);
    EXPECT_EQ(p.getInt("level", -1), -1);
    EXPECT_EQ(p.getFloat("level"), 3.5f);
    ASSERT_TRUE(p.save());
    // Reads the file itself rather than asking Preferences, to pin its layout: one object per
    // type, with the keys inside. The document is const, so operator[] cannot add what is missing;
    // the "ints" object must be there although no int is left after "level" became a float.
    const auto doc = nlohmann::json::parse(read(file()));
    EXPECT_FALSE(doc["ints"].contains("level"));
    EXPECT_EQ(doc["floats"]["level"], 3.5);
    // The parser tells 2.0 from 2 by how it is written, so this fails if the whole number was
    // saved without its fraction.
    EXPECT_TRUE(doc["floats"]["speed"].is_number_float());
    EXPECT_TRUE(doc["strings"]["label"].is_string());
    Preferences reread(store, dir);
    EXPECT_EQ(reread.getFloat("level"), 3.5f);
    EXPECT_EQ(reread.getInt("level", -1), -1);
}

// JSON has no way to write NaN or the infinities as numbers, so they need a form of their own in
// the file that loading turns back into the same floats.
TEST_F(PreferencesTest, FloatsThatJsonCannotHoldSurvive) {
    {
        Preferences p(store, dir);
        p.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        p.setFloat("up", std::numeric_limits<float>::infinity());
        p.setFloat("down", -std::numeric_limits<float>::infinity());
        p.setInt("other", 5);
    }
    // Started after the writing instance has closed, so it hears the load alone. An empty log
    // shows that the special floats count as good entries and are not dropped with a warning.
    engine::log::Capture log(engine::log::Level::Warning);
    Preferences p(store, dir);
    // NaN is unequal to itself, so EXPECT_EQ could never pass here.
    EXPECT_TRUE(std::isnan(p.getFloat("nan")));
    EXPECT_EQ(p.getFloat("up"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(p.getFloat("down"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(p.getInt("other"), 5);
    EXPECT_TRUE(log.lines().empty());
}

// One key of each type is stored, so deleteAll has to empty all three sections. Both deletions
// reach the file through the destructor, as nothing here calls save().
TEST_F(PreferencesTest, DeletingKeysAndEverythingIsSaved) {
    {
        Preferences p(store, dir);
        p.setInt("a", 1);
        p.setFloat("b", 2.f);
        p.setString("c", "3");
    }
    {
        Preferences p(store, dir);
        p.deleteKey("b");
        // Deleting an absent key is allowed and must not disturb the others; the next scope still
        // finds "a" and "c".
        p.deleteKey("never there");
        EXPECT_FALSE(p.hasKey("b"));
        EXPECT_EQ(p.getFloat("b", 9.f), 9.f);
    }
    {
        Preferences p(store, dir);
        EXPECT_TRUE(p.hasKey("a"));
        EXPECT_FALSE(p.hasKey("b"));
        EXPECT_TRUE(p.hasKey("c"));
        p.deleteAll();
        EXPECT_FALSE(p.hasKey("a"));
        EXPECT_FALSE(p.hasKey("c"));
    }
    Preferences p(store, dir);
    EXPECT_FALSE(p.hasKey("a"));
    EXPECT_FALSE(p.hasKey("c"));
}

TEST_F(PreferencesTest, KeysAreNeverPaths) {
    const std::vector<std::string> keys = {"../../escape", "/etc/passwd",  "a/b", "",
                                           "prefs.json",   "with\nnewline"};
    {
        Preferences p(store, dir);
        // Each key gets a number of its own, "../../escape" 1 and the empty key 4, so two keys
        // folded into one by some clean-up of names would show as a wrong value below.
        for (size_t i = 0; i < keys.size(); ++i)
            p.setInt(keys[i], int(i) + 1);
    }
    // All six keys live inside the one file; a key used as a path would have left a second name in
    // the store.
    EXPECT_EQ(names(), std::vector<std::string>{Preferences::kFileName});
    Preferences p(store, dir);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(p.getInt(keys[i]), int(i) + 1) << keys[i];
}

TEST_F(PreferencesTest, AnInterruptedSaveLeavesThePreviousFileWhole) {
    {
        Preferences p(store, dir);
        p.setInt("coins", 10);
        p.setString("hero", "mage");
    }
    const std::string before = read(file());
    {
        engine::log::Capture log(engine::log::Level::Error);
        Preferences p(store, dir);
        p.setInt("coins", 99999);
        p.deleteKey("hero");
        fs::path seen;
        // The hook runs when the new text is complete in the temporary but has not yet replaced
        // the real file. Throwing from it stops the save at that point: save() catches the
        // exception, logs its message, removes the temporary and returns false.
        p.setBeforeReplaceHook([&](const fs::path& temp) {
            seen = temp;
            EXPECT_NE(read(temp).find("99999"), std::string::npos);
            throw std::runtime_error("disk went away");
        });
        EXPECT_FALSE(p.save());
        EXPECT_TRUE(p.hasUnsavedChanges());
        EXPECT_EQ(log.count("disk went away"), 1u);
        // The path was noted by the hook, since the temporary's name is chosen inside the save.
        EXPECT_FALSE(store->exists(seen));
        EXPECT_EQ(read(file()), before);
        {
            // Opened while p still holds its unsaved changes, this reads what a run after a crash
            // would find: 10 coins and the hero, not 99999 and none.
            Preferences previous(store, dir);
            EXPECT_EQ(previous.getInt("coins"), 10);
            EXPECT_EQ(previous.getString("hero"), "mage");
        }
        // The changes were kept: the next save goes through.
        p.setBeforeReplaceHook(nullptr);
        // Works only with the hook taken off first, as it would throw again. Nothing is set anew,
        // so the values written are the ones kept from the failed save.
        EXPECT_TRUE(p.save());
    }
    Preferences p(store, dir);
    EXPECT_EQ(p.getInt("coins"), 99999);
    EXPECT_FALSE(p.hasKey("hero"));
}

TEST_F(PreferencesTest, AFileThatIsNotJsonIsKeptAsideAndStartUpGoesOn) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Three ways to be unusable: text cut off midway, no text at all, and valid JSON whose top
    // level is an array instead of an object.
    const std::vector<Case> cases = {
        {"not JSON", "{\"ints\": {\"coins\": 5"},
        {"empty file", ""},
        {"not an object", "[1, 2, 3]"},
    };
    // Eight digits, a dash and six digits, then an optional counter for when that name is already
    // taken.
    const std::regex asideName(R"(prefs\.json\.unreadable-\d{8}-\d{6}(-\d+)?)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store = std::make_shared<engine::MemoryFileStore>();
        write(file(), c.text);

        // Capturing from Debug up makes the count of one below mean that nothing else was said at
        // any level.
        engine::log::Capture log(engine::log::Level::Debug);
        {
            Preferences p(store, dir);
            EXPECT_FALSE(p.hasKey("coins"));
            EXPECT_FALSE(p.hasUnsavedChanges());
            EXPECT_EQ(p.readProblem(), "") << "it was read; it only does not parse";
            // Gives the destructor something to write, so the folder ends with two files: the one
            // set aside and a new one under the usual name.
            p.setInt("fresh", 1);
        }
        auto all = names();
        // An ASSERT, because the next line indexes both names.
        ASSERT_EQ(all.size(), 2u);
        const std::string aside = all[0] == Preferences::kFileName ? all[1] : all[0];
        EXPECT_TRUE(std::regex_match(aside, asideName)) << aside;
        EXPECT_EQ(read(dir / aside), c.text) << "kept byte for byte";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.levels()[0], engine::log::Level::Warning);
        EXPECT_NE(log.lines()[0].find((dir / aside).string()), std::string::npos) << log.lines()[0];
        // Opens the store once more, which is why it comes after the log has been counted.
        EXPECT_EQ(Preferences(store, dir).getInt("fresh"), 1);
    }
}

TEST_F(PreferencesTest, OneBadEntryCostsOnlyThatEntry) {
    // Each bad entry sits in its section beside good entries of every type, the saves' blob
    // among them.
    struct Case {
        const char* what;
        const char* section;
        std::string entry;
        const char* lost; // the key that reads its default afterwards
    };
    // The number cases fail at different limits. 9300000000000000000 is past the signed 64-bit
    // range but fits the unsigned one; 3000000000 fits 64 bits but not an int, which ends at
    // 2147483647; 1e300 fits a double but not a float. 1e400 and the 400 digits fit no type, and
    // nlohmann::json by default rejects a whole document for them, so loading must get past that
    // to save the other entries. The last case loses no key: "coins" stays the int 5 and the
    // string is dropped.
    const std::vector<Case> cases = {
        {"a float among the ints", "ints", R"("Music": 1.5)", "Music"},
        {"an int past 2^63", "ints", R"("big": 9300000000000000000)", "big"},
        {"an int past 2^64", "ints", R"("big": 99999999999999999999999)", "big"},
        {"an int too large for an int", "ints", R"("big": 3000000000)", "big"},
        {"a number too large for any type", "floats", R"("huge": 1e400)", "huge"},
        {"a number too large for a float", "floats", R"("huge": 1e300)", "huge"},
        {"a 400-digit number", "ints", R"("huge": )" + std::string(400, '9'), "huge"},
        {"a number among the strings", "strings", R"("name": 3)", "name"},
        {"null among the floats", "floats", R"("speed": null)", "speed"},
        {"a key under two types", "strings", R"("coins": "x")", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store = std::make_shared<engine::MemoryFileStore>();
        // Builds one section and adds the bad entry only where the case asks for it. The first
        // case gives "ints": {"coins": 5, "Music": 1.5} and leaves the other two sections good.
        // Wrapping name in std::string makes == compare text rather than pointers.
        auto section = [&](const char* name, const std::string& good) {
            return "\"" + std::string(name) + "\": {" + good +
                   (c.section == std::string(name) ? ", " + c.entry : "") + "}";
        };
        // In the raw string each \n is a backslash and an n, so the file holds JSON escapes; the
        // check on "data" below expects real line breaks.
        const std::string text = "{\"version\": 1, " + section("ints", R"("coins": 5)") + ", " +
                                 section("floats", R"("volume": 0.5)") + ", " +
                                 section("strings", R"("data": "level: 3 | \n\n\n")") + "}";
        write(file(), text);
        engine::log::Capture log(engine::log::Level::Debug);
        {
            Preferences p(store, dir);
            EXPECT_EQ(p.readProblem(), "");
            // An empty lost means that no key disappears, as with "coins" under two types.
            if (*c.lost) {
                EXPECT_FALSE(p.hasKey(c.lost));
            }
            EXPECT_EQ(p.getInt("coins"), 5);
            EXPECT_EQ(p.getFloat("volume"), 0.5f);
            EXPECT_EQ(p.getString("data"), "level: 3 | \n\n\n");
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.levels()[0], engine::log::Level::Warning);
        EXPECT_NE(log.lines()[0].find("1 entry that cannot be read"), std::string::npos) << log.lines()[0];
        std::vector<std::string> kept;
        for (auto& n : names())
            if (n.starts_with("prefs.json.bad-entries-")) kept.push_back(read(dir / n));
        EXPECT_EQ(kept, std::vector<std::string>{text}) << "the file as it was is kept beside it";
        EXPECT_EQ(Preferences(store, dir).getInt("coins"), 5) << "and the next run reads the rest";
    }
}

// Both files are set aside within moments, so their time stamps are likely to be equal and the
// second name must not replace the first.
TEST_F(PreferencesTest, TwoUnreadableFilesInOneSecondAreBothKept) {
    write(file(), "garbage one");
    { Preferences p(store, dir); }
    write(file(), "garbage two");
    { Preferences p(store, dir); }
    std::vector<std::string> contents;
    for (auto& n : names())
        contents.push_back(read(dir / n));
    // Sorted because the order depends on the names given. Exactly two texts also shows that the
    // files were moved and not copied, and that closing without a change wrote no new one.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"garbage one", "garbage two"}));
}

TEST_F(PreferencesTest, AMissingFileIsAFirstRun) {
    engine::log::Capture log(engine::log::Level::Debug);
    Preferences p(store, dir);
    EXPECT_TRUE(p.values().empty());
    EXPECT_EQ(p.readProblem(), "");
    EXPECT_TRUE(log.lines().empty()) << "nothing to say on a first run";
    EXPECT_TRUE(names().empty()) << "nothing is written before a change";
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsTriedAgainAndNeverWrittenOver) {
    // Written by hand with a single section and no version: what is absent counts as empty, and 5
    // still loads.
    const std::string stored = R"({"ints": {"coins": 5}})";
    write(file(), stored);
    {
        // A passing fault: the next attempt reads it.
        store->failReads(file(), "too many open files", Preferences::kReadAttempts - 1);
        engine::log::Capture log(engine::log::Level::Debug);
        // One failure fewer than the attempts allowed, so the last attempt inside the constructor
        // succeeds and nothing is logged.
        Preferences p(store, dir);
        EXPECT_EQ(p.getInt("coins"), 5);
        EXPECT_EQ(p.readProblem(), "");
        EXPECT_TRUE(log.lines().empty());
    }
    // Without a count the fault stays until it is lifted below, so it covers opening, both saves
    // and closing.
    store->failReads(file(), "input/output error");
    const int readsBefore = store->reads();
    engine::log::Capture log(engine::log::Level::Debug);
    {
        Preferences p(store, dir);
        // The store's counter runs on from the earlier scope, hence the difference. The
        // constructor must use up its attempts and then stop.
        EXPECT_EQ(store->reads() - readsBefore, Preferences::kReadAttempts);
        EXPECT_NE(p.readProblem().find("input/output error"), std::string::npos) << p.readProblem();
        EXPECT_FALSE(p.hasKey("coins"));
        // An empty start plus this change is the dangerous state: a save would replace 5 coins
        // with 0. From here save(), the background save and the destructor must all refuse.
        p.setInt("coins", 0);
        EXPECT_FALSE(p.save());
        // Empty until the callback runs, so comparing with false also fails if no outcome was ever
        // delivered.
        std::optional<bool> outcome;
        p.saveInBackground([&](bool ok) { outcome = ok; });
        p.flush();
        EXPECT_EQ(outcome, false);
    } // and not on close either
    store->failReads(file(), {});
    EXPECT_EQ(names(), std::vector<std::string>{Preferences::kFileName}) << "nothing set aside";
    EXPECT_EQ(read(file()), stored) << "never written over";
    // One line for opening, two refused saves and closing together: the refusal is announced once,
    // when the read fails.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.levels()[0], engine::log::Level::Error);
    EXPECT_NE(log.lines()[0].find("nothing will be written over it"), std::string::npos) << log.lines()[0];
}

TEST_F(PreferencesTest, AFailedSaveIsSaidOnceThenWhenItsReasonChanges) {
    Preferences p(store, dir);
    engine::log::Capture log(engine::log::Level::Info);
    store->failWrites("no space left on device");
    // Twenty failures for one reason, even steps through the background writer and odd ones
    // through save(). A single line shows that both paths share the memory of what was last
    // reported.
    for (int i = 0; i < 20; ++i) {
        p.setInt("coins", i);
        if (i % 2) {
            EXPECT_FALSE(p.save());
        } else {
            p.saveInBackground();
            // Waits for the writer, so that each background save has failed before the next step
            // begins.
            p.flush();
        }
    }
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(p.saveProblem(), "no space left on device");
    // A new reason is logged again, but once for the two saves that meet it. The total goes from 1
    // to 2, and the recovery below makes it 3.
    store->failWrites("input/output error");
    EXPECT_FALSE(p.save());
    EXPECT_FALSE(p.save());
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.count("input/output error"), 1u);
    store->failWrites({});
    EXPECT_TRUE(p.save());
    EXPECT_EQ(p.saveProblem(), "");
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_NE(log.lines()[2].find("works again"), std::string::npos) << log.lines()[2];
}

TEST_F(PreferencesTest, SharedInstanceIsOpenedOnAFolderAndSavedOnClose) {
    // The shared instance belongs to the whole process, so any left open elsewhere is closed
    // first. Closing when none is open is allowed.
    Preferences::closeShared();
    EXPECT_THROW(Preferences::shared(), std::logic_error);
    Preferences::openShared(store, dir).setInt("launches", 1);
    EXPECT_TRUE(Preferences::hasShared());
    Preferences::shared().setInt("launches", Preferences::shared().getInt("launches") + 1);
    // Closing saves: 1 was set, then 1 + 1, and the reopened instance must read 2.
    Preferences::closeShared();
    EXPECT_FALSE(Preferences::hasShared());
    EXPECT_EQ(Preferences::openShared(store, dir).getInt("launches"), 2);
    // Leaves no shared instance behind for the tests that follow.
    Preferences::closeShared();
}

// --- background saves (the autosave's path)

TEST_F(PreferencesTest, ASaveWhoseTextIsUnchangedWritesNothing) {
    {
        Preferences p(store, dir);
        p.setInt("coins", 5);
        p.saveInBackground();
        p.flush();
        EXPECT_EQ(p.writesDone(), 1);

        std::vector<bool> outcomes;
        // With nothing to write, the callback must still come, and with true: the file already
        // holds the wanted text.
        p.saveInBackground([&](bool ok) { outcomes.push_back(ok); }); // nothing changed
        p.setInt("coins", 5);                                         // the same value again
        p.saveInBackground([&](bool ok) { outcomes.push_back(ok); });
        p.setInt("coins", 6); // changed and changed back: the file already holds this text
        p.setInt("coins", 5);
        p.saveInBackground([&](bool ok) { outcomes.push_back(ok); });
        // No flush follows the three background saves, so save() itself must deliver their
        // outcomes before they are compared below.
        EXPECT_TRUE(p.save());
        EXPECT_EQ(p.writesDone(), 1);
        EXPECT_EQ(outcomes, (std::vector<bool>{true, true, true}));
    }
    // A file just read holds what a save would write.
    Preferences again(store, dir);
    again.saveInBackground();
    again.flush();
    // The count belongs to the instance and starts at 0. Loading has to remember the text it read,
    // or this first save would write the same text again.
    EXPECT_EQ(again.writesDone(), 0);
}

TEST_F(PreferencesTest, ManyBackgroundSavesEndWithTheLastOnTheDiskInOrder) {
    Preferences p(store, dir);
    // The first write is held just before its rename until every later save is handed over.
    std::mutex m;
    std::condition_variable cv;
    bool entered = false, release = false;
    std::vector<int> written; // "step" of each text as it replaces the file, in order
    // Runs on the writer's thread. The first write stops here until release is set, while the test
    // thread hands over the other fifty; later writes just note their step and go on.
    p.setBeforeReplaceHook([&](const fs::path& temp) {
        const int step = nlohmann::json::parse(read(temp))["ints"]["step"].get<int>();
        std::unique_lock lock(m);
        written.push_back(step);
        if (written.size() == 1) {
            entered = true;
            cv.notify_all();
            cv.wait(lock, [&] { return release; });
        }
    });
    // A plain int needs no lock, because the callbacks run on the thread that calls flush.
    int reported = 0;
    for (int step = 0; step <= 50; ++step) {
        p.setInt("step", step);
        p.saveInBackground([&](bool ok) { reported += ok ? 1 : 0; });
        // Waits until the writer is inside step 0. Without this a later text could supersede step
        // 0 before it was taken, and the first step written would be a matter of timing.
        if (step == 0) {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return entered; });
        }
    }
    EXPECT_EQ(reported, 0) << "outcomes are delivered by deliverFinished or flush, never from the writer";
    {
        std::lock_guard lock(m);
        // Set under the mutex that the waiting hook uses, so the wake-up cannot fall between its
        // check and its wait.
        release = true;
    }
    cv.notify_all();
    // The hook refers to locals declared after p, which are destroyed before it, so all writes
    // must be over when this returns.
    p.flush();
    // Steps 0 to 50 make 51 saves. The 49 that were superseded also report true, since a newer
    // text reached the file in their place.
    EXPECT_EQ(reported, 51);
    EXPECT_EQ(written, (std::vector<int>{0, 50})) << "the newest text supersedes the ones waiting";
    EXPECT_EQ(p.writesDone(), 2);
    EXPECT_EQ(nlohmann::json::parse(read(file()))["ints"]["step"], 50);
}

TEST_F(PreferencesTest, ClosingWaitsForTheLastBackgroundSave) {
    for (int run = 1; run <= 3; ++run) {
        Preferences p(store, dir);
        // Each pass opens what the previous one left: 0 by default on the first, then 1 and 2. No
        // flush is called, so a destructor that did not wait for the writer would show here as an
        // older number.
        EXPECT_EQ(p.getInt("runs"), run - 1);
        p.setInt("runs", run);
        p.saveInBackground();
        if (run == 3) p.setString("late", "unsaved"); // changed after the hand-over: saved on close
    }
    Preferences last(store, dir);
    EXPECT_EQ(last.getInt("runs"), 3);
    EXPECT_EQ(last.getString("late"), "unsaved");
    EXPECT_EQ(names(), std::vector<std::string>{Preferences::kFileName}) << "no temporary left";
}

TEST_F(PreferencesTest, AFailedBackgroundSaveIsReportedAndTriedAgain) {
    Preferences p(store, dir);
    p.setInt("coins", 7);
    store->failWrites("disk full");
    std::optional<bool> outcome;
    {
        engine::log::Capture quiet(engine::log::Level::Debug);
        p.saveInBackground([&](bool ok) { outcome = ok; });
        p.flush();
        ASSERT_EQ(quiet.lines().size(), 1u);
        EXPECT_NE(quiet.lines()[0].find("disk full"), std::string::npos);
    }
    EXPECT_EQ(outcome, false);
    EXPECT_TRUE(p.hasUnsavedChanges());
    // A failed first save must not leave even a partial file under the real name.
    EXPECT_FALSE(store->exists(file()));
    store->failWrites({});
    // Nothing is set in between, so this passes only if the failed text was not remembered as
    // written; otherwise the save would be skipped as unchanged and the file would still be
    // absent.
    p.saveInBackground([&](bool ok) { outcome = ok; });
    p.flush();
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(Preferences(store, dir).getInt("coins"), 7);
}

} // namespace
