// The engine's two clocks. Game time is real time scaled by the global time scale and by the
// game speed, with each frame's real step capped; real time runs on regardless.
#pragma once

#include <cstdint>

namespace engine {

enum class Clock : std::uint8_t { Game, Real };

struct Time {
    double realTime = 0; // seconds since start, unscaled
    double gameTime = 0; // seconds of game time since start
    float unscaledDeltaTime = 0;
    // Game-time step of the current frame, or the fixed step while inside a physics step.
    float deltaTime = 0;
    float timeScale = 1;
    // A second factor, kept apart from the time scale so that whoever pauses or slows the game
    // (writing the scale outright) and whoever speeds it up do not overwrite each other: a
    // scale of 0 stops the game at any speed.
    float gameSpeed = 1;
    float fixedDeltaTime = 0.02f;
    // Longest real frame time that counts for game time; longer frames are cut to this.
    float maximumDeltaTime = 1.f / 3.f;
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool inPhysicsStep = false;

    double now(Clock c) const { return c == Clock::Game ? gameTime : realTime; }
    float delta(Clock c) const { return c == Clock::Game ? deltaTime : unscaledDeltaTime; }
};

} // namespace engine
