/*
 * Drives the main menu's pages: their setup, the swipes and arrows within a page and the lower
 * panel that switches between pages. MenuInitializer prepares every listed page up front, even
 * hidden ones. Swipes and arrow buttons end in the same GoLeft and GoRight of the page. A click on
 * a PageIcon goes through LowerPanelChoiceHandler, which holds the current page and icon, and then
 * activates the linked page.
 */
#include "game/menus/main_menu/menu_pages.h"

#include <cmath>

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/input/input.h"
#include "engine/tweens/tween_manager.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"

namespace GameAssets::Scripts::UI::MainMenu {

// Returns -1 for a swipe to the right, 1 for one to the left and 0 for none. The content follows
// the finger: a long enough move by dx -200, dy 50 gives 1, the next page. Short moves, vertical
// ones and exact diagonals give 0.
int SwipeDirection(engine::Vec2 start, engine::Vec2 end) {
    const float dx = end.x - start.x, dy = end.y - start.y;
    if (std::sqrt(dx * dx + dy * dy) < kMinSwipe) return 0;
    if (std::fabs(dx) <= std::fabs(dy)) return 0;
    return dx > 0 ? -1 : 1;
}

// Judges the swipe only on release, from the two end points; the path between them does not
// matter.
void ArrowNavigablePage::update() {
    auto* input = engine().module<engine::Input>();
    if (!input) return;
    if (input->pointerDown()) {
        _startTouchPosition = input->pointerPosition();
    } else if (input->pointerUp()) {
        _endTouchPosition = input->pointerPosition();
        const int direction = SwipeDirection(_startTouchPosition, _endTouchPosition);
        if (direction < 0) GoLeft();
        if (direction > 0) GoRight();
    }
}

void MenuInitializer::onCreated() {
    // A page that starts hidden has not been created yet, so not injected either; its own
    // services are what Initialize reads (its parts are injected when first shown).
    engine::Container* container = engine().injector();
    for (auto& page : pagesList)
        if (auto* p = page.get()) {
            // Injection has to come first: BattlePage, for one, takes its configuration there and
            // needs the location count in Initialize to set its arrows.
            if (container) p->inject(*container);
            p->Initialize();
        }
}

void SwitchArrowButton::onStarted() {
    ButtonHandler::onStarted();
    if (auto* page = gameObject().getComponentInParent<ArrowNavigablePage>())
        _page = page->handle<ArrowNavigablePage>();
}

void SwitchArrowButton::OnClick() {
    auto* page = _page.get();
    if (!page) return;
    right ? page->GoRight() : page->GoLeft();
}

void LowerPanelChoiceHandler::onStarted() {
    if (auto* icon = currentIcon.get()) icon->transform().setLocalScale({kChosenScale, kChosenScale, 1});
}

// The old page and icon are handled before the fields are overwritten. The new page is not
// switched on here; PageIcon::Choose does that afterwards.
void LowerPanelChoiceHandler::Choose(engine::GameObject& icon, engine::GameObject& page) {
    auto& tweens = engine().tweens();
    if (auto* old = currentPage.get()) old->setActive(false);
    currentPage = page.handle();
    if (auto* old = currentIcon.get()) tweens.scale(old->transform(), 1.f, kDuration).realTime();
    currentIcon = icon.handle();
    tweens.scale(icon.transform(), kChosenScale, kDuration).realTime();
    if (auto* highlight = choiceIcon.get())
        tweens.anchorPosX(highlight->transform(), icon.transform().anchoredPosition().x, kDuration)
            .realTime();
}

void LowerPanelChoiceHandler::dump(engine::DumpWriter& w) const {
    if (auto* p = currentPage.get()) w.set("page", p->name());
    if (auto* i = currentIcon.get()) w.set("icon", i->name());
}

} // namespace GameAssets::Scripts::UI::MainMenu

using GameAssets::Scripts::UI::MainMenu::LowerPanelChoiceHandler;

void PageIcon::onStarted() {
    ButtonHandler::onStarted();
    if (auto* handler = gameObject().getComponentInParent<LowerPanelChoiceHandler>())
        choiceHandler = handler->handle<LowerPanelChoiceHandler>();
    auto* page = linkedPage.get();
    // While the play tutorial is on, the upgrade page's icon cannot be pressed and its first child
    // is shown instead. This is decided once, at start.
    if (page && page->IsUpgradePage() && Tesk::Saves::Bool.at(Tesk::Key_Save::play_tutorial())->Value()) {
        if (auto* b = button()) b->setInteractable(false);
        if (transform().childCount() > 0) transform().child(0).gameObject().setActive(true);
        return;
    }
    if (Locked)
        if (auto* b = button()) b->setInteractable(false);
}

void PageIcon::OnClick() {
    if (Locked) return;
    auto* page = linkedPage.get();
    if (page && page->IsUpgradePage()) {
        auto& upgrade = *Tesk::Saves::Bool.at(Tesk::Key_Save::upgrade_tutorial());
        // The first opening of the upgrade page ends one tutorial step and starts the next. The
        // flags change before Choose, so they are already set when the page is activated.
        if (upgrade.Value()) {
            upgrade.Value(false);
            Tesk::Saves::Bool.at(Tesk::Key_Save::purchase_upgrade_tutorial())->Value(true);
        }
    }
    Choose();
}

void PageIcon::Choose() {
    auto* page = linkedPage.get();
    auto* handler = choiceHandler.get();
    if (!page || !handler) return;
    // The handler switches the previous page off, so it must run before setActive(true); otherwise
    // choosing the current page again would leave it hidden.
    handler->Choose(gameObject(), page->gameObject());
    page->gameObject().setActive(true);
    page->Activate();
}
