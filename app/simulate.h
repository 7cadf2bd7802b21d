// `spellreel simulate`: plays many battles of the real game, headless and without drawing or
// sound, by the automatic player (app/player_policy.h), and prints what they came to per
// level. Each run is played in a process of its own, forked from this one, with its own seed
// derived from the given one and the run's index, so the output depends on the seed alone,
// whatever the number of processes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/player_policy.h"

namespace app {

struct SimulateOptions {
    int firstLevel = 1, lastLevel = 1; // numbered from 1 across the locations
    bool allLevels = false;
    int runs = 100;
    std::uint64_t seed = 1;
    int jobs = 0; // 0: one per core
    CardPolicy policy = CardPolicy::Random;
    bool campaign = false;
    bool json = false;
    int maxBattles = 300; // a campaign gives up after this many battles
};

// Throws std::invalid_argument with a one-line message. `levelCount`: levels in the game.
SimulateOptions parseSimulateOptions(const std::vector<std::string>& args, int levelCount);
std::string simulateUsage();

// The seed of run `index` of a simulation seeded with `seed`.
std::uint64_t runSeed(std::uint64_t seed, std::uint64_t index);

// Runs the simulation (the game's configuration must be loaded) and writes its report to
// `out`; a progress line goes to `progress` when it is given. Exit code: 0, or 1 when a run
// failed (said on `err`).
int runSimulation(const SimulateOptions& options, std::FILE* out, std::FILE* err, std::FILE* progress);

// The command: `args` follow the word "simulate". Exit code 2 for bad arguments.
int runSimulateCommand(const std::vector<std::string>& args);

} // namespace app
