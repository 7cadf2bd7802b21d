/*
 * Feeds pointer and key events to the Input module between frames and checks what each following
 * frame reports. Events wait until Engine::frame() takes them, and a release fed together with its
 * press is held back one frame, so code that looks once per frame sees both. The pointer sequences
 * are table-driven, with each frame reduced to a short string; position and keys have tests of
 * their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace {

using engine::Input;
using engine::Vec2;

// What a frame shows of the pointer: "D" pressed this frame, "H" held, "U" released.
std::string pointerState(const Input& in) {
    // The letters are added in a fixed order, so a frame with a fresh press reads "DH". A frame
    // with nothing to report reads "-" instead of an empty string.
    std::string s;
    if (in.pointerDown()) s += "D";
    if (in.pointerHeld()) s += "H";
    if (in.pointerUp()) s += "U";
    return s.empty() ? "-" : s;
}

// The length of frames also sets how many frames the test runs, so a trailing "-" checks that
// nothing is left over.
struct PointerCase {
    const char* name;
    const char* events; // fed before the first frame: d = down, u = up, m = move
    std::vector<std::string> frames;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the same namespace as PointerCase.
void PrintTo(const PointerCase& c, std::ostream* os) {
    *os << c.name;
}

class PointerRuleTest : public testing::TestWithParam<PointerCase> {};

TEST_P(PointerRuleTest, OnePressAndOneReleasePerFrame) {
    engine::Engine e;
    auto* in = e.addModule(std::make_shared<Input>());
    const PointerCase& c = GetParam();
    float x = 0;
    // All events go in before the first frame, each 10 px further right than the last.
    for (const char* p = c.events; *p; ++p) {
        x += 10;
        if (*p == 'd') in->feedPointerDown({x, 5});
        if (*p == 'u') in->feedPointerUp({x, 5});
        if (*p == 'm') in->feedPointerMove({x, 5});
    }
    std::vector<std::string> got;
    for (size_t i = 0; i < c.frames.size(); ++i) {
        e.frame(0.016f);
        got.push_back(pointerState(*in));
    }
    EXPECT_EQ(got, c.frames) << c.name;
}

// In "dudu" each press and each release gets a frame of its own, four in all. In "dmmu" the moves
// are taken along with the press, and the release waits for the second frame.
INSTANTIATE_TEST_SUITE_P(Sequences, PointerRuleTest,
                         testing::Values(PointerCase{"click", "du", {"DH", "U", "-"}},
                                         PointerCase{"double click", "dudu", {"DH", "U", "DH", "U", "-"}},
                                         PointerCase{"press and hold", "d", {"DH", "H", "H"}},
                                         PointerCase{"drag", "dmmu", {"DH", "U", "-"}},
                                         // A release whose press began elsewhere is no click.
                                         PointerCase{"release without press", "u", {"-", "-"}},
                                         PointerCase{"stray release then click", "udu", {"DH", "U", "-"}}),
                         [](const testing::TestParamInfo<PointerCase>& param) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so spaces have to be replaced.
                             std::string n = param.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

// The first frame takes the press and the move and stops before the release. The position is
// therefore (2, 2) and reaches (3, 3) together with the release in the second frame.
TEST(InputTest, PositionFollowsTheEventsTakenThisFrame) {
    engine::Engine e;
    auto* in = e.addModule(std::make_shared<Input>());
    in->feedPointerDown({1, 1});
    in->feedPointerMove({2, 2});
    in->feedPointerUp({3, 3});
    e.frame(0.016f);
    EXPECT_EQ(in->pointerPosition(), (Vec2{2, 2}));
    e.frame(0.016f);
    EXPECT_EQ(in->pointerPosition(), (Vec2{3, 3}));
}

TEST(InputTest, KeyTapShowsDownInOneFrameAndUpInTheNext) {
    engine::Engine e;
    auto* in = e.addModule(std::make_shared<Input>());
    // Press, release and queries spell the key in different cases on purpose: all of them must
    // mean the same key.
    in->feedKeyDown("Escape");
    in->feedKeyUp("escape");
    e.frame(0.016f);
    EXPECT_TRUE(in->keyDown("escape"));
    EXPECT_TRUE(in->keyHeld("ESCAPE"));
    EXPECT_FALSE(in->keyUp("escape"));
    e.frame(0.016f);
    EXPECT_FALSE(in->keyDown("escape"));
    EXPECT_FALSE(in->keyHeld("escape"));
    EXPECT_TRUE(in->keyUp("escape"));
    e.frame(0.016f);
    EXPECT_FALSE(in->keyUp("escape"));
}

// A second key-down without a key-up in between leaves the key held but is not reported as a
// press, so "a" alone is listed for that frame.
TEST(InputTest, KeyRepeatIsNoNewPressAndOtherKeysAreIndependent) {
    engine::Engine e;
    auto* in = e.addModule(std::make_shared<Input>());
    in->feedKeyDown("space");
    e.frame(0.016f);
    EXPECT_TRUE(in->keyDown("space"));
    in->feedKeyDown("space"); // the system repeating a held key
    in->feedKeyDown("a");
    e.frame(0.016f);
    EXPECT_FALSE(in->keyDown("space"));
    EXPECT_TRUE(in->keyHeld("space"));
    EXPECT_TRUE(in->keyDown("a"));
    EXPECT_EQ(in->keysDownThisFrame(), (std::set<std::string>{"a"}));
}

} // namespace
