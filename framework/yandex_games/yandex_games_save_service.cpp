/*
 * Fetches the save blob through the bridge and sends commits back the same way. The first blob
 * completes initialisation and waits in GetData to be read; later ones go straight into the
 * running store. GetData returns what the page last sent, as a commit does not change it.
 */
#include "framework/yandex_games/yandex_games_save_service.h"

#include "framework/saves/saves.h"
#include "framework/yandex_games/bridge.h"

namespace Tesk {

using YandexGames::YG_Saves;

namespace {
constexpr float kReadyCheckInterval = 0.1f;
}

void YandexGames_SaveService::Initialize() {
    startRoutine(InitializeWhenReady());
}

engine::Routine YandexGames_SaveService::InitializeWhenReady() {
    while (!YG_Saves::available())
        co_await engine::waitRealSeconds(kReadyCheckInterval);
    auto self = handle<YandexGames_SaveService>();
    YG_Saves::RequestSaves([self](const std::string& data) {
        if (auto* s = self.get()) s->OnSavesReceived(data);
    });
}

void YandexGames_SaveService::OnSavesReceived(const std::string& data) {
    _savesData = data;
    if (!initialized()) {
        InitCompleted();
        return;
    }
    // A service that the store is not using must not overwrite its values, so there a later blob
    // only replaces _savesData.
    if (Saves::Initialized() && Saves::service() == this) Saves::Load(data);
}

void YandexGames_SaveService::Commit(const std::string& data, std::function<void(bool)> onCommited) {
    YG_Saves::SendSaves(data, [onCommited = std::move(onCommited)](bool success) {
        if (onCommited) onCommited(success);
    });
}

} // namespace Tesk
