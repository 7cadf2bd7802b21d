// The first-run tutorial's pointers in the real menu, on a tall and a wide screen: each one, all
// along its bob, lies inside the screen with nothing painted over it, and so does its line of text.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/memory_file_store.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/interface_walk.h"
#include "engine/ui/text.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "game/menus/main_menu/tutorial.h"
#include "game_engine.h"

namespace {

using GameAssets::Scripts::UI::MainMenu::Tutorial;

bool within(const engine::GameObject& o, const engine::GameObject& ancestor) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// What keeps the shown pointers from being seen whole this frame, or nothing.
std::string hiddenParts(engine::Engine& engine, engine::Vec2 screen, int& shown) {
    std::vector<const engine::GameObject*> pointers;
    for (const auto& root : engine.roots())
        for (Tutorial* t : root->getComponentsInChildren<Tutorial>(false))
            pointers.push_back(&t->gameObject());
    shown = int(pointers.size());
    std::string problems;
    // Each pointer's hint: its plate, and the text on it, which says something.
    for (size_t i = 0, n = pointers.size(); i < n; ++i) {
        const engine::Transform* hint = pointers[i]->transform().find("Hint");
        const engine::Transform* text = hint ? hint->find("Text") : nullptr;
        const auto* label = text ? text->gameObject().getComponent<engine::Text>() : nullptr;
        if (!label || label->text().empty()) {
            problems += pointers[i]->name() + " has no line of text; ";
            continue;
        }
        pointers.push_back(&hint->gameObject());
    }
    const std::vector<engine::PlacedGraphic>& placed = engine::placeInterface(engine, screen);
    for (const engine::GameObject* pointer : pointers) {
        size_t at = placed.size();
        for (size_t i = 0; i < placed.size(); ++i)
            if (&placed[i].graphic->gameObject() == pointer) at = i;
        if (at == placed.size()) {
            problems += pointer->name() + " is not painted; ";
            continue;
        }
        const engine::Rect r = placed[at].at.quad.dest;
        if (r.x < 0 || r.y < 0 || r.x + r.width > screen.x || r.y + r.height > screen.y)
            problems += pointer->name() + " leaves the screen; ";
        for (size_t i = at + 1; i < placed.size(); ++i) {
            const engine::PlacedGraphic& over = placed[i];
            if (within(over.graphic->gameObject(), *pointer) || over.graphic->color().a <= 0) continue;
            const engine::Rect cut = engine::Rect::intersect(r, over.at.quad.dest);
            if (cut.width > 0.5f && cut.height > 0.5f)
                problems += pointer->name() + " is under " + over.graphic->gameObject().name() + "; ";
        }
    }
    return problems;
}

} // namespace

TEST(TutorialPointers, EveryPointerIsSeenWholeOnATallAndAWideScreen) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("spellreel-pointers-" + std::to_string(::getpid()));
    engine::Preferences::openShared(std::make_shared<engine::MemoryFileStore>(), dir);
    {
        app_testing::GameEngine game(540, 960);
        engine::Engine& engine = game.engine;
        ASSERT_TRUE(game.bootToMenu());

        for (engine::Vec2 screen : {engine::Vec2{540, 960}, engine::Vec2{1280, 720}}) {
            SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
            game.screen->setSize(int(screen.x), int(screen.y));
            // Each step of the tutorial as the menu is built for it, through a whole bob of its
            // pointers: a fresh save, then back from the first battle with money, on the upgrade
            // page that the icon opens.
            for (int step = 0; step < 2; ++step) {
                SCOPED_TRACE(step == 0 ? "the play step" : "the upgrade and purchase steps");
                Tesk::Saves::Bool.at(Tesk::Key_Save::play_tutorial())->Value(step == 0);
                Tesk::Saves::Bool.at(Tesk::Key_Save::upgrade_tutorial())->Value(step == 1);
                Tesk::Saves::Bool.at(Tesk::Key_Save::purchase_upgrade_tutorial())->Value(step == 1);
                engine.loadScene(content::kMainMenuScene);
                engine.frame(1.f / 60.f);
                if (step == 1) {
                    engine::GameObject* page = nullptr;
                    for (const auto& root : engine.roots())
                        if (auto* found = root->transform().find("UpgradePage")) page = &found->gameObject();
                    ASSERT_NE(page, nullptr);
                    page->setActive(true);
                }
                for (int frame = 0; frame < 70; ++frame) {
                    engine.frame(1.f / 60.f);
                    int shown = 0;
                    const std::string hidden = hiddenParts(engine, screen, shown);
                    ASSERT_EQ(hidden, "") << "frame " << frame;
                    ASSERT_EQ(shown, step == 0 ? 1 : 2);
                }
            }
        }
    }
    engine::Preferences::closeShared();
    std::filesystem::remove_all(dir);
}
