/*
 * Tests two ways of fetching the game's tables over real HTTP, from a small server on the loopback
 * address. TablesFetch runs the GoogleTables component inside an engine, advancing frames until
 * loading ends, and looks at what its loadables received. RefreshCommand runs app::refreshTables()
 * on a temporary folder holding a tables.json, and looks at the exit code, the printed text and
 * the files left behind. Both depend on the same rule: one bad table means that no table is taken.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "app/refresh_tables.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/web/web_requests.h"
#include "framework/localization/strings_localized_data.h"
#include "framework/tables/google_tables.h"
#include "platform/curl/curl_web_client.h"

namespace fs = std::filesystem;

namespace {

// The quoted cell holds a comma and the lines end in CR LF, so a parser that splits on bare commas
// or mishandles the CR shows up in the results.
const char* const kTexts = "key,ru,en,tr\r\nplay,Играть,Play,\"Oyna, hadi\"\r\n";
const char* const kEnemies = "name,health\nslime_1,\"1,200\"\n";

// A spreadsheet service on 127.0.0.1: document "DOC", sheet 0 the texts, sheet 1 the enemies;
// any other sheet answers 404.
class SheetServer {
public:
    // The port is bound before the thread starts, so host() is right as soon as the constructor
    // ends. The wait at the end makes sure that both a test's first request and the destructor's
    // stop() meet a running server.
    SheetServer() {
        server_.Get("/spreadsheets/d/DOC/export",
                    [this](const httplib::Request& req, httplib::Response& res) {
                        const std::string gid = req.get_param_value("gid");
                        // The refusal returns before the lock because it reads none of the shared
                        // texts.
                        if (req.get_param_value("format") != "csv" || (gid != "0" && gid != "1")) {
                            res.status = 404;
                            res.set_content("no such sheet", "text/plain");
                            return;
                        }
                        // Handlers run on the server's side while serve() is called from the
                        // test's thread, so both take this mutex.
                        std::lock_guard lock(mutex_);
                        res.set_content(gid == "0" ? texts_ : enemies_, "text/csv");
                    });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~SheetServer() {
        // stop() makes the listening call return, and only then can join() finish. A thread still
        // joinable when destroyed would end the whole process.
        server_.stop();
        thread_.join();
    }
    std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // What sheets 0 and 1 answer from now on (with HTTP 200).
    void serve(std::string texts, std::string enemies = kEnemies) {
        std::lock_guard lock(mutex_);
        texts_ = std::move(texts);
        // A call that gives only the texts puts the enemies back to kEnemies through the default
        // argument.
        enemies_ = std::move(enemies);
    }

private:
    std::mutex mutex_;
    std::string texts_ = kTexts;
    std::string enemies_ = kEnemies;
    httplib::Server server_;
    // Written once, before the thread starts, so host() reads it without the lock.
    int port_ = 0;
    std::thread thread_;
};

// Keeps the last table set it was given and counts the deliveries, so a test can tell a load that
// never came from one that came twice.
class RecordingLoadable : public Tesk::LoadableFromTable {
public:
    int calls = 0;
    Tesk::TableSet seen;
    void LoadData(const Tesk::TableSet& allTables) override {
        ++calls;
        seen = allTables;
    }
};

class TablesFetch : public ::testing::Test {
protected:
    TablesFetch() {
        engine.addModule(std::make_shared<engine::WebRequests>(platform::makeCurlWebClient));
        engine::GameObject* o = engine.createObject("GoogleTables");
        tables = o->addComponent<Tesk::GoogleTables>();
        // Both get the same set: the recorder shows what arrived, the strings show what the game
        // makes of it.
        tables->_loadables = {recorder, strings};
        tables->Initialize();
    }
    // onSuccess is static and outlives the fixture, so it is cleared to keep anything set there
    // from reaching the next test.
    ~TablesFetch() override { Tesk::GoogleTables::onSuccess = nullptr; }

    void fetch(const std::string& enemiesGid) {
        tables->_tables = {Tesk::Table("localization_main", "DOC", "0", server.host()),
                           Tesk::Table("Enemies", "DOC", enemiesGid, server.host())};
        // The sum tells the outcomes apart: 1 is a single success, 2 would be two, 100 a call that
        // reported failure, and 0 no call at all.
        Tesk::GoogleTables::LoadData([this](bool ok) { successes += ok ? 1 : 100; });
        // The limit only ends a stuck test; it is no measure of speed.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (tables->loading() && std::chrono::steady_clock::now() < giveUp) {
            engine.frame(1.f / 60.f);
            std::this_thread::yield();
        }
        // ASSERT macros return from the function they stand in, which must therefore be void; the
        // results of a fetch are left in the fixture's members.
        ASSERT_FALSE(tables->loading());
    }

    // Members are destroyed in reverse order, so standing above the engine is what makes the
    // server go last.
    SheetServer server; // outlives the engine, which closes its connections
    engine::Engine engine;
    Tesk::GoogleTables* tables = nullptr;
    std::shared_ptr<RecordingLoadable> recorder = std::make_shared<RecordingLoadable>();
    std::shared_ptr<Tesk::Strings_LocalizedData> strings = std::make_shared<Tesk::Strings_LocalizedData>();
    int successes = 0;
};

} // namespace

TEST_F(TablesFetch, EveryTableArrivesParsedAndTheLoadablesAreFilledInOrder) {
    engine::log::Capture capture;
    fetch("1");
    EXPECT_EQ(successes, 1);
    ASSERT_EQ(recorder->calls, 1);
    ASSERT_EQ(recorder->seen.size(), 2u);
    const Tesk::Table& enemies = *recorder->seen.at("Enemies");
    // Rows count from 1 and the header is row 1, so row 2 is slime_1. The cell has lost its quotes
    // and kept its comma, while _text below still holds the sheet as it was sent.
    EXPECT_EQ(enemies.Get(2, Tesk::Column::B), "1,200");
    EXPECT_EQ(enemies._text, kEnemies);
    EXPECT_TRUE(capture.contains("Tesk-Table: Success: localization_main"));
    EXPECT_TRUE(capture.contains("Tesk-Table: Success: Enemies"));

    strings->Initialize();
    const auto& play = strings->translations().at("play");
    EXPECT_EQ(play.ru, "Играть");
    // The parser keeps the CR of the sheet's CR LF; the texts drop it.
    EXPECT_EQ(recorder->seen.at("localization_main")->Get(2, Tesk::Column::D), "Oyna, hadi\r");
    EXPECT_EQ(play.tr, "Oyna, hadi");
}

TEST_F(TablesFetch, OneFailingTableLoadsNothing) {
    // One old entry is put in first, so that a failed load that cleared or replaced the texts
    // would be noticed.
    strings->_translations = {{"play", "a", "b", "c"}};
    engine::log::Capture capture;
    // The server has no sheet with this gid and answers with status 404, while the texts arrive
    // well.
    fetch("404");
    // Zero, not 100: on failure the callback is not called at all.
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(recorder->calls, 0);
    EXPECT_EQ(strings->_translations.size(), 1u);
    EXPECT_TRUE(capture.contains("Table error: Enemies: HTTP 404"));
    // The failure as a whole is logged once, apart from the line that names the table.
    EXPECT_EQ(capture.count("Table data error!"), 1u);
    EXPECT_TRUE(tables->_tables[1].error);
    EXPECT_FALSE(tables->_tables[0].error);
}

namespace {

class RefreshCommand : public ::testing::Test {
protected:
    RefreshCommand() {
        // The test's name is part of the folder's name, so the tests of this fixture do not share
        // files. Anything left there by an earlier run that was cut short is removed first.
        dir = fs::temp_directory_path() /
              ("spellreel-refresh-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~RefreshCommand() override { fs::remove_all(dir); }

    // The arguments are pasted into the JSON as they are. enemiesExtra has to begin with a comma,
    // since it continues the table's object, and a key may carry JSON escapes of its own.
    void writeList(const std::string& enemiesWebId, const std::string& enemiesGid,
                   const std::string& enemiesExtra = "", const std::string& enemiesKey = "Enemies") {
        // The .invalid domain is reserved and never resolves, so a fetch can succeed only if the
        // host passed to the command wins over the one in the list.
        std::ofstream(dir / "tables.json")
            << R"({"host": "http://unused.invalid", "tables": [)"
            << R"({"key": "localization_main", "webId": "DOC", "gid": "0"},)"
            << R"({"key": ")" << enemiesKey << R"(", "webId": ")" << enemiesWebId << R"(", "gid": ")"
            << enemiesGid << R"(")" << enemiesExtra << R"(}]})";
    }
    void writeFile(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // A missing file reads as an empty string, the same as an empty one; tests that care about
    // absence ask fs::exists().
    std::string file(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs the command with its output captured in `out` and `err`.
    int run() {
        std::FILE* o = std::tmpfile();
        std::FILE* e = std::tmpfile();
        engine::log::Capture quiet;
        const int code = app::refreshTables(dir.string(), server.host(), o, e);
        // Closing a tmpfile() also deletes it, so each stream can be read only once. The character
        // is held in an int because EOF has to differ from every byte value.
        auto read = [](std::FILE* f) {
            std::string text;
            std::rewind(f);
            for (int c; (c = std::fgetc(f)) != EOF;)
                text += char(c);
            std::fclose(f);
            return text;
        };
        // Both strings are replaced on each run, so checks after a second run see that run's
        // output alone.
        out = read(o);
        err = read(e);
        return code;
    }

    SheetServer server;
    fs::path dir;
    std::string out, err;
};

} // namespace

TEST_F(RefreshCommand, WritesEveryFetchedTableBesideTheList) {
    writeList("DOC", "1");
    ASSERT_EQ(run(), 0) << err;
    // Read back as bytes, so the CR LF endings and the quotes must have survived: the file is the
    // sheet as served, not parsed and written anew.
    EXPECT_EQ(file("localization_main.csv"), kTexts);
    EXPECT_EQ(file("Enemies.csv"), kEnemies);
    EXPECT_NE(out.find("fetching 2 tables from " + server.host()), std::string::npos) << out;
    EXPECT_NE(out.find("[2/2]"), std::string::npos) << out;
    EXPECT_NE(out.find("wrote 2 tables"), std::string::npos) << out;
    // No partly written file may stay behind once the real one is in place.
    EXPECT_FALSE(fs::exists(dir / "Enemies.csv.part"));
}

TEST_F(RefreshCommand, AFailedTableIsNamedAndNothingIsWritten) {
    // The old text has no newline at its end, so even rewriting it in a tidier form would be
    // noticed.
    std::ofstream(dir / "localization_main.csv") << "key,ru,en,tr\nold,a,b,c";
    writeList("DOC", "7");
    EXPECT_EQ(run(), 1);
    EXPECT_NE(err.find("Enemies: failed: HTTP 404"), std::string::npos) << err;
    EXPECT_NE(err.find("1 of 2 tables failed; nothing was written"), std::string::npos) << err;
    EXPECT_EQ(file("localization_main.csv"), "key,ru,en,tr\nold,a,b,c");
    EXPECT_FALSE(fs::exists(dir / "Enemies.csv"));

    // An empty document id and a missing list give the same exit code as a failed download, with
    // the cause named on stderr.
    writeList("", "1");
    EXPECT_EQ(run(), 1);
    EXPECT_NE(err.find("table Enemies: no document id"), std::string::npos) << err;
    fs::remove(dir / "tables.json");
    EXPECT_EQ(run(), 1);
    EXPECT_NE(err.find("tables.json"), std::string::npos) << err;
}

// Any answer with HTTP 200 was written over the texts: a sign-in page (the game then showed raw
// keys), an empty body, a short row (the game refused to start), a stray quote (80 rows became
// 6). Each is refused with its reason, by the checks the start-up makes, and nothing is written.
TEST_F(RefreshCommand, ASheetTheGameWouldNotTakeIsRefusedAndNothingIsWritten) {
    // Three rows, like most of the sheets below, so that those are refused for their own defect
    // and not for being too short.
    const std::string current = "key,ru,en,tr\nplay,a,b,c\nquit,d,e,f\nback,g,h,i\n";
    struct Case {
        std::string texts;
        std::string reason;
    } cases[] = {
        {"<!DOCTYPE html>\n<html><head><title>Sign in</title></head>\n<body>Sign in, please</body></html>\n",
         "localization_main: row 1 must be the header key,ru,en,tr (is '<!DOCTYPE html>')"},
        {"", "localization_main: is empty"},
        {"key,ru,en,tr\nplay,a,b\nquit,d,e,f\nback,g,h,i\n",
         "localization_main: Localization: table localization_main, row 2 has 3 cells"},
        {"key,ru,en,tr\nplay,\"a,b,c\nquit,d,e,f\nback,g,h,i\n",
         "localization_main: line 2: a quote opened here is never closed"},
        {"key,ru,en,tr\nplay,a,b,c\nquit,d,e,f\nplay,g,h,i\n", "the key \"play\" is listed twice"},
        // Well formed, but a key the game asks for is gone.
        {"key,ru,en,tr\nplay,a,b,c\nquit,d,e,f\nback_to_menu,g,h,i\n",
         "localization_main: misses 1 key of the current file (back)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        writeFile("localization_main.csv", current);
        writeList("DOC", "1");
        // Only the texts are bad; the enemies go back to their good default. That is why exactly
        // one of two tables is refused, and why a missing Enemies.csv proves that the good one was
        // held back.
        server.serve(c.texts);
        EXPECT_EQ(run(), 1);
        EXPECT_NE(err.find("spellreel: refused "), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_NE(err.find("1 of 2 tables refused; nothing was written"), std::string::npos) << err;
        EXPECT_EQ(file("localization_main.csv"), current);
        EXPECT_FALSE(fs::exists(dir / "Enemies.csv")) << "all or nothing";
    }
    // A sheet that keeps every key may add some and lose none.
    server.serve("key,ru,en,tr\nplay,a,b,c\nquit,d,e,f\nback,g,h,i\nnew,j,k,l\n");
    // The list and the current texts are still those of the last case, so this sheet is compared
    // with the same three keys.
    EXPECT_EQ(run(), 0) << err;
}

TEST_F(RefreshCommand, ASheetMuchShorterThanTheCurrentFileOrItsFloorIsRefused) {
    std::string enemies = "name,health\n";
    for (int i = 0; i < 20; ++i)
        enemies += "slime_" + std::to_string(i) + ",10\n";
    writeFile("Enemies.csv", enemies);
    writeList("DOC", "1");
    // One row against twenty: a tenth of 20 is 2, so at least 18 rows are needed.
    server.serve(kTexts, "name,health\nslime_0,10\n");
    EXPECT_EQ(run(), 1);
    EXPECT_NE(
        err.find("refused Enemies: 1 row where the current file has 20 (at most a tenth fewer is taken)"),
        std::string::npos)
        << err;
    EXPECT_EQ(file("Enemies.csv"), enemies);
    // Two rows fewer of twenty is within a tenth.
    server.serve(kTexts, enemies.substr(0, enemies.rfind("slime_18")));
    // The cut at slime_18 drops slime_19 with it and leaves 18 rows. Names may vanish from this
    // table within the limit, whereas a single missing key is enough to refuse the texts.
    EXPECT_EQ(run(), 0) << err;

    // Without a current file there is nothing to compare with, which leaves minRows as the only
    // floor on the length.
    fs::remove(dir / "Enemies.csv");
    writeList("DOC", "1", R"(, "minRows": 5)");
    // The blank line at the end does not count as a row: the message still says 1.
    server.serve(kTexts, "name,health\nslime_0,10\n\n");
    EXPECT_EQ(run(), 1);
    EXPECT_NE(err.find("refused Enemies: 1 row, fewer than the 5 tables.json asks for (\"minRows\")"),
              std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(dir / "Enemies.csv"));
}

// A key is the table's file name: "../../../../evil" wrote four folders up.
TEST_F(RefreshCommand, ATableKeyThatIsNoPlainNameIsRefusedNamingTheField) {
    // The last key reaches the file as a JSON escape and becomes a real escape byte once parsed.
    // The message may show it only in escaped form, which the search for the raw byte checks.
    for (const std::string key : {"../evil", "a/b", "a b", ".hidden", "x\\u001b[31m"}) {
        SCOPED_TRACE(key);
        writeList("DOC", "1", "", key);
        EXPECT_EQ(run(), 1);
        EXPECT_NE(
            err.find(
                "tables.json: tables[1]: \"key\" must be a plain name (letters, digits, _ and -), not '"),
            std::string::npos)
            << err;
        EXPECT_EQ(err.find('\x1b'), std::string::npos) << "raw control byte";
    }
    // From inside the folder, ../evil would land beside it, in the parent. The first table has a
    // good key, yet it is not written either.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "evil.csv"));
    EXPECT_FALSE(fs::exists(dir / "localization_main.csv"));
    // Capitals, digits, an underscore and a hyphen in one name show that the rule does not refuse
    // more than it says.
    writeList("DOC", "1", "", "Enemies_2-b");
    EXPECT_EQ(run(), 0) << err;
    EXPECT_TRUE(fs::exists(dir / "Enemies_2-b.csv"));
}
