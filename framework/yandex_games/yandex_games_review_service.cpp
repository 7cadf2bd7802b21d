#include "framework/yandex_games/yandex_games_review_service.h"

#include <memory>

#include "framework/yandex_games/bridge.h"
#include "framework/yandex_games/dialogue_time_stop.h"

namespace Tesk {

void YandexGames_ReviewService::Request(std::function<void()> onOpened, std::function<void()> onClosed) {
    struct Request {
        YandexGames::DialogueTimeStop stop;
        bool opened = false;
        bool closed = false;
    };
    auto request = std::make_shared<Request>(Request{YandexGames::DialogueTimeStop(TimeQueue::of(engine()))});
    // Each callback runs once: the request ends when the dialogue closes, and what the page
    // repeats is not a new opening or closing.
    YandexGames::YG_Review::Request(
        [request, onOpened = std::move(onOpened)] {
            if (request->opened || request->closed) return;
            request->opened = true;
            if (onOpened) onOpened();
            request->stop.Start();
        },
        [request, onClosed = std::move(onClosed)] {
            if (request->closed) return;
            request->closed = true;
            if (onClosed) onClosed();
            request->stop.End();
        });
}

} // namespace Tesk
