// The first-run tutorial: a pointer that bobs towards what to press next while its saved flag
// is on. The three flags lead from the first battle to the first upgrade purchase:
//   "play_tutorial" (on at first)  -> cleared, with "upgrade_tutorial" set, when a battle is
//                                     left with money (the result panel's exit button)
//   "upgrade_tutorial"             -> cleared, with "purchase_upgrade_tutorial" set, by the
//                                     upgrade page's icon
//   "purchase_upgrade_tutorial"    -> cleared by the first upgrade purchase
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/tweens/tween.h"
#include "framework/saves/saves.h"
#include "game/shared/game_types.h"

namespace GameAssets::Scripts::UI::MainMenu {

// The flag a pointer of this type follows; throws std::invalid_argument naming the value when
// the type is none of the three.
const char* TutorialFlagKey(TutorialType type);

class Tutorial : public engine::Component {
public:
    TutorialType tutorialType = TutorialType::Play;
    engine::Vec2 endPosition{0, 40}; // far end of the movement, from the rest position
    float duration = 0.6f;           // seconds of one leg

    std::string typeName() const override { return "Tutorial"; }

protected:
    void onCreated() override;
    void onStarted() override;
    void onDestroyed() override;

private:
    engine::Vec2 _originalPosition{};
    engine::Sequence _movementSequence;
    bool built_ = false;
    std::shared_ptr<Tesk::Saves::ItemBool> _item;
    engine::Connection changed_;
};

} // namespace GameAssets::Scripts::UI::MainMenu
