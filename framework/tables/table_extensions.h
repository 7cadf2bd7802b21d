// Numbers read from table cells. The sheets write "no value" as an empty cell or a cell
// starting with a minus sign, both read as -1 (so negative numbers cannot be stored); other
// cells are read leniently in the en-US style (white space around, thousands separators,
// a decimal point, an exponent, a sign after the number or parentheses, a dollar sign). A cell
// that is no number logs an error naming the table, the text and the cell, and reads 0.
#pragma once

#include <optional>
#include <string_view>

#include "framework/tables/table.h"

namespace Tesk {

class Table_Extensions {
public:
    static int GetInt(const Table& table, int row, Column column);
    static float GetFloat(const Table& table, int row, Column column);

    // The lenient en-US number reading behind both; empty when `text` is not a number.
    static std::optional<double> ParseNumber(std::string_view text);
};

} // namespace Tesk
