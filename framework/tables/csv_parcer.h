// The CSV reading every table goes through. Deliberately simple and fixed, because the sheets
// are authored against it:
// - rows end at a line feed outside quotes; text ending in a line feed gives a last, empty row;
// - cells end at a comma outside quotes; every double quote only switches quoting and is
//   dropped (so a doubled quote inside a quoted cell leaves nothing behind);
// - nothing is trimmed: with CR LF line ends the last cell of each row keeps its CR.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tesk {

class CsvParcer {
public:
    using Rows = std::vector<std::vector<std::string>>;

    static Rows Parce(std::string_view csvData);

    static std::vector<std::string> SplitToRows(std::string_view text);
    static std::vector<std::string> SplitToWords(std::string_view row);
};

} // namespace Tesk
