// The screen (window drawable area) in pixels, its safe area and resize notifications. The
// back end sets the size; game and interface code read it.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace engine {

class Screen : public EngineModule {
public:
    Screen(int width = 1080, int height = 1920)
        : width_(width), height_(height), safeArea_{0, 0, float(width), float(height)} {}

    int width() const { return width_; }
    int height() const { return height_; }
    // In pixels, origin at the bottom left.
    Rect safeArea() const { return safeArea_; }

    // Sets the size; the safe area follows unless one was set explicitly. Raises `resized`.
    void setSize(int width, int height);
    void setSafeArea(Rect area);

    Signal<int, int> resized;

private:
    int width_, height_;
    Rect safeArea_;
    bool customSafeArea_ = false;
};

} // namespace engine
