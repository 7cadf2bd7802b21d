// A button that loads a scene: it clicks (sound, haptic) like every button of the game, then
// requests the scene.
#pragma once

#include <string>

#include "content/ui/ui_builder.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "framework/ui/button_handler.h"

namespace content::ui {

class LoadSceneButton : public Tesk::ButtonHandler {
public:
    int sceneIndex = 0;
    std::string typeName() const override { return "LoadSceneButton"; }

protected:
    void OnClick() override { engine().loadScene(sceneIndex); }
};

engine::Button* sceneButton(engine::Transform& parent, const std::string& name, const TextKey& text,
                            engine::Vec2 position, engine::Vec2 size, int sceneIndex,
                            const std::string& sprite = "ui/button/green");
// With a text shown as written (not translated).
engine::Button* sceneButton(engine::Transform& parent, const std::string& name, const std::string& text,
                            engine::Vec2 position, engine::Vec2 size, int sceneIndex,
                            const std::string& sprite = "ui/button/green");

} // namespace content::ui
