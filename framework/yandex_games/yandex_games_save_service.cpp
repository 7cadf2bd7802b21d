#include "framework/yandex_games/yandex_games_save_service.h"

#include <vector>

#include "engine/core/log.h"
#include "framework/saves/key_save.h"
#include "framework/saves/save_blob.h"
#include "framework/saves/saves.h"
#include "framework/yandex_games/bridge.h"

namespace Tesk {

using YandexGames::YG_Saves;

namespace {

constexpr float kReadyCheckInterval = 0.1f;
constexpr const char* kName = "YandexGames_SaveService: ";

// The saved time stamp ("lt") of a blob, when it has one that can be read.
std::optional<DateTimeText::Clock::time_point> StampOf(const std::string& data) {
    std::vector<std::string> problems;
    const SaveBlob blob = ReadSaveBlob(data, problems);
    const std::string* stamp = blob.String.find(Key_Save::last_time());
    return stamp ? DateTimeText::Parse(*stamp) : std::nullopt;
}

// `data` with "no_ads" kept bought, when the game holds it bought; unchanged when it cannot
// be read whole (the load refuses it then).
std::string KeepingNoAds(const std::string& data) {
    auto owned = Saves::Bool.find(Key_Save::ads_enabled());
    if (owned == Saves::Bool.end() || owned->second->Value()) return data;
    std::vector<std::string> problems;
    SaveBlob blob = ReadSaveBlob(data, problems);
    if (!problems.empty()) return data;
    blob.Bool.set(Key_Save::ads_enabled(), false);
    return WriteSaveBlob(blob);
}

} // namespace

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
    if (!initialized()) {
        // The first answer is the game's start, whatever its age.
        _savesData = data;
        heldStamp_ = StampOf(data);
        InitCompleted();
        return;
    }
    if (!Saves::Initialized() || Saves::service() != this) return;
    // Later answers (a repeat, a stale copy, the player signed in elsewhere) are taken only
    // when saved after what the game holds.
    const auto stamp = StampOf(data);
    if (!stamp || (heldStamp_ && *stamp <= *heldStamp_)) {
        engine::log::info(std::string(kName) + "saves from the page (" + std::to_string(data.size()) +
                          " characters) are not newer than the game's; they are not loaded.");
        return;
    }
    const std::string loaded = KeepingNoAds(data);
    if (!Saves::Load(loaded)) return;
    _savesData = loaded;
    heldStamp_ = stamp;
}

void YandexGames_SaveService::Commit(const std::string& data, std::function<void(bool)> onCommited) {
    if (auto stamp = StampOf(data)) heldStamp_ = stamp;
    // The bridge keeps one callback for every upload: the page answers each upload in turn,
    // and each answer goes to the oldest one still open.
    openCommits_.push_back(std::move(onCommited));
    YG_Saves::SendSaves(data, [self = handle<YandexGames_SaveService>()](bool success) {
        auto* s = self.get();
        if (!s || s->openCommits_.empty()) return; // an answer no upload waits for
        auto answer = std::move(s->openCommits_.front());
        s->openCommits_.pop_front();
        if (answer) answer(success);
    });
}

} // namespace Tesk
