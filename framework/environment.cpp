/*
 * Publishes the test flag to static readers and sets a 60 frames per second target before
 * reporting completion.
 */
#include "framework/environment.h"

#include "engine/core/engine.h"

namespace Tesk {

void Environment::Initialize() {
    test_ = _testVersion;
    engine().setTargetFrameRate(60);
    InitCompleted();
}

} // namespace Tesk
