// The leaderboards manager: submits the player's score and fetches a table's entries and the
// player's own entry through the first supported LeaderboardService. Calls made before it
// has initialised are dropped with a warning (their callbacks are not called).
#pragma once

#include "engine/core/handle.h"
#include "framework/internal/manager.h"
#include "framework/leaderboards/leaderboard_service.h"
#include "framework/run/run.h"

namespace Tesk {

class Leaderboards : public Internal::Manager {
public:
    static bool availableForThisPlayer();
    static void SetScore(std::int32_t score, const std::string& leaderboardKey);
    static void GetEntries(std::function<void(const std::vector<LeaderboardEntry>&)> onReceived,
                           const std::string& leaderboardKey);
    static void GetPlayerEntry(std::function<void(const LeaderboardEntry&)> onReceived,
                               const std::string& leaderboardKey);

    static Leaderboards* instance();
    static LeaderboardService* service();
    std::string typeName() const override { return "Leaderboards"; }
    static void ResetForTests() { instance_.reset(); }

protected:
    std::string managerName() const override { return "Tesk Leaderboards"; }
    void OnInitialized() override;

private:
    static inline RunLocal<engine::Handle<Leaderboards>> instance_;
};

} // namespace Tesk
