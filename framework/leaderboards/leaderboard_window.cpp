/*
 * Fills the window on enabling: the old rows are destroyed first, then the player's entry and the
 * table's entries are requested from Leaderboards. The answers arrive through callbacks that may
 * run inside the request or later, so these hold handles and look their targets up again instead
 * of keeping raw pointers.
 */
#include "framework/leaderboards/leaderboard_window.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "framework/leaderboards/leaderboards.h"

namespace Tesk {

// Each handle is checked on its own, so a row prefab may leave out any of the four parts.
void LeaderboardEntryRow::SetValue(const LeaderboardEntry& entry) {
    if (auto* t = _rank.get()) t->setText(std::to_string(entry.rank));
    if (auto* t = _playerName.get()) t->setText(entry.playerName);
    if (auto* t = _score.get()) t->setText(std::to_string(entry.score));
    if (auto* i = _avatar.get()) i->setSprite(entry.avatar);
}

void LeaderboardWindow::onEnabled() {
    engine::GameObject* content = _content.get();
    if (content) {
        // Destruction completes at the end of the frame; the old rows leave the hierarchy then.
        for (const auto& child : content->transform().children())
            child->destroy();
    }
    Leaderboards::GetPlayerEntry(
        [row = _playerEntryRow](const LeaderboardEntry& entry) {
            if (auto* r = row.get()) r->SetValue(entry);
        },
        Key_Leaderboard::main);
    // Must come after the clearing above: a service may answer within this call, and rows added
    // before the clearing would be destroyed with the old ones.
    Leaderboards::GetEntries(
        [self = handle<LeaderboardWindow>()](const std::vector<LeaderboardEntry>& entries) {
            LeaderboardWindow* w = self.get();
            engine::GameObject* parent = w ? w->_content.get() : nullptr;
            if (!parent || !w->_entryRowTemplate) return;
            for (const auto& entry : entries) {
                engine::GameObject* row = w->_entryRowTemplate.instantiate(w->engine(), &parent->transform());
                if (auto* r = row->getComponent<LeaderboardEntryRow>()) r->SetValue(entry);
            }
        },
        Key_Leaderboard::main);
}

} // namespace Tesk
