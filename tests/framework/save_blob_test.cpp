// The save blob's text form: whatever is written reads back equal (generated values and the
// texts that used to break it), and what an older version wrote still reads the same.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "framework/saves/save_blob.h"

namespace {

using Tesk::OrderedMap;
using Tesk::ReadSaveBlob;
using Tesk::SaveBlob;
using Tesk::WriteSaveBlob;

bool sameValue(float a, float b) {
    return std::isnan(a) ? std::isnan(b) : std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
template <class T> bool sameValue(const T& a, const T& b) {
    return a == b;
}

template <class T> testing::AssertionResult sameMap(const OrderedMap<T>& a, const OrderedMap<T>& b) {
    if (a.size() != b.size())
        return testing::AssertionFailure() << a.size() << " entries against " << b.size();
    auto i = a.begin();
    for (auto j = b.begin(); j != b.end(); ++i, ++j)
        if (i->first != j->first || !sameValue(i->second, j->second))
            return testing::AssertionFailure()
                   << "entry \"" << i->first << "\" against \"" << j->first << "\"";
    return testing::AssertionSuccess();
}

// Written, read back: no problems and the same entries in the same order.
void expectRoundTrip(const SaveBlob& blob) {
    const std::string text = WriteSaveBlob(blob);
    std::vector<std::string> problems;
    const SaveBlob back = ReadSaveBlob(text, problems);
    ASSERT_TRUE(problems.empty()) << problems.front() << "\nin: " << text;
    EXPECT_TRUE(sameMap(blob.Int, back.Int)) << text;
    EXPECT_TRUE(sameMap(blob.Float, back.Float)) << text;
    EXPECT_TRUE(sameMap(blob.String, back.String)) << text;
    EXPECT_TRUE(sameMap(blob.Bool, back.Bool)) << text;
}

TEST(SaveBlob, GeneratedValuesReadBackEqual) {
    std::mt19937_64 random(20261224);
    // Texts drawn mostly from the separators' own characters, so they meet every boundary.
    const std::string alphabet = " |:%!\n\r\tax\xd0\x96";
    auto text = [&](size_t maxLength) {
        std::string s;
        for (size_t n = random() % (maxLength + 1); n > 0; --n)
            s += alphabet[random() % alphabet.size()];
        return s;
    };
    auto key = [&] {
        // Keys are never written with a separator inside (see save_blob.h).
        for (;;) {
            std::string k = text(6);
            if (k.find(": ") == std::string::npos && k.find(" | ") == std::string::npos &&
                k.find('\n') == std::string::npos && !(k.empty() && random() % 2))
                return k;
        }
    };
    for (int round = 0; round < 3000; ++round) {
        SaveBlob blob;
        for (size_t n = random() % 5; n > 0; --n)
            blob.Int.add(key(), static_cast<std::int32_t>(random()));
        for (size_t n = random() % 5; n > 0; --n)
            blob.Float.add(key(), std::bit_cast<float>(static_cast<std::uint32_t>(random())));
        for (size_t n = random() % 5; n > 0; --n)
            blob.String.add(key(), text(12));
        for (size_t n = random() % 5; n > 0; --n)
            blob.Bool.add(key(), random() % 2 == 0);
        expectRoundTrip(blob);
        if (HasFailure()) return;
    }
}

TEST(SaveBlob, TextsThatOnceBrokeTheBlobReadBackEqual) {
    for (const std::string value : {"abc |", "| abc", "|", "| ", " |", "a | b", "a\nb", "x: y: z", "%!",
                                    "%!41", "%", "", " ", "  | ", "ends with a space "}) {
        SCOPED_TRACE("\"" + value + "\"");
        SaveBlob blob;
        blob.String.add("note", value);
        blob.String.add("after", "kept");
        expectRoundTrip(blob);
    }
    // Read from a blob without the section's last separator, then written: it reads back.
    std::vector<std::string> problems;
    const SaveBlob loaded = ReadSaveBlob("\n\nnote: abc |\n", problems);
    ASSERT_TRUE(problems.empty());
    EXPECT_EQ(loaded.String.at("note"), "abc |");
    expectRoundTrip(loaded);
}

TEST(SaveBlob, WhatEarlierVersionsWroteReadsTheSame) {
    // A blob as the first version wrote it: plain texts, one section empty, no line end.
    const std::string stored =
        "test: 3 | money_amount: -12 | \n\nlt: 2026-12-23T11:43:16 | \nads: True | music: False | ";
    std::vector<std::string> problems;
    const SaveBlob blob = ReadSaveBlob(stored, problems);
    ASSERT_TRUE(problems.empty());
    EXPECT_EQ(blob.Int.at("money_amount"), -12);
    EXPECT_EQ(blob.String.at("lt"), "2026-12-23T11:43:16");
    EXPECT_FALSE(blob.Bool.at("music"));
    EXPECT_EQ(WriteSaveBlob(blob), stored) << "written back byte for byte";
}

} // namespace
