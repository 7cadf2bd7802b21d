/*
 * Updates the stored size and safe area before notifying listeners, so they read current values;
 * an unchanged size notifies nobody.
 */
#include "engine/screen/screen.h"

namespace engine {

void Screen::setSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    if (!customSafeArea_) safeArea_ = {0, 0, float(width), float(height)};
    resized.invoke(width, height);
}

void Screen::setSafeArea(Rect area) {
    safeArea_ = area;
    customSafeArea_ = true;
}

} // namespace engine
