/*
 * Checks the text that FrameReport::summary() gives after frames are fed in one by one through
 * add(). A frame's index is its place in the order of the add() calls, counted from 0, so
 * reordering them changes the expected text.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/frame_report.h"

namespace {

using app::FrameReport;

FrameReport::Frame frame(double events, double script, double update, double draw, bool autosave) {
    FrameReport::Frame f;
    f.ms = {events, script, update, draw};
    f.autosave = autosave;
    return f;
}

TEST(FrameReport, NamesTheWorstFramesPhaseAndTellsTheAutosavesFramesApart) {
    FrameReport r;
    r.add(frame(1, 0, 300, 5, false)); // the first frame loads the scene
    r.add(frame(1, 0, 4, 10, true));
    r.add(frame(1, 0, 2, 30, false));  // a slow draw
    r.add(frame(0.5, 0, 22, 1, true)); // a slow frame the autosave shared
    r.add(frame(1, 0, 3, 12, false));
    const std::string s = r.summary();
    // The five frame totals are 306, 15, 33, 23.5 and 16 ms, and 393.5 / 5 = 78.70.
    EXPECT_NE(s.find("5 frames, mean 78.70 ms;"), std::string::npos) << s;
    EXPECT_NE(s.find("worst frame: 306.00 ms (frame 0, mostly update"), std::string::npos) << s;
    EXPECT_NE(s.find("worst after the first: 33.00 ms (frame 2, mostly draw"), std::string::npos) << s;
    EXPECT_NE(s.find("worst the autosave shared (2 frames): 23.50 ms (frame 3, mostly update"),
              std::string::npos)
        << s;
    // Frames 0, 2 and 3 exceed 20 ms; of these only frame 3 was added with its autosave flag set.
    EXPECT_NE(s.find("over 20.00 ms: 3, the autosave shared 1 of them (frames 0, 2, 3)"), std::string::npos)
        << s;
}

TEST(FrameReport, AnEmptyRunSaysSo) {
    const std::string s = FrameReport().summary();
    EXPECT_NE(s.find("0 frames"), std::string::npos) << s;
    EXPECT_NE(s.find("worst frame: none"), std::string::npos) << s;
}

} // namespace
