/*
 * Plays the game without a window many times over and reports per-level statistics as a table or
 * JSON. Options become a list of tasks, and each task runs in its own forked process, where an
 * automatic player drives the game frame by frame and sends its results back as text over a pipe.
 * The parent parses those texts and gathers them into spreads per level. In level mode, when
 * levels above 1 are asked for, a reference campaign runs first, because its saves are the
 * starting states of the single battles. Each run's seed comes from the user's seed and the task
 * index, not from which process finishes first.
 */
#include "app/simulate.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "app/headless_game.h"
#include "content/config/game_config.h"
#include "content/scenes/scenes.h"
#include "engine/core/engine.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"

namespace app {

namespace {

// Game seconds a battle may last before the run counts it lost (the game itself has no limit).
constexpr double kBattleCapSeconds = 1800;
// Most frames, 3600 in all, that a run may take to reach the main menu before it is given up.
constexpr int kBootFrames = 60 * 60;
// Frames in one scene after which the run is reported stuck (a battle paused for good, a menu
// that does not react).
constexpr long long kStuckFrames = (long long)(kBattleCapSeconds * 60) * 2;
// The largest 64-bit value, so it cannot meet an ordinary task index, which counts up from 0.
// playRun takes it as the order to play a campaign and record saves, even when the options ask for
// single levels.
constexpr std::uint64_t kReferenceIndex = ~std::uint64_t(0);

// The whole text has to be the number: "12x" fails because parsing stops before the end, and an
// empty text, a leading space or plus sign, or a value too large for T fails as well. With an
// unsigned T a minus sign is refused too.
template <class T> T number(const std::string& option, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || p != end)
        throw std::invalid_argument("bad value for " + option + ": '" + text + "'");
    return value;
}

// Every step can be undone (an addition, a shift folded in by xor, a multiplication by an odd
// number, all modulo 2^64), so two different inputs never give the same output.
std::uint64_t mix(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Levels are numbered in one sequence across the locations, so this is also the highest valid
// level number.
int levelCount() {
    int n = 0;
    for (const auto& l : content::gameConfig().locations.locations)
        n += int(l.levels.size());
    return n;
}

// Location and level index of a level numbered from 1.
std::pair<int, int> placeOf(int number) {
    // Takes whole locations off the number until the rest falls inside one. With locations of 3
    // and 5 levels, number 5 starts as left = 4, passes the first location and becomes 1, giving
    // {1, 1}. A number past the last level ends up at {0, 0}.
    const auto& locations = content::gameConfig().locations.locations;
    int left = number - 1;
    for (size_t i = 0; i < locations.size(); ++i) {
        const int count = int(locations[i].levels.size());
        if (left < count) return {int(i), left};
        left -= count;
    }
    return {0, 0};
}

// The order of the fields has to match the reads in parseResult. Seventeen significant digits are
// enough for a double to come back exactly, so the trip through text does not change the
// statistics.
std::string recordLine(const BattleRecord& r) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "B %d %d %.17g %.17g %d %d %d\n", r.level, r.won ? 1 : 0, r.seconds,
                  r.healthLeft, r.reward, r.boosters, r.moneyOnArrival);
    return buf;
}

// What one run sends back: battle lines, and for the reference campaign the save held on
// arrival at each level ("S level length" then the blob).
struct RunResult {
    // In the order they were fought, which the attempt counts and the check for a completed
    // campaign rely on.
    std::vector<BattleRecord> battles;
    // Keyed by level number; filled by the reference campaign only, and never for level 1.
    std::map<int, std::string> saves;
    // Empty when the run went well.
    std::string error;
};

// Reads the lines by their first word: B for a battle, S for a save, E for an error. Lines with
// another tag are passed over.
RunResult parseResult(const std::string& text) {
    RunResult out;
    size_t at = 0;
    while (at < text.size()) {
        size_t eol = text.find('\n', at);
        if (eol == std::string::npos) eol = text.size();
        const std::string line = text.substr(at, eol - at);
        // Moves past the header line before the tag is looked at, because for an S line the blob
        // begins exactly here.
        at = eol + 1;
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        if (tag == "B") {
            BattleRecord r;
            int won = 0;
            in >> r.level >> won >> r.seconds >> r.healthLeft >> r.reward >> r.boosters >> r.moneyOnArrival;
            r.won = won != 0;
            out.battles.push_back(r);
        } else if (tag == "S") {
            int level = 0;
            size_t length = 0;
            in >> level >> length;
            // The blob is taken by its length and not by lines, since it may hold line breaks of
            // its own. Nothing separates it from the next record, so the position moves on by
            // exactly that length.
            out.saves[level] = text.substr(at, length);
            at += length;
        } else if (tag == "E") {
            out.error = line.substr(2);
        }
    }
    return out;
}

// Plays in this process (a fresh child) and returns what to send back.
std::string playRun(const SimulateOptions& o, std::uint64_t index, const std::string& startSave, int level) {
    // The reference campaign is recognised by its index alone, as the options it gets are those of
    // a level-mode run.
    const bool reference = index == kReferenceIndex;
    HeadlessGame game(runSeed(o.seed, index));
    engine::Engine& engine = game.engine();
    if (!game.runUntilScene(content::kMainMenuScene, kBootFrames))
        return "E the game did not reach its menu\n";
    const bool campaign = o.campaign || reference;
    // A single battle starts from the given save, or from the state after start-up when there is
    // none. Location and level are set after loading, because the save may belong to an earlier
    // level than the one to be played.
    if (!campaign) {
        if (!startSave.empty() && !Tesk::Saves::Load(startSave)) return "E the prepared save was not taken\n";
        const auto [location, levelIndex] = placeOf(level);
        Tesk::Saves::Int.at(Tesk::Key_Save::location)->Value(location);
        Tesk::Saves::Int.at(Tesk::Key_Save::level)->Value(levelIndex);
    }
    AutoPlayer::Settings settings;
    settings.cards = o.policy;
    settings.buyUpgrades = campaign;
    // The player's choices get a seed of their own, derived from the run's seed, so they are
    // repeatable without starting from the same number as the game.
    settings.seed = mix(runSeed(o.seed, index) ^ 0x5eedull);
    AutoPlayer player(engine, settings);
    player.holdOnResult = !campaign;
    std::string out;
    // The reference campaign need only reach the highest level asked for; a real campaign goes on
    // to the last one there is.
    const int last = reference ? o.lastLevel : levelCount();
    bool done = false;
    // A single-level run is over after its first battle, won or lost. A campaign goes on through
    // defeats until it wins its last level or has used up its battles.
    player.onBattleEnded = [&](const BattleRecord& r) {
        out += recordLine(r);
        if (!campaign || (r.won && r.level >= last) || player.battlesPlayed() >= o.maxBattles) done = true;
    };
    int savedUpTo = 1;
    // Only the reference campaign records saves, each time a battle scene loads with a higher
    // level than before. Replaying a lost level loads the scene again with the same level and is
    // skipped, so the save kept is the one from the first arrival. Starting from 1 means that
    // level 1 gets none.
    engine::Connection loaded = engine.sceneLoaded.connect([&](int scene) {
        if (!reference || scene != content::kBattleScene) return;
        const int at = player.savedLevel();
        if (at <= savedUpTo) return;
        savedUpTo = at;
        const std::string blob = Tesk::Saves::Data::Get();
        out += "S " + std::to_string(at) + " " + std::to_string(blob.size()) + "\n" + blob;
    });
    // An upper bound on the whole run: 1800 * 60 * 2 = 216,000 frames for a single battle, and
    // that times the battle limit for a campaign, so 64,800,000 with 300 battles.
    const long long capFrames = (long long)(kBattleCapSeconds * 60) * (campaign ? o.maxBattles : 1) * 2;
    double battleStarted = 0;
    int lastScene = -1;
    long long sceneFrames = 0;
    for (long long f = 0; !done && f < capFrames; ++f) {
        player.beforeFrame();
        // The player's step can end the last battle, and then no further frame is needed.
        if (done) break;
        game.frame();
        // The pending load matters when a lost level is replayed: the scene number stays the same,
        // so comparing numbers alone would let the time of the previous battle count against the
        // new one.
        if (engine.activeScene() != lastScene || engine.sceneLoadPending()) {
            lastScene = engine.activeScene();
            battleStarted = engine.time().gameTime;
            sceneFrames = 0;
        }
        // The player waits on something that never comes: a fault of the game or the player.
        if (++sceneFrames > kStuckFrames)
            return out + "E the player was stuck in scene " + std::to_string(lastScene) + " at level " +
                   std::to_string(player.savedLevel()) + "\n";
        // A battle that never ends counts as lost.
        if (engine.activeScene() == content::kBattleScene &&
            engine.time().gameTime - battleStarted > kBattleCapSeconds) {
            // Only the level and the capped time are filled in. The break leaves the frame loop,
            // so a campaign ends here too instead of trying the level again.
            BattleRecord r;
            r.level = player.savedLevel();
            r.seconds = kBattleCapSeconds;
            out += recordLine(r);
            break;
        }
    }
    return out;
}

// The index chooses the seed, and the level chooses the starting save and the battle. Campaigns,
// the reference one included, carry level 0, which is not used.
struct Task {
    std::uint64_t index;
    int level;
};

// Runs every task in a forked child, at most `jobs` at once, and returns their outputs in
// task order.
std::vector<std::string> runTasks(const SimulateOptions& o, const std::vector<Task>& tasks,
                                  const std::map<int, std::string>& saves, int jobs, std::FILE* progress,
                                  int& finishedBefore, int total) {
    // Sized up front so that each child's text lands in the slot of its task, whatever order the
    // children finish in.
    std::vector<std::string> outputs(tasks.size());
    struct Child {
        pid_t pid;
        int fd;
        size_t task;
    };
    std::vector<Child> running;
    size_t next = 0;
    int finished = 0;
    // A forked child inherits a copy of the stdio buffers, so text still waiting in them could be
    // written twice.
    std::fflush(nullptr);
    // Picks the save of the highest recorded level that is not above the wanted one. With saves
    // for 2, 3 and 4, level 3 gets its own and level 7 gets that of 4. Level 1 gets an empty text,
    // which playRun takes as no save to load.
    auto saveFor = [&](int level) -> std::string {
        if (level <= 1 || saves.empty()) return {};
        auto it = saves.upper_bound(level);
        if (it == saves.begin()) return {};
        return std::prev(it)->second;
    };
    while (next < tasks.size() || !running.empty()) {
        // Fills the free places first, then waits for output below, so a new child starts as soon
        // as a finished one has been removed.
        while (next < tasks.size() && int(running.size()) < jobs) {
            int fds[2];
            if (pipe(fds) != 0)
                throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
            const pid_t pid = fork();
            if (pid < 0)
                throw std::runtime_error(std::string("cannot start a process: ") + std::strerror(errno));
            if (pid == 0) {
                // The child only writes to its own pipe; the reading ends, its own and those
                // inherited for the other children, are of no use to it.
                close(fds[0]);
                for (const Child& c : running)
                    close(c.fd);
                std::string text;
                int code = 0;
                try {
                    text = playRun(o, tasks[next].index, saveFor(tasks[next].level), tasks[next].level);
                } catch (const std::exception& e) {
                    // Replaces whatever the run had gathered, so the parent sees only the error.
                    text = std::string("E ") + e.what() + "\n";
                    code = 1;
                }
                const char* p = text.data();
                size_t left = text.size();
                // A write to a pipe may take only part of the data or be interrupted by a signal,
                // so it goes on from where it stopped.
                while (left > 0) {
                    const ssize_t n = write(fds[1], p, left);
                    if (n < 0 && errno == EINTR) continue;
                    if (n <= 0) _exit(1);
                    p += n;
                    left -= size_t(n);
                }
                // _exit and not exit: the child must not run the exit handlers and static
                // destructors it inherited from the parent, nor flush the parent's copied buffers.
                _exit(code);
            }
            // Must happen before the next fork. The end of a child's output shows only when every
            // copy of the writing end is closed, and one kept here or passed on to a later child
            // would hold it open.
            close(fds[1]);
            running.push_back({pid, fds[0], next});
            ++next;
        }
        // Rebuilt each round in the order of `running`, so that the same index means the same
        // child in both lists.
        std::vector<pollfd> polls;
        for (const Child& c : running)
            polls.push_back({c.fd, POLLIN, 0});
        if (poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
        }
        // Goes backwards because finished children are erased on the way: erasing entry i moves
        // only entries already visited, and the indexes into `polls` stay right for the rest.
        for (size_t i = running.size(); i-- > 0;) {
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[65536];
            // One read per ready child and round. Output is drained while the children are still
            // running, as a child with more to send than the pipe holds would block in write and
            // never exit.
            const ssize_t n = read(running[i].fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                outputs[running[i].task].append(buf, size_t(n));
                continue;
            }
            // Reached at the end of the output or on a read error. Only now is the child waited
            // for, which also keeps it from staying behind as a zombie.
            close(running[i].fd);
            int status = 0;
            while (waitpid(running[i].pid, &status, 0) < 0 && errno == EINTR) {
            }
            // A child killed by a signal or ending with a nonzero code has failed even if it sent
            // battles. The general message is added only when there is no E line yet, at the start
            // or after a line break, so that a precise reason is not replaced by it.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                if (outputs[running[i].task].find("\nE ") == std::string::npos &&
                    outputs[running[i].task].rfind("E ", 0) != 0)
                    outputs[running[i].task] += "E the run's process ended abnormally\n";
            running.erase(running.begin() + long(i));
            ++finished;
            if (progress) {
                std::fprintf(progress, "\rsimulate: %d/%d runs", finishedBefore + finished, total);
                std::fflush(progress);
            }
        }
    }
    // Carried over to the next call, so the reference campaign and the main runs share one
    // progress count.
    finishedBefore += finished;
    return outputs;
}

// Nearest-rank percentile: the result is always one of the values, never a blend of two. For 4, 1,
// 3, 2 and q = 0.5 the rank is ceil(2.0) = 2, which gives 2. The clamp keeps rank 0 (q = 0) on the
// smallest value. The list is taken by value because it gets sorted.
double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t rank = size_t(std::ceil(q * double(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

double mean(const std::vector<double>& v) {
    if (v.empty()) return 0;
    double s = 0;
    for (double x : v)
        s += x;
    return s / double(v.size());
}

// All zeros when there were no samples, as for the health left at a level nobody won.
struct Spread {
    double mean = 0, p10 = 0, median = 0, p90 = 0;
};
Spread spread(const std::vector<double>& v) {
    return {mean(v), percentile(v, 0.1), percentile(v, 0.5), percentile(v, 0.9)};
}

struct LevelSummary {
    int level = 0;
    int runs = 0; // battles in level mode; campaigns that reached the level otherwise
    int battles = 0;
    int wins = 0;
    // These do not share one sample count: seconds, reward and boosters have one per battle,
    // health one per win, attempts one per run that won the level, and money one per run that
    // reached it.
    Spread seconds, health, reward, boosters, attempts, money;
    std::string start; // level mode: where the save came from
};

std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string spreadJson(const Spread& s, int decimals) {
    return "{\"mean\": " + fixed(s.mean, decimals) + ", \"p10\": " + fixed(s.p10, decimals) +
           ", \"median\": " + fixed(s.median, decimals) + ", \"p90\": " + fixed(s.p90, decimals) + "}";
}

const char* policyName(CardPolicy p) {
    return p == CardPolicy::Greedy ? "greedy" : "random";
}

} // namespace

// The seed is mixed before the index is folded in. With a plain xor, seed 1 with index 2 and seed
// 2 with index 1 would both give 3 and play the same run. Under one seed, different indexes always
// give different results.
std::uint64_t runSeed(std::uint64_t seed, std::uint64_t index) {
    return mix(mix(seed) ^ index);
}

std::string simulateUsage() {
    return "usage: spellreel simulate [options]\n"
           "  --level N|all          the level to play, numbered from 1 across the locations (default 1)\n"
           "  --runs R               runs per level, or campaigns (default 100)\n"
           "  --seed S               the seed every run's own seed comes from (default 1)\n"
           "  --jobs J               processes at once (default: one per core)\n"
           "  --policy random|greedy how the player picks booster cards (default random)\n"
           "  --campaign             each run plays every level in order from a fresh save, buying\n"
           "                         upgrades between battles and replaying a lost level\n"
           "  --max-battles N        a campaign gives up after N battles (default 300)\n"
           "  --json                 one JSON object instead of the table\n";
}

// Throws std::invalid_argument for the first thing it cannot accept. `count` is the number of
// levels, the upper limit for --level. When an option is repeated, the last one counts.
SimulateOptions parseSimulateOptions(const std::vector<std::string>& args, int count) {
    SimulateOptions o;
    bool levelGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps `i` over the value as well, so the loop does not take it for an option.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument("missing value for " + a);
            return args[++i];
        };
        if (a == "--level") {
            const std::string& v = value();
            levelGiven = true;
            if (v == "all") {
                o.allLevels = true;
            } else {
                o.allLevels = false;
                o.firstLevel = o.lastLevel = number<int>(a, v);
                if (o.firstLevel < 1 || o.firstLevel > count)
                    throw std::invalid_argument("bad value for --level: from 1 to " + std::to_string(count) +
                                                ", or all");
            }
        } else if (a == "--runs") {
            o.runs = number<int>(a, value());
            if (o.runs < 1 || o.runs > 1'000'000)
                throw std::invalid_argument("bad value for --runs: from 1 to 1000000");
        } else if (a == "--seed") {
            o.seed = number<std::uint64_t>(a, value());
        } else if (a == "--jobs") {
            o.jobs = number<int>(a, value());
            if (o.jobs < 1 || o.jobs > 1024)
                throw std::invalid_argument("bad value for --jobs: from 1 to 1024");
        } else if (a == "--policy") {
            const std::string& v = value();
            if (!parseCardPolicy(v, o.policy))
                throw std::invalid_argument("bad value for --policy: '" + v + "' (want random or greedy)");
        } else if (a == "--max-battles") {
            o.maxBattles = number<int>(a, value());
            if (o.maxBattles < 1 || o.maxBattles > 100'000)
                throw std::invalid_argument("bad value for --max-battles: from 1 to 100000");
        } else if (a == "--campaign") {
            o.campaign = true;
        } else if (a == "--json") {
            o.json = true;
        } else {
            throw std::invalid_argument("unknown option for simulate: " + a);
        }
    }
    // Checked after the loop so that --campaign and --level may come in either order.
    if (o.campaign) {
        if (levelGiven && !o.allLevels)
            throw std::invalid_argument("--campaign plays every level: leave out --level or give all");
        o.allLevels = true;
    }
    if (o.allLevels) {
        o.firstLevel = 1;
        o.lastLevel = count;
    }
    return o;
}

// Returns 0 when the report was written and 1 when any run failed. `progress` may be null, and
// then no progress is shown.
int runSimulation(const SimulateOptions& o, std::FILE* out, std::FILE* err, std::FILE* progress) {
    const int count = levelCount();
    long cores = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 when it cannot tell the number of cores; at least one job is needed or
    // nothing would ever start.
    const int jobs = o.jobs > 0 ? o.jobs : int(std::max(1L, cores));
    std::vector<RunResult> results;
    std::map<int, std::string> saves;
    bool referenceReachedAll = true;
    int referenceReached = 1;
    int finished = 0;
    // For example, 100 runs of levels 1 to 20 make 2000 runs, plus one for the reference campaign.
    // Level 1 alone starts without a save and needs no reference.
    const int total = (o.campaign ? o.runs : o.runs * (o.lastLevel - o.firstLevel + 1)) +
                      (!o.campaign && o.lastLevel > 1 ? 1 : 0);
    try {
        if (!o.campaign && o.lastLevel > 1) {
            // The upgrades a campaign player holds on arrival: one campaign of the same player.
            SimulateOptions ref = o;
            const std::vector<std::string> text =
                runTasks(ref, {{kReferenceIndex, 0}}, {}, 1, progress, finished, total);
            RunResult r = parseResult(text[0]);
            if (!r.error.empty()) {
                std::fprintf(err, "spellreel simulate: the reference campaign failed: %s\n", r.error.c_str());
                return 1;
            }
            saves = std::move(r.saves);
            // The highest level the reference campaign arrived at. Levels above it start from this
            // last save and are marked "campaign-cap" in the report.
            referenceReached = saves.empty() ? 1 : saves.rbegin()->first;
            referenceReachedAll = referenceReached >= o.lastLevel;
        }
        std::vector<Task> tasks;
        if (o.campaign) {
            for (int i = 0; i < o.runs; ++i)
                tasks.push_back({std::uint64_t(i), 0});
        } else {
            // The index depends on the level number and not on the first level asked for: with 100
            // runs, run 5 of level 3 is always 2 * 100 + 5 = 205. So level 3 alone gets the same
            // seeds as within "all", as long as --runs is the same.
            for (int level = o.firstLevel; level <= o.lastLevel; ++level)
                for (int i = 0; i < o.runs; ++i)
                    tasks.push_back(
                        {std::uint64_t(level - 1) * std::uint64_t(o.runs) + std::uint64_t(i), level});
        }
        for (const std::string& text : runTasks(o, tasks, saves, jobs, progress, finished, total))
            results.push_back(parseResult(text));
    } catch (const std::exception& e) {
        if (progress) std::fputs("\n", progress);
        std::fprintf(err, "spellreel simulate: %s\n", e.what());
        return 1;
    }
    if (progress) {
        // Goes back to the start of the progress line and erases it, so that the report does not
        // begin behind it.
        std::fputs("\r\033[K", progress);
        std::fflush(progress);
    }
    // One failed run discards the whole report, since statistics that leave it out would be
    // skewed.
    for (const RunResult& r : results)
        if (!r.error.empty()) {
            std::fprintf(err, "spellreel simulate: a run failed: %s\n", r.error.c_str());
            return 1;
        }

    std::vector<LevelSummary> levels;
    std::vector<double> campaignBattles;
    int completed = 0;
    for (int level = o.firstLevel; level <= o.lastLevel; ++level) {
        LevelSummary s;
        s.level = level;
        std::vector<double> seconds, health, reward, boosters, attempts, money;
        // A campaign that loses a level twice and then wins it adds three battles, one win, one
        // health sample, one money sample from its first arrival, and 3 to the attempts. A run
        // that never won the level adds nothing to the attempts.
        for (const RunResult& r : results) {
            int tries = 0;
            bool reached = false, won = false;
            for (const BattleRecord& b : r.battles) {
                if (b.level != level) continue;
                if (!reached) money.push_back(b.moneyOnArrival);
                reached = true;
                ++tries;
                ++s.battles;
                seconds.push_back(b.seconds);
                reward.push_back(b.reward);
                boosters.push_back(b.boosters);
                if (b.won) {
                    ++s.wins;
                    won = true;
                    health.push_back(b.healthLeft);
                }
            }
            if (reached) ++s.runs;
            if (won) attempts.push_back(tries);
        }
        s.seconds = spread(seconds);
        s.health = spread(health);
        s.reward = spread(reward);
        s.boosters = spread(boosters);
        s.attempts = spread(attempts);
        s.money = spread(money);
        // Must agree with the choice runTasks makes: no save for level 1, the level's own up to
        // the highest one reached, and that last one beyond it.
        if (!o.campaign)
            s.start = level == 1 ? "fresh" : level <= referenceReached ? "campaign" : "campaign-cap";
        levels.push_back(s);
    }
    if (o.campaign)
        for (const RunResult& r : results) {
            // A campaign is complete when its final battle was a win at the last level. Those that
            // gave up are left out of the battle totals too.
            const bool finishedAll =
                !r.battles.empty() && r.battles.back().won && r.battles.back().level >= count;
            if (finishedAll) {
                ++completed;
                campaignBattles.push_back(double(r.battles.size()));
            }
        }
    const Spread totals = spread(campaignBattles);

    // Here the win rate is a fraction from 0 to 1, while the table gives a percentage. Either way
    // a level without battles shows 0 instead of dividing by zero.
    if (o.json) {
        std::string j = "{\"mode\": \"" + std::string(o.campaign ? "campaign" : "level") +
                        "\", \"policy\": \"" + policyName(o.policy) +
                        "\", \"seed\": " + std::to_string(o.seed) + ", \"runs\": " + std::to_string(o.runs) +
                        ", \"levels\": [";
        for (size_t i = 0; i < levels.size(); ++i) {
            const LevelSummary& s = levels[i];
            j += i ? ", " : "";
            j += "{\"level\": " + std::to_string(s.level) + ", \"runs\": " + std::to_string(s.runs) +
                 ", \"battles\": " + std::to_string(s.battles) + ", \"wins\": " + std::to_string(s.wins) +
                 ", \"win_rate\": " + fixed(s.battles ? double(s.wins) / s.battles : 0, 4) +
                 ", \"seconds\": " + spreadJson(s.seconds, 2) +
                 ", \"health_left_on_win\": " + spreadJson(s.health, 2) +
                 ", \"reward\": " + spreadJson(s.reward, 2) + ", \"boosters\": " + spreadJson(s.boosters, 2);
            if (o.campaign)
                j += ", \"attempts\": " + spreadJson(s.attempts, 2) +
                     ", \"money_on_arrival\": " + spreadJson(s.money, 2);
            else
                j += ", \"start\": \"" + s.start + "\"";
            j += "}";
        }
        j += "]";
        if (o.campaign)
            j += ", \"campaign\": {\"completed\": " + std::to_string(completed) +
                 ", \"battles\": " + spreadJson(totals, 2) + "}";
        j += "}\n";
        std::fputs(j.c_str(), out);
    } else {
        std::fprintf(out, "%s, %s card picks, seed %llu, %d %s\n", o.campaign ? "campaign" : "single levels",
                     policyName(o.policy), (unsigned long long)o.seed, o.runs,
                     o.campaign ? "campaigns" : "runs per level");
        if (o.campaign)
            std::fprintf(out, "%5s %5s %7s %5s %6s | %6s %6s %6s | %6s %6s %6s | %5s %5s %5s | %7s\n",
                         "level", "runs", "battles", "wins", "win%", "s mean", "s p10", "s p90", "health",
                         "reward", "boost", "try", "try50", "try90", "money50");
        else
            std::fprintf(out, "%5s %5s %5s %6s | %6s %6s %6s | %6s %6s %6s | %s\n", "level", "runs", "wins",
                         "win%", "s mean", "s p10", "s p90", "health", "reward", "boost", "save");
        for (const LevelSummary& s : levels) {
            const double rate = s.battles ? 100.0 * s.wins / s.battles : 0;
            if (o.campaign)
                std::fprintf(
                    out,
                    "%5d %5d %7d %5d %6.1f | %6.1f %6.1f %6.1f | %6.1f %6.1f %6.1f | %5.2f %5.0f %5.0f | "
                    "%7.0f\n",
                    s.level, s.runs, s.battles, s.wins, rate, s.seconds.mean, s.seconds.p10, s.seconds.p90,
                    s.health.mean, s.reward.mean, s.boosters.mean, s.attempts.mean, s.attempts.median,
                    s.attempts.p90, s.money.median);
            else
                std::fprintf(out, "%5d %5d %5d %6.1f | %6.1f %6.1f %6.1f | %6.1f %6.1f %6.1f | %s\n", s.level,
                             s.battles, s.wins, rate, s.seconds.mean, s.seconds.p10, s.seconds.p90,
                             s.health.mean, s.reward.mean, s.boosters.mean, s.start.c_str());
        }
        if (o.campaign)
            std::fprintf(out,
                         "completed %d of %d campaigns; battles in all: median %.0f, p10 %.0f, p90 %.0f\n",
                         completed, o.runs, totals.median, totals.p10, totals.p90);
        else if (o.lastLevel > 1)
            std::fprintf(
                out, "save: the one a campaign of the same player held when it first played the level%s\n",
                referenceReachedAll ? "" : " (campaign-cap: its last, the campaign stopped earlier)");
    }
    std::fflush(out);
    return 0;
}

// Returns 0 for success or help, 1 for a failed simulation and 2 for bad options.
int runSimulateCommand(const std::vector<std::string>& args) {
    SimulateOptions o;
    try {
        // Help is looked for before any parsing, so it is shown even beside options that would be
        // refused.
        for (const std::string& a : args)
            if (a == "--help" || a == "-h") {
                std::fputs(simulateUsage().c_str(), stdout);
                return 0;
            }
        o = parseSimulateOptions(args, levelCount());
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "spellreel simulate: %s (see spellreel simulate --help)\n", e.what());
        return 2;
    }
    // Progress is drawn only when stderr is a terminal, because its carriage returns would clutter
    // a log file. The report itself goes to stdout.
    return runSimulation(o, stdout, stderr, isatty(STDERR_FILENO) ? stderr : nullptr);
}

} // namespace app
