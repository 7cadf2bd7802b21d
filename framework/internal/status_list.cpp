/*
 * Builds one row per start-up entry when created, then recolours the rows on each update until the
 * start-up reports it has loaded. Rows and entries are held as handle pairs, so either may
 * disappear without breaking the refresh.
 */
#include "framework/internal/status_list.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "framework/startup/startup.h"

namespace Tesk::Internal {

void StatusList::showContainer(bool on) {
    if (auto* c = _container.get()) c->setActive(on);
}

void StatusList::onCreated() {
    setEnabled(_showStatusList);
    showContainer(_showStatusList);
    _initDictionary.clear();
    Startup* startup = _startup.get();
    engine::GameObject* container = _container.get();
    // Leaves the list empty, and later refreshes then have nothing to do.
    if (!startup || !container || !_statusItemTemplate) return;
    int row = 0;
    for (const auto& entry : startup->initializables()) {
        engine::GameObject* made = _statusItemTemplate.instantiate(engine(), &container->transform());
        auto* item = made->getComponent<StatusItem>();
        // Skipped before the row number rises, so an object without a StatusItem leaves no gap.
        if (!item) continue;
        if (engine::RectTransform& rect = made->transform(); rect.isRect()) {
            rect.setAnchors({0.5f, 1}, {0.5f, 1});
            rect.setPivot({0.5f, 1});
            // Measured down from the container's top centre: with the default spacing of 56, row 0
            // sits at 0 and row 2 at -112.
            rect.setAnchoredPosition({0, -_rowSpacing * float(row)});
        }
        ++row;
        item->SetName(entry ? entry->gameObject().name() : std::string("(missing)"));
        _initDictionary.emplace_back(entry, item->handle<StatusItem>());
    }
    refreshStatuses();
}

void StatusList::refreshStatuses() {
    for (auto& [entry, row] : _initDictionary) {
        StatusItem* item = row.get();
        if (!item) continue;
        const Initializable* watched = entry.get();
        // An entry that is missing or gone counts as not initialised, so its row never turns
        // green.
        item->SetStatus(watched && watched->initialized());
    }
}

void StatusList::update() {
    if (Startup::loaded()) {
        // The refresh below still runs once more in this call, so the rows end with their latest
        // colours.
        setEnabled(false);
        showContainer(false);
    }
    refreshStatuses();
}

} // namespace Tesk::Internal
