// The review dialogue of the web games platform, through the bridge; game time and sound
// stop (StopAll) while it is open. The page answers only the latest request, so a new request
// closes the open one (its `onClosed` runs, its stop is lifted). Chosen in the browser build only.
#pragma once

#include <memory>

#include "framework/environment.h"
#include "framework/review/review.h"
#include "framework/yandex_games/dialogue_time_stop.h"

namespace Tesk {

class YandexGames_ReviewService : public ReviewService {
public:
    // Only in the browser, where the page answers the bridge.
    bool supported() const override { return Environment::platform() == Environment::Platform::WebGL; }
    void Initialize() override { InitCompleted(); }
    // `onOpened` runs before time stops, `onClosed` before it resumes.
    void Request(std::function<void()> onOpened, std::function<void()> onClosed) override;

    std::string typeName() const override { return "YandexGames_ReviewService"; }

private:
    struct OpenRequest {
        YandexGames::DialogueTimeStop stop;
        bool opened = false;
        bool closed = false;
        std::function<void()> onClosed;
    };
    static void Close(const std::shared_ptr<OpenRequest>& request);

    std::shared_ptr<OpenRequest> open_;
};

} // namespace Tesk
