/*
 * Builds a bar that starts hidden on a canvas of its own, then lets the result reported by each
 * save commit switch it on or off. The component holds its connection to the commit signal only
 * between being enabled and disabled.
 */
#include "content/ui/save_notice.h"

#include "content/ui/ui_builder.h"
#include "framework/saves/saves.h"

namespace content {

namespace {

// Above every scene's canvases.
constexpr int kSortingOrder = 1000;

} // namespace

void SaveFailureNotice::onEnabled() {
    commits_ = Tesk::Saves::onCommited.connect([this](bool success) {
        // The handle is read at each commit, not when connecting, so the builder can fill it in
        // after adding the component.
        if (auto* notice = _notice.get()) notice->setActive(!success);
    });
}

void SaveFailureNotice::onDisabled() {
    commits_.disconnect();
}

engine::GameObject* addSaveFailureNotice(engine::Engine& engine) {
    engine::GameObject* canvas = ui::canvas(engine, "SaveNoticeCanvas", kSortingOrder);
    canvas->keepAcrossScenes();
    engine::Image* bar = ui::image(canvas->transform(), "SaveNotice", {0, 880}, {640, 72},
                                   engine::Color::rgba8(40, 20, 24, 230));
    bar->setRaycastTarget(false);
    ui::stretch(ui::label(bar->transform(), "Text", ui::loc("save_notice"), 34, {0, 0}, {640, 72},
                          engine::Color::rgba8(255, 200, 110))
                    ->transform());
    bar->gameObject().setActive(false);
    // Sits on the canvas, not on the bar, so hiding the bar does not disable the listener that
    // must show it again.
    auto* notice = canvas->addComponent<SaveFailureNotice>();
    notice->_notice = bar->gameObject().handle();
    return canvas;
}

} // namespace content
