/*
 * Checks how CSV text becomes a table and how typed values are read out of it. CsvParcer::Parce
 * turns text into rows of strings, which the tests put straight into a Table's _cells, so nothing
 * is loaded from an address. Get and the Table_Extensions reads then pick a cell by a row counted
 * from 1 and a column letter. An address outside the cells throws, while text that is not a number
 * gives 0 and an error line in the log. A log Capture has to exist before the read whose lines it
 * collects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/internal/core.h"
#include "framework/tables/csv_parcer.h"
#include "framework/tables/table.h"
#include "framework/tables/table_extensions.h"

using Tesk::Column;
using Tesk::CsvParcer;
using Tesk::Table;
using Tesk::Table_Extensions;
using Rows = CsvParcer::Rows;

// Separators divide and do not terminate: one line feed makes two rows and two commas make three
// cells, so even empty text is one row with one empty cell. No quotation mark survives into a
// cell, doubled or not, and a carriage return counts as ordinary text.
TEST(CsvParcer, Grammar) {
    struct Case {
        const char* what;
        std::string text;
        Rows rows;
    } cases[] = {
        {"plain rows", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"quoted comma and line feed stay in the cell",
         "key,\"one, two\",\"line\nbreak\"\nk2,x,y",
         {{"key", "one, two", "line\nbreak"}, {"k2", "x", "y"}}},
        {"trailing line feed gives a last row with one empty cell", "a,b\n", {{"a", "b"}, {""}}},
        {"doubled quotes leave nothing", "\"say \"\"hi\"\"\",x", {{"say hi", "x"}}},
        {"CR LF: the last cell keeps its CR", "a,b\r\nc,d\r\n", {{"a", "b\r"}, {"c", "d\r"}, {""}}},
        {"empty cells", ",,\n", {{"", "", ""}, {""}}},
        {"empty text", "", {{""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CsvParcer::Parce(c.text), c.rows);
    }
}

TEST(Table, AddressesAndUrls) {
    Table t("Enemies", "DOC", "42", "http://127.0.0.1:9");
    // The final line feed adds a third row with one empty cell, hence rows() is 3 while columns()
    // stays 2.
    t._cells = CsvParcer::Parce("name,hp\nslime_1,10\n");
    EXPECT_EQ(t.Get(1, Column::A), "name");
    EXPECT_EQ(t.Get(2, Column::B), "10");
    EXPECT_EQ(t.rows(), 3);
    EXPECT_EQ(t.columns(), 2);
    EXPECT_EQ(t.loadUrl(), "http://127.0.0.1:9/spreadsheets/d/DOC/export?format=csv&gid=42");
    EXPECT_EQ(t.checkUrl(), "http://127.0.0.1:9/spreadsheets/d/DOC/edit#gid=42");
    EXPECT_STREQ(Tesk::ToString(Column::Z), "Z");
}

// A cell outside the table was read past the end of its rows.
TEST(Table, ACellOutsideTheTableIsAnErrorNamingIt) {
    Table t("Enemies", "DOC", "42");
    t._cells = CsvParcer::Parce("name,hp\nslime_1\n");
    // A row is checked against the whole table, a column against the addressed row alone: column B
    // exists in row 1 but not in row 2. Column(-1) has no letter, so the message prints a question
    // mark.
    struct Case {
        int row;
        Column column;
        const char* message;
    } cases[] = {
        {0, Column::A, "Table Enemies: no cell at row 0, column A (rows 1 to 3)"},
        {4, Column::A, "Table Enemies: no cell at row 4, column A (rows 1 to 3)"},
        {-7, Column::A, "Table Enemies: no cell at row -7, column A (rows 1 to 3)"},
        {2, Column::B, "Table Enemies: no cell at row 2, column B (that row has 1 cell)"},
        {3, Column::C, "Table Enemies: no cell at row 3, column C (that row has 1 cell)"},
        {1, Column(-1), "Table Enemies: no cell at row 1, column ? (that row has 2 cells)"},
    };
    for (const Case& c : cases) {
        try {
            (void)t.Get(c.row, c.column);
            // Without this line a read that does not throw would pass unnoticed, as the catch
            // block would simply not run.
            ADD_FAILURE() << "read row " << c.row;
        } catch (const Tesk::Internal::TeskError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_EQ(t.Get(2, Column::A), "slime_1");
    // A default Table has no rows, so even the first cell is outside it.
    EXPECT_THROW((void)Table().Get(1, Column::A), Tesk::Internal::TeskError);
}

// An empty cell and a text starting with a minus sign give -1 without an error, so "-25" does not
// read as -25; a negative value is written in parentheses, as "(4)" for -4. A whole number may
// have a zero fraction ("2.0" is 2), but "1.5" and a value too large for 32 bits fail as int and
// give 0.
TEST(TableExtensions, TypedCellReads) {
    struct Case {
        const char* cell;
        int asInt;
        float asFloat;
        bool logsError;
    } cases[] = {
        {"", -1, -1.f, false},        {"-", -1, -1.f, false},         {"-25", -1, -1.f, false},
        {"-0.5", -1, -1.f, false},    {"1,200", 1200, 1200.f, false}, {"  7 ", 7, 7.f, false},
        {"+3", 3, 3.f, false},        {"1.5", 0, 1.5f, true},         {"2.0", 2, 2.f, false},
        {"1e3", 1000, 1000.f, false}, {"1,234.5", 0, 1234.5f, true},  {"(4)", -4, -4.f, false},
        {"$12", 12, 12.f, false},     {"abc", 0, 0.f, true},          {"12abc", 0, 0.f, true},
        {"1e", 0, 0.f, true},         {",5", 0, 0.f, true},           {"99999999999", 0, 99999999999.f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("cell '") + c.cell + "'");
        Table t("Enemies", "", "");
        t._cells = {{"name", "hp", c.cell}};
        engine::log::Capture capture;
        EXPECT_EQ(Table_Extensions::GetInt(t, 1, Column::C), c.asInt);
        // Counted before the float read, from a capture that is new for each case.
        const bool intError = capture.count("Error parse Int") == 1;
        EXPECT_FLOAT_EQ(Table_Extensions::GetFloat(t, 1, Column::C), c.asFloat);
        // Only the int read fails for the fractional and oversized cells.
        const bool floatError = capture.count("Error parse Float") == 1;
        EXPECT_EQ(intError, c.logsError);
        // The float read fails only where the table expects 0 along with an error: "abc" logs
        // twice, "1.5" once.
        EXPECT_EQ(floatError, c.logsError && c.asFloat == 0.f);
    }
}

TEST(TableExtensions, ParseErrorNamesTableTextRowAndColumnLetter) {
    Table t("Enemies", "", "");
    t._cells = CsvParcer::Parce("name,hp,speed\nslime_1,ten,fast");
    engine::log::Capture capture;
    EXPECT_EQ(Table_Extensions::GetInt(t, 2, Column::B), 0);
    EXPECT_EQ(Table_Extensions::GetFloat(t, 2, Column::C), 0.f);
    // Comparing the whole list also proves that nothing else was logged. The row in the message is
    // counted from 1, so the second line of the text is row 2.
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   "Table Enemies: Error parse Int ten, row - 2, column - B.",
                                   "Table Enemies: Error parse Float fast, row - 2, column - C.",
                               }));
    EXPECT_EQ(capture.levels(),
              (std::vector<engine::log::Level>{engine::log::Level::Error, engine::log::Level::Error}));
}
