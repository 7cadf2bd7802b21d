#include "engine/tweens/tween_manager.h"

namespace engine {

TweenManager::~TweenManager() = default;
void TweenManager::step() {
    (void)engine_;
}
void TweenManager::onObjectDestroyed(GameObject&) {}
size_t TweenManager::activeCount() const {
    return 0;
}

} // namespace engine
