// Cloud saves on the web games platform, through the bridge: the blob comes from the page
// once the player is ready, and every commit uploads it. When the page sends the saves again
// later (the player signed in, say), they are loaded into the save store while the game
// runs (Saves::Load: a blob that cannot be read whole changes nothing). Chosen in the browser
// build only.
#pragma once

#include "engine/routines/routine.h"
#include "framework/environment.h"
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
};

} // namespace Tesk
