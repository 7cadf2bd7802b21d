// Runs every live tween once per frame, on its own clock.
#pragma once

#include <cstddef>

namespace engine {

class Engine;
class GameObject;

class TweenManager {
public:
    explicit TweenManager(Engine& engine) : engine_(engine) {}
    ~TweenManager();

    // Engine hooks.
    void step();
    void onObjectDestroyed(GameObject& object);
    size_t activeCount() const;

private:
    Engine& engine_;
};

} // namespace engine
