// The battle scene (a placeholder for now): its Back button returns to the menu.
#include "content/scenes/scenes.h"
#include "content/ui/ui_builder.h"

namespace content {

using engine::Color;

void buildBattleScene(engine::Engine& engine) {
    engine::GameObject* canvas = placeholderScreen(engine, "Battle", Color::rgba8(60, 90, 50));
    ui::button(
        canvas->transform(), "BackButton", "Back", {0, -200}, {520, 160},
        [&engine] { engine.loadScene(kMainMenuScene); }, "ui/button/orange");
}

} // namespace content
