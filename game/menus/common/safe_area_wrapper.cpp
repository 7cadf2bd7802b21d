/*
 * Turns the safe area, or the whole screen without a screen module, into anchors given as
 * fractions of the screen size.
 */
#include "game/menus/common/safe_area_wrapper.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/screen/screen.h"

namespace GameAssets::Scripts::UI::Common {

void SafeAreaWrapper::onCreated() {
    _rectTransform = &gameObject().rectTransform();
    const engine::Vec2 size = engine::currentScreenSize(engine());
    auto* screen = engine().module<engine::Screen>();
    _safeArea = screen ? screen->safeArea() : engine::Rect{0, 0, size.x, size.y};
    // Avoids dividing by zero; the rectangle's anchors are then left untouched.
    if (size.x <= 0 || size.y <= 0) return;
    _minAnchor = {_safeArea.x / size.x, _safeArea.y / size.y};
    // An area 900 wide at x 50 on a screen 1000 wide gives 0.05 and 0.95.
    _maxAnchor = {(_safeArea.x + _safeArea.width) / size.x, (_safeArea.y + _safeArea.height) / size.y};
    _rectTransform->setAnchors(_minAnchor, _maxAnchor);
}

} // namespace GameAssets::Scripts::UI::Common
