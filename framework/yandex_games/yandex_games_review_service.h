// The review dialogue of the web games platform, through the bridge; game time and sound
// stop (StopAll) while it is open. Unsupported on this platform.
#pragma once

#include "framework/review/review.h"

namespace Tesk {

class YandexGames_ReviewService : public ReviewService {
public:
    bool supported() const override { return false; }
    void Initialize() override { InitCompleted(); }
    // `onOpened` runs before time stops, `onClosed` before it resumes.
    void Request(std::function<void()> onOpened, std::function<void()> onClosed) override;

    std::string typeName() const override { return "YandexGames_ReviewService"; }
};

} // namespace Tesk
