/*
 * Feeds hand-made frame timings to a FrameReport and searches the text of its summary(). Frames
 * are numbered from 0 in the order they are added, and that order also decides which frame follows
 * a scene load, so the sequence of add() calls is part of each expectation. Two sums matter
 * throughout: a frame's whole time, and its work, which leaves out the pacing's wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/frame_report.h"

namespace {

using app::FrameReport;

FrameReport::Frame frame(double events, double script, double update, double draw, bool autosave,
                         std::string scene = {}, std::string loaded = {}, double wait = 0) {
    FrameReport::Frame f;
    // The phases are told apart by position alone, in the order the summary prints them: events,
    // script, update, draw, wait.
    f.ms = {events, script, update, draw, wait};
    f.autosave = autosave;
    f.scene = std::move(scene);
    f.loaded = std::move(loaded);
    return f;
}

TEST(FrameReport, NamesTheWorstFramesPhaseAndTellsTheAutosavesFramesApart) {
    FrameReport r;
    r.add(frame(1, 0, 300, 5, false, "Boot", "Menu")); // the first frame loads the scene
    r.add(frame(1, 0, 4, 10, true, "Menu"));
    r.add(frame(1, 0, 2, 30, false, "Menu"));        // a slow draw
    r.add(frame(0.5, 0, 22, 1, true, "Battle"));     // a slow frame the autosave shared
    r.add(frame(1, 0, 3, 2, false, "Menu", "", 19)); // slow only in its pacing's wait
    // The whole times are 306, 15, 33, 23.5 and 25 ms, 402.5 in all, hence the mean of 80.50. Four
    // of them pass 20 ms, and of those only frame 3 had an autosave.
    const std::string s = r.summary();
    EXPECT_NE(s.find("5 frames, mean 80.50 ms;"), std::string::npos) << s;
    EXPECT_NE(s.find("worst frame: 306.00 ms (frame 0, scene Boot, loaded Menu, mostly update"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("worst after the first: 33.00 ms (frame 2, scene Menu, mostly draw"), std::string::npos)
        << s;
    EXPECT_NE(s.find("worst the autosave shared (2 frames): 23.50 ms (frame 3, scene Battle, mostly update"),
              std::string::npos)
        << s;
    // Every slow frame is named, not only the worst, each on its own line.
    EXPECT_NE(s.find("over 20.00 ms: 4, the autosave shared 1 of them\n"
                     "    306.00 ms (frame 0, scene Boot, loaded Menu, mostly update: events 1.00 ms, script "
                     "0.00 ms, update 300.00 ms, draw 5.00 ms, wait 0.00 ms; no autosave)\n"
                     "    33.00 ms (frame 2, scene Menu, mostly draw"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("\n    23.50 ms (frame 3, scene Battle, mostly update"), std::string::npos) << s;
    // The pacing's wait is shown apart and is never what a frame was mostly spent on.
    EXPECT_NE(
        s.find("\n    25.00 ms (frame 4, scene Menu, mostly update: events 1.00 ms, script 0.00 ms, update "
               "3.00 ms, draw 2.00 ms, wait 19.00 ms; no autosave)"),
        std::string::npos)
        << s;
}

TEST(FrameReport, ListsSlowFramesUpToItsLimitAndCountsTheRest) {
    FrameReport r;
    for (size_t i = 0; i < FrameReport::kListedSlow + 5; ++i)
        r.add(frame(0, 0, 0, 25, false, "Battle"));
    const std::string s = r.summary();
    EXPECT_NE(s.find("(frame " + std::to_string(FrameReport::kListedSlow - 1) + ", scene Battle"),
              std::string::npos);
    // The frames tie at 25 ms, and the whole summary is searched, so the lines about the worst
    // frames may not name this one either. The closing comma keeps a longer number with the same
    // first digits from matching.
    EXPECT_EQ(s.find("(frame " + std::to_string(FrameReport::kListedSlow) + ","), std::string::npos) << s;
    EXPECT_NE(s.find("... and 5 more"), std::string::npos) << s;
}

TEST(FrameReport, ListsEverySceneLoadAndEachScenesWorkWithoutThePacingsWait) {
    FrameReport r;
    r.add(frame(0, 0, 1, 40, false, "Boot", "Menu"));
    for (int i = 0; i < 4; ++i)
        r.add(frame(0, 0, 1, 3 + i, false, "Menu", "", 10)); // work 4 to 7 ms, 14 to 17 in all
    r.add(frame(1, 0, 2, 21, false, "Menu", "Battle"));      // the battle's first frame
    r.add(frame(0, 0, 1, 5, false, "Battle", "", 16));       // slow only by its wait
    r.add(frame(0, 0, 1, 25, false, "Battle"));
    r.add(frame(0, 0, 1, 4, false, "Battle"));
    // Whole times over 20 ms are 41, 24, 22 and 26; without its wait the 22 is only 6, which
    // leaves three. Menu's own work is 4, 5, 6 and 7 ms, and the median of an even count is the
    // upper middle value, 6. Frame 5 still ran in Menu but loaded Battle, so it counts among
    // neither scene's own frames.
    const std::string s = r.summary();
    EXPECT_NE(s.find("over 20.00 ms: 4,"), std::string::npos) << s;
    EXPECT_NE(s.find("\n  frames over 20.00 ms by their work (the pacing's wait aside): 3\n"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("scene loads: 2, each with the frame that loads the scene and first paints it\n"
                     "    Menu: 41.00 ms (frame 0, from Boot; the next frame 4.00 ms)\n"
                     "    Battle: 24.00 ms (frame 5, from Menu; the next frame 6.00 ms)\n"),
              std::string::npos)
        << s;
    // A scene's own frames come after its load frame; medians are of work alone.
    EXPECT_NE(s.find("    Menu: 4 frames, median 6.00 ms, worst 7.00 ms, 0 over 20.00 ms\n"
                     "    Battle: 3 frames, median 6.00 ms, worst 26.00 ms, 1 over 20.00 ms"),
              std::string::npos)
        << s;
}

TEST(FrameReport, AnEmptyRunSaysSo) {
    // With no frames there is no worst one to name, and the summary has to say so instead of
    // describing a frame.
    const std::string s = FrameReport().summary();
    EXPECT_NE(s.find("0 frames"), std::string::npos) << s;
    EXPECT_NE(s.find("worst frame: none"), std::string::npos) << s;
}

} // namespace
