/*
 * Polls the screen size each frame and signals when it differs from the remembered one. The ratios
 * are computed afresh from the same size lookup and do not use the remembered fields.
 */
#include "framework/timers/screen_status.h"

#include "engine/core/engine.h"
#include "engine/screen/screen.h"

namespace Tesk {

namespace {

// The engine's screen size; the reference layout's size when no screen module is present.
void screenSize(engine::Engine& e, int& width, int& height) {
    if (auto* screen = e.module<engine::Screen>()) {
        width = screen->width();
        height = screen->height();
    } else {
        width = 1080;
        height = 1920;
    }
}

} // namespace

float ScreenStatus::horizontalRatio(engine::Engine& engine) {
    int w, h;
    screenSize(engine, w, h);
    return float(w) / float(h);
}

float ScreenStatus::verticalRatio(engine::Engine& engine) {
    int w, h;
    screenSize(engine, w, h);
    return float(h) / float(w);
}

void ScreenStatus::onCreated() {
    // Seeds the remembered size, so the first update does not report a change from 0 x 0.
    screenSize(engine(), _currentWidth, _currentHeight);
}

void ScreenStatus::update() {
    int w, h;
    screenSize(engine(), w, h);
    if (w == _currentWidth && h == _currentHeight) return;
    // Stored before the signal, so listeners read the new size.
    _currentWidth = w;
    _currentHeight = h;
    onResolutionChanged.invoke();
}

} // namespace Tesk
