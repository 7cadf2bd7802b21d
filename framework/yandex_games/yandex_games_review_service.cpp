#include "framework/yandex_games/yandex_games_review_service.h"

#include <utility>

#include "framework/yandex_games/bridge.h"

namespace Tesk {

void YandexGames_ReviewService::Close(const std::shared_ptr<OpenRequest>& request) {
    if (!request || request->closed) return;
    request->closed = true;
    if (request->onClosed) std::exchange(request->onClosed, nullptr)();
    request->stop.End();
}

void YandexGames_ReviewService::Request(std::function<void()> onOpened, std::function<void()> onClosed) {
    // The page answers only the latest request: an open one is over.
    Close(std::exchange(open_, nullptr));
    auto request = std::make_shared<OpenRequest>(OpenRequest{
        YandexGames::DialogueTimeStop(TimeQueue::of(engine())), false, false, std::move(onClosed)});
    open_ = request;
    // Each callback runs once: the request ends when the dialogue closes, and what the page
    // repeats is not a new opening or closing.
    YandexGames::YG_Review::Request(
        [request, onOpened = std::move(onOpened)] {
            if (request->opened || request->closed) return;
            request->opened = true;
            if (onOpened) onOpened();
            request->stop.Start();
        },
        [request] { Close(request); });
}

} // namespace Tesk
