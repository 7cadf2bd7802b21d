/*
 * Static calls go through here to the service that the manager ended up with, and the test service
 * at the end answers them from its configured fields and the preferences. Requests first pass
 * ready(), then reach service(), and each one is logged through the manager. Callbacks are wrapped
 * so that the caller's function runs before the reply is logged. OnInitialized stores the handle
 * that makes all of this reachable.
 */
#include "framework/leaderboards/leaderboards.h"

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "framework/internal/core.h"

namespace Tesk {

namespace {
// Callers must stop on false. On true both service() and instance() are non-null, since service()
// is found through instance(), which is why the methods below dereference them unchecked.
bool ready(const char* what) {
    if (Leaderboards::service()) return true;
    engine::log::warning(Internal::Core::Prefix("Tesk Leaderboards") + what +
                         " before initialisation: dropped.");
    return false;
}

std::string formatted(std::int32_t score, const std::string& key) {
    return "Set " + std::to_string(score) + " to leaderboard " + key;
}
} // namespace

Leaderboards* Leaderboards::instance() {
    return instance_.get();
}

// Null in three cases: no manager yet, no supported service chosen, or a chosen service that is
// not a LeaderboardService.
LeaderboardService* Leaderboards::service() {
    Leaderboards* m = instance();
    return m ? dynamic_cast<LeaderboardService*>(m->supportedService) : nullptr;
}

void Leaderboards::OnInitialized() {
    instance_ = handle<Leaderboards>();
    Log(Internal::Core::Message::Initialized(managerName()));
}

bool Leaderboards::availableForThisPlayer() {
    auto* s = service();
    return s && s->availableForThisPlayer();
}

// The arguments are in the opposite order to the service's SetScore. A score of 120 for "main" is
// logged as "Set 120 to leaderboard main".
void Leaderboards::SetScore(std::int32_t score, const std::string& leaderboardKey) {
    if (!ready("Score set")) return;
    service()->SetScore(leaderboardKey, score);
    instance()->Log(formatted(score, leaderboardKey));
}

void Leaderboards::GetEntries(std::function<void(const std::vector<LeaderboardEntry>&)> onReceived,
                              const std::string& leaderboardKey) {
    if (!ready("Entries asked")) return;
    instance()->Log("Get entries");
    service()->GetEntries(leaderboardKey,
                          [onReceived = std::move(onReceived)](const std::vector<LeaderboardEntry>& e) {
                              // Calling an empty std::function would throw, so a caller may pass
                              // none.
                              if (onReceived) onReceived(e);
                              // The manager is looked up again because the reply can come after it
                              // has gone.
                              if (auto* m = instance()) m->Log("On entries received");
                          });
}

void Leaderboards::GetPlayerEntry(std::function<void(const LeaderboardEntry&)> onReceived,
                                  const std::string& leaderboardKey) {
    if (!ready("Player entry asked")) return;
    instance()->Log("Get player entry");
    service()->GetPlayerEntry(leaderboardKey,
                              [onReceived = std::move(onReceived)](const LeaderboardEntry& e) {
                                  if (onReceived) onReceived(e);
                                  if (auto* m = instance()) m->Log("On player entry received");
                              });
}

// The key is ignored and the last score wins, even over a higher one. Without shared preferences
// the score is dropped.
void Test_LeaderboardService::SetScore(const std::string&, std::int32_t score) {
    if (engine::Preferences::hasShared()) engine::Preferences::shared().setInt(kScoreKey, score);
}

void Test_LeaderboardService::GetEntries(
    const std::string&, std::function<void(const std::vector<LeaderboardEntry>&)> onReceived) {
    if (onReceived) onReceived(_entries);
}

void Test_LeaderboardService::GetPlayerEntry(const std::string&,
                                             std::function<void(const LeaderboardEntry&)> onReceived) {
    // Works on a copy so the configured entry stays as set. Only the score is replaced, by the
    // stored one or 0; name, avatar and rank remain the configured ones.
    LeaderboardEntry entry = _playerEntry;
    entry.score = engine::Preferences::hasShared() ? engine::Preferences::shared().getInt(kScoreKey, 0) : 0;
    if (onReceived) onReceived(entry);
}

} // namespace Tesk
