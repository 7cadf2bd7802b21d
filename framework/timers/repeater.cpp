/*
 * Counts named timers down on unscaled frame time. Entries go into the instance's own list first;
 * Initialize then shares the same objects with the static map, so a listener added through the map
 * is invoked by the countdown here.
 */
#include "framework/timers/repeater.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace Tesk {

Repeater::RepeatInfo& Repeater::AddHandler(std::string key, float timeInterval, float timeLeft) {
    auto info = std::make_shared<RepeatInfo>();
    info->_key = std::move(key);
    info->_timeInterval = timeInterval;
    info->_timeLeft = timeLeft;
    _handlers.push_back(info);
    return *info;
}

void Repeater::Initialize() {
    for (auto& info : _handlers) {
        if (!handlers.emplace(info->_key, info).second)
            engine::log::error("Repeater: the key \"" + info->_key +
                               "\" is configured twice; only the first one can be reached.");
    }
    InitCompleted();
}

void Repeater::update() {
    const float dt = engine().time().unscaledDeltaTime;
    // Indexed because a listener may append an entry, which would invalidate iterators.
    for (size_t i = 0; i < _handlers.size(); ++i) {
        // Keep the entry alive while its listeners run.
        std::shared_ptr<RepeatInfo> info = _handlers[i];
        info->_timeLeft -= dt;
        if (info->_timeLeft < 0) {
            info->_timeLeft = info->_timeInterval; // the overshoot is dropped
            info->onUpdate.invoke();
        }
    }
}

void Repeater::onDestroyed() {
    for (auto& info : _handlers) {
        auto it = handlers.find(info->_key);
        // The pointer check spares another entry under the same key, as when this one was rejected
        // as a duplicate.
        if (it != handlers.end() && it->second == info) handlers.erase(it);
    }
}

} // namespace Tesk
