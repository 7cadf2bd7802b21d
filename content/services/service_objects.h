// The framework's service managers for the boot scene (ads, purchases, analytics,
// leaderboards, review) and the release mark, each with its services in list order, plus the
// on-screen panels of the test ad network and test store, on a canvas of their own that lives
// for the whole run.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "framework/initializable.h"

namespace content::services {

// Sorting order of the test panels' canvas: above every other screen.
inline constexpr int kTestPanelsCanvasOrder = 1000;

// Creates the managers under `frameworkRoot` and appends them, then the release mark, to
// `listed` (the start-up's list).
void addServiceManagers(engine::Engine& engine, engine::Transform& frameworkRoot,
                        std::vector<engine::Handle<Tesk::Initializable>>& listed);

} // namespace content::services
