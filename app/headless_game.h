// The game with no window, no sound device, no drawing and no network, on preferences held
// in memory: the same scenes, components and configuration as a real run, stepped frame by
// frame by its owner (the simulator, the speed benchmark). One at a time in a process: the
// preferences are the process's own; the framework's and the game's shared state belong to the
// game's own run, so the next game starts clean.
#pragma once

#include <memory>

namespace engine {
class Engine;
class SceneContainers;
} // namespace engine

namespace Tesk {
class Run;
} // namespace Tesk

namespace app {

class HeadlessGame {
public:
    // Starts the boot scene; the game's shared random source is seeded with `seed` first.
    HeadlessGame(unsigned long long seed, float frameSeconds = 1.f / 60.f);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Engine& engine() { return *engine_; }
    void frame();
    // Frames until `scene` is active and loaded; false after `maxFrames`.
    bool runUntilScene(int scene, int maxFrames);

private:
    float frameSeconds_;
    // First, so that it outlives everything the game makes.
    std::unique_ptr<Tesk::Run> run_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::SceneContainers> containers_;
};

} // namespace app
