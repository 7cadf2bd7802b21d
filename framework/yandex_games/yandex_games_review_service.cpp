#include "framework/yandex_games/yandex_games_review_service.h"

#include <memory>

#include "framework/yandex_games/bridge.h"
#include "framework/yandex_games/dialogue_time_stop.h"

namespace Tesk {

void YandexGames_ReviewService::Request(std::function<void()> onOpened, std::function<void()> onClosed) {
    auto stop = std::make_shared<YandexGames::DialogueTimeStop>(TimeQueue::of(engine()));
    YandexGames::YG_Review::Request(
        [stop, onOpened = std::move(onOpened)] {
            if (onOpened) onOpened();
            stop->Start();
        },
        [stop, onClosed = std::move(onClosed)] {
            if (onClosed) onClosed();
            stop->End();
        });
}

} // namespace Tesk
