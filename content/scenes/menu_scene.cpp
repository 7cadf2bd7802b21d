// The main menu scene (a placeholder for now): its Play button opens the battle.
#include "content/scenes/scenes.h"
#include "content/ui/ui_builder.h"

namespace content {

using engine::Color;

void buildMainMenuScene(engine::Engine& engine) {
    engine::GameObject* canvas = placeholderScreen(engine, "Main menu", Color::rgba8(40, 60, 110));
    ui::button(canvas->transform(), "PlayButton", "Play", {0, -200}, {520, 160},
               [&engine] { engine.loadScene(kBattleScene); });
}

} // namespace content
