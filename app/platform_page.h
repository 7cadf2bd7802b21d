// The script interface of the page that hosts the game, where there is one: the browser build
// connects the web platform's bridge to it and lets the page find the game's objects. The
// desktop build has no page and does nothing here.
#pragma once

namespace engine {
class Engine;
}

namespace app {

// Called once the run's engine and services exist; `engine` outlives the page's calls.
void attachPlatformPage(engine::Engine& engine);

} // namespace app
