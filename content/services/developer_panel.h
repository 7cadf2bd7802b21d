// The developer panel of the main menu: every service reachable in the running game. It opens
// with F12 or a long press on the version label, and holds the ads test window (with an
// interstitial that ignores the cooldown), the developer buttons with their click counts, the
// saved-values readout, the test analytics events, a review request and the leaderboard
// window. Deleting or resetting the saves reloads the scene, so every widget reads the
// values again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/text.h"
#include "framework/ui/button_handler.h"

namespace content::services {

// Sorting order of the developer canvas: above the options panel, below the test panels.
inline constexpr int kDeveloperCanvasOrder = 200;

// Toggles `panel` when the key is pressed.
class DeveloperPanelKey : public engine::Component {
public:
    static constexpr const char* kKey = "f12";
    engine::Handle<engine::GameObject> panel;
    std::string typeName() const override { return "DeveloperPanelKey"; }

protected:
    void update() override;
};

// Shows `target` once the pointer has been held on this object for `holdSeconds` of real
// time; releasing earlier does nothing.
class LongPressOpener : public engine::PointerListener {
public:
    float holdSeconds = 0.8f;
    engine::Handle<engine::GameObject> target;

    void onPointerDown(const engine::PointerEvent&) override;
    void onPointerUp(const engine::PointerEvent&) override { pressedAt_ = -1; }
    std::string typeName() const override { return "LongPressOpener"; }

protected:
    void update() override;
    void onDisabled() override { pressedAt_ = -1; }

private:
    double pressedAt_ = -1;
};

// A button whose action is a function (developer panel controls).
class ActionButton : public Tesk::ButtonHandler {
public:
    std::function<void()> action;
    std::string typeName() const override { return "ActionButton"; }

protected:
    void OnClick() override {
        if (action) action();
    }
};

// Writes `format` with {0} replaced by `value()` into the text whenever the value changes.
class LiveText : public engine::Component {
public:
    std::string format = "{0}";
    std::function<std::string()> value;
    std::string typeName() const override { return "LiveText"; }

protected:
    void update() override;

private:
    std::string shown_;
    bool first_ = true;
};

// Places the active children one under another from the top, `rowHeight` apart.
class VerticalStack : public engine::Component {
public:
    float rowHeight = 100;
    std::string typeName() const override { return "VerticalStack"; }

protected:
    void update() override;
};

// "{0}" in `format` replaced by `value`.
std::string formatted(const std::string& format, const std::string& value);

// A control of the scene's own on the panel: a button with a text key and an action.
struct DeveloperAction {
    std::string textKey;
    std::function<void()> action;
};

// The version label at `position` on `canvas` (long press opens the panel), the panel on a
// canvas of its own with the scene's `actions` at its foot, and F12.
void addDeveloperPanel(engine::Engine& engine, engine::Transform& canvas, engine::Vec2 versionPosition,
                       const std::vector<DeveloperAction>& actions = {});

} // namespace content::services
