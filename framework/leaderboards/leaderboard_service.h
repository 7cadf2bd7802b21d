// Score tables: one entry's record, the table names, and what a platform's leaderboard
// service offers the leaderboards manager.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "framework/internal/service.h"

namespace Tesk {

struct LeaderboardEntry {
    std::string playerName;
    engine::Sprite avatar;
    std::int32_t score = 0;
    std::int32_t rank = 0;
};

struct Key_Leaderboard {
    static constexpr const char* main = "main";
};

class LeaderboardService : public Internal::Service {
public:
    // Whether the player may take part.
    virtual bool availableForThisPlayer() const = 0;
    virtual void SetScore(const std::string& leaderboardKey, std::int32_t score) = 0;
    virtual void GetEntries(const std::string& leaderboardKey,
                            std::function<void(const std::vector<LeaderboardEntry>&)> onReceived) = 0;
    virtual void GetPlayerEntry(const std::string& leaderboardKey,
                                std::function<void(const LeaderboardEntry&)> onReceived) = 0;
};

// A configured table; the player's score is the stored preference "lb_score", one for every
// table.
class Test_LeaderboardService : public LeaderboardService {
public:
    static constexpr const char* kScoreKey = "lb_score";

    bool _useInBuild = false;
    bool _playerRegistered = true;
    LeaderboardEntry _playerEntry;
    std::vector<LeaderboardEntry> _entries;

    bool supported() const override { return _useInBuild; }
    void Initialize() override { InitCompleted(); }
    bool availableForThisPlayer() const override { return _playerRegistered; }
    void SetScore(const std::string& leaderboardKey, std::int32_t score) override;
    void GetEntries(const std::string& leaderboardKey,
                    std::function<void(const std::vector<LeaderboardEntry>&)> onReceived) override;
    void GetPlayerEntry(const std::string& leaderboardKey,
                        std::function<void(const LeaderboardEntry&)> onReceived) override;
    std::string typeName() const override { return "Test_LeaderboardService"; }
};

} // namespace Tesk
