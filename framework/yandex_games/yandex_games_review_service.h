// The review dialogue of the web games platform, through the bridge; game time and sound
// stop (StopAll) while it is open. Chosen in the browser build only.
#pragma once

#include "framework/environment.h"
#include "framework/review/review.h"

namespace Tesk {

class YandexGames_ReviewService : public ReviewService {
public:
    // Only in the browser, where the page answers the bridge.
    bool supported() const override { return Environment::platform() == Environment::Platform::WebGL; }
    void Initialize() override { InitCompleted(); }
    // `onOpened` runs before time stops, `onClosed` before it resumes.
    void Request(std::function<void()> onOpened, std::function<void()> onClosed) override;

    std::string typeName() const override { return "YandexGames_ReviewService"; }
};

} // namespace Tesk
