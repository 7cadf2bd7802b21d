/*
 * Both overloads go through one template, which builds an ordinary button without a callback, then
 * adds the click sound and the component that requests the scene.
 */
#include "content/ui/scene_button.h"

#include "content/options/options_ui.h"
#include "content/ui/ui_builder.h"

namespace content::ui {

namespace {

// The type of `text` picks the button overload: a TextKey gets localized, a string stays as
// written.
template <class Text>
engine::Button* makeSceneButton(engine::Transform& parent, const std::string& name, const Text& text,
                                engine::Vec2 position, engine::Vec2 size, int sceneIndex,
                                const std::string& sprite) {
    engine::Button* b = button(parent, name, text, position, size, {}, sprite);
    options::addClickSound(b->gameObject());
    // The index is read at click time, so setting it after the component is added is early enough;
    // left unset, it would be scene 0.
    b->gameObject().addComponent<LoadSceneButton>()->sceneIndex = sceneIndex;
    return b;
}

} // namespace

engine::Button* sceneButton(engine::Transform& parent, const std::string& name, const TextKey& text,
                            engine::Vec2 position, engine::Vec2 size, int sceneIndex,
                            const std::string& sprite) {
    return makeSceneButton(parent, name, text, position, size, sceneIndex, sprite);
}

engine::Button* sceneButton(engine::Transform& parent, const std::string& name, const std::string& text,
                            engine::Vec2 position, engine::Vec2 size, int sceneIndex,
                            const std::string& sprite) {
    return makeSceneButton(parent, name, text, position, size, sceneIndex, sprite);
}

} // namespace content::ui
