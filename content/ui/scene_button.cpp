#include "content/ui/scene_button.h"

#include "content/options/options_ui.h"
#include "content/ui/ui_builder.h"

namespace content::ui {

engine::Button* sceneButton(engine::Transform& parent, const std::string& name, const TextKey& text,
                            engine::Vec2 position, engine::Vec2 size, int sceneIndex,
                            const std::string& sprite) {
    engine::Button* b = button(parent, name, text, position, size, {}, sprite);
    options::addClickSound(b->gameObject());
    b->gameObject().addComponent<LoadSceneButton>()->sceneIndex = sceneIndex;
    return b;
}

} // namespace content::ui
