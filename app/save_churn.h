// For the crash tests (scripts/crash-test): with SPELLREEL_SAVE_CHURN set, the game bumps the
// developer counter ("test") and commits on every frame, so it saves many times a second, and
// prints what it read at start ("save-churn loaded test=N") and each commit the disk has
// confirmed ("save-churn saved test=N writes=W", W the files written) on stdout, for the test to compare
// after a kill.
#pragma once

namespace app {

class SaveChurn {
public:
    // On when the environment asks for it.
    static bool wanted();
    // Once a frame, after the frame.
    void afterFrame();

private:
    bool started_ = false;
};

} // namespace app
