/*
 * Builds an engine with one bare object, runs three frames and expects the frame counter to agree.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

TEST(EngineSmoke, RunsFrames) {
    engine::Engine e;
    e.createObject("A");
    for (int i = 0; i < 3; ++i) e.frame(0.016f);
    EXPECT_EQ(e.time().frameCount, 3);
}
