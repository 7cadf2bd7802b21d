// The text translations, refilled from the localization tables: from row 2 on (row 1 is the
// header) column A is the key, B Russian, C English, D Turkish.
#pragma once

#include "framework/localization/localized_data.h"
#include "framework/localization/translation.h"

namespace Tesk {

class Strings_LocalizedData : public LocalizedData<String_Translation> {
public:
    // Throws when a localization table is missing or a row has fewer than four cells. A line
    // left empty (one empty cell, as a file's closing line feed gives) is skipped like a row
    // with an empty key, so a hand-edited file with a final line feed still loads; with CR LF
    // line ends the CR left on the Turkish text is dropped.
    void LoadData(const TableSet& allTables) override;
};

// The sprite translations are configured only.
class Sprites_LocalizedData : public LocalizedData<Sprite_Translation> {
public:
    void LoadData(const TableSet&) override {}
};

} // namespace Tesk
