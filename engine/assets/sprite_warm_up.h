// Paints sprites ahead of their first draw, on one background thread, so the frame that
// first shows them does not paint them itself (sprites registered with a paint function are
// painted on first use, and a large one takes tens of milliseconds). A scene names what the
// next one will show while it stands idle (the menu, the battle's sprites); at the start of
// every frame the module hands what the worker painted to the registry. A sprite drawn before
// the worker reached it is painted on that frame as without a warm-up, and the worker's copy
// is dropped. The registry stays a main-thread object: the worker only runs the paint
// functions it was handed. The app adds the module where it draws in a window, so headless
// runs start no thread; an animation that starts has its later frames painted ahead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/engine.h"

namespace engine {

class SpriteWarmUp : public EngineModule {
public:
    SpriteWarmUp();
    // Stops the worker between two sprites and joins it.
    ~SpriteWarmUp() override;
    SpriteWarmUp(const SpriteWarmUp&) = delete;
    SpriteWarmUp& operator=(const SpriteWarmUp&) = delete;

    // Queues the named sprites that are still to be painted behind those queued (names of no
    // sprite, and sprites already painted or queued, are skipped) and starts the worker on
    // them. Their paint functions run on the worker, so they must not touch state the main
    // thread uses.
    void paintAhead(const std::vector<std::string>& names);
    void paintAhead(std::span<const Sprite> sprites);
    // Hands the pixels painted so far to their entries (unless the entry was replaced or
    // painted meanwhile); returns how many. Called at the start of every frame.
    std::size_t publish();
    // Blocks until the worker has painted everything queued so far.
    void waitUntilIdle() const;

    void onAdded(Engine& engine) override { engine_ = &engine; }
    void onFrameBegin(Engine&) override { publish(); }

private:
    struct Shared;
    Engine* engine_ = nullptr;
    std::shared_ptr<Shared> shared_;
    std::unordered_set<std::uint32_t> queued_; // sprite indices handed to the worker, not yet published
    std::jthread worker_;                      // last: stopped and joined before the rest goes
};

} // namespace engine
