// Cloud saves on the web games platform, through the bridge: the blob comes from the page
// once the player is ready, and every commit uploads it. When the page sends the saves again
// later (the player signed in, say), they are loaded into the save store while the game
// runs only when their saved time stamp ("lt") is later than that of the blob the game last
// loaded or committed: a repeated or stale answer, or one without a readable stamp, changes
// nothing. A "no_ads" the game holds bought stays bought through such a load. A blob that
// cannot be read whole changes nothing either (Saves::Load). Every upload is answered once,
// in turn, also when several are open at a time. Chosen in the browser build only.
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "engine/routines/routine.h"
#include "framework/environment.h"
#include "framework/saves/date_time_text.h"
#include "framework/saves/save_service.h"

namespace Tesk {

class YandexGames_SaveService : public SaveService {
public:
    // Only in the browser, where the page answers the bridge.
    bool supported() const override { return Environment::platform() == Environment::Platform::WebGL; }
    // Asks the page for the saves once it reports the player ready (checked every 0.1 s of
    // real time) and completes when they arrive.
    void Initialize() override;
    std::string GetData() override { return _savesData; }
    void Commit(const std::string& data, std::function<void(bool)> onCommited) override;

    std::string typeName() const override { return "YandexGames_SaveService"; }

private:
    engine::Routine InitializeWhenReady();
    void OnSavesReceived(const std::string& data);

    std::string _savesData;
    // The saved time stamp of what the game holds: the blob last loaded or committed.
    std::optional<DateTimeText::Clock::time_point> heldStamp_;
    // The callbacks of uploads the page has not answered yet, oldest first.
    std::deque<std::function<void(bool)>> openCommits_;
};

} // namespace Tesk
