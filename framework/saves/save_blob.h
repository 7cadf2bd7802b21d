// The save blob's text form, on its own so that it can be tested and fuzzed without a
// manager: four lines joined by "\n" (whole numbers, decimals, texts, yes/no values), each a
// run of `key: value | ` entries in the maps' order.
//
// Whatever WriteSaveBlob writes, ReadSaveBlob reads back equal, for every value; keys must
// hold no ": ", " | " or line break (true of the key table and of every key read from a
// blob). Numbers use one culture-neutral form (plain digits; shortest decimals that read back
// exactly), yes/no are "True"/"False" (read in any letter case). A text is written as it is
// when it reads back so; one that would not (a line break, " | " inside, a leading "| " or a
// trailing " |") or that starts with the marker "%!" is written as "%!" and the text with
// '%', '|', ':' and line breaks as %XX.
//
// Reading is entry by entry: an entry that cannot be read (no ": ", a value that does not
// parse, a key already read in its section, an empty entry before the last) is skipped and
// described in `problems`, and every other entry is kept. Missing lines are empty sections;
// lines past the fourth are reported.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/saves/ordered_map.h"

namespace Tesk {

struct SaveBlob {
    OrderedMap<std::int32_t> Int;
    OrderedMap<float> Float;
    OrderedMap<std::string> String;
    OrderedMap<bool> Bool;
};

std::string WriteSaveBlob(const OrderedMap<std::int32_t>& ints, const OrderedMap<float>& floats,
                          const OrderedMap<std::string>& texts, const OrderedMap<bool>& yesNo);
inline std::string WriteSaveBlob(const SaveBlob& blob) {
    return WriteSaveBlob(blob.Int, blob.Float, blob.String, blob.Bool);
}

// `problems` gets one line per entry (or line) that was not read; empty when all was.
SaveBlob ReadSaveBlob(std::string_view text, std::vector<std::string>& problems);

} // namespace Tesk
