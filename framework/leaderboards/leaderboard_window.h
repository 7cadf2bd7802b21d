// The table "main" on screen: one row per entry under a content object, and a fixed row for
// the player, rebuilt every time the window is enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object_template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/leaderboards/leaderboard_service.h"

namespace Tesk {

class LeaderboardEntryRow : public engine::Component {
public:
    engine::Handle<engine::Text> _rank;
    engine::Handle<engine::Text> _playerName;
    engine::Handle<engine::Text> _score;
    engine::Handle<engine::Image> _avatar;

    void SetValue(const LeaderboardEntry& entry);
    std::string typeName() const override { return "LeaderboardEntryRow"; }
};

class LeaderboardWindow : public engine::Component {
public:
    // Its root carries a LeaderboardEntryRow.
    engine::ObjectTemplate _entryRowTemplate;
    engine::Handle<LeaderboardEntryRow> _playerEntryRow;
    engine::Handle<engine::GameObject> _content;

    std::string typeName() const override { return "LeaderboardWindow"; }

protected:
    void onEnabled() override;
};

} // namespace Tesk
