// The booster catalogue and the one-of-three screen's timings, read from
// assets/config/boosters.json and checked when they load (ConfigError names the file, the
// field and the reason): weights are at least 0, a magic booster boosts 1 to 6 slots by at
// least 1, every listed or pre-made booster exists, eases are names of the standard family.
#pragma once

#include <memory>
#include <string>

#include "engine/core/object_template.h"
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "game/boosters/booster.h"
#include "game/boosters/choice_screen.h"

namespace content {

struct BoosterCatalogue {
    std::shared_ptr<GameAssets::Scripts::Boosters::BoostersHolder> holder;
    GameAssets::Scripts::Boosters::ChoiceScreenTimings timings;
    float cardSpacing = 340;
};

// The card each kind of booster is shown on.
struct BoosterCardTemplates {
    engine::ObjectTemplate plain;
    engine::ObjectTemplate magic;
};

BoosterCatalogue parseBoosters(const std::string& text, const std::string& source,
                               const BoosterCardTemplates& cards);
// This run's, read and checked at start-up (content/config/game_config.h).
const BoosterCatalogue& loadBoosters();

// Binds the catalogue, read once, in the battle's container.
class BoosterCatalogueInstaller final : public engine::Installer {
public:
    explicit BoosterCatalogueInstaller(std::shared_ptr<BoosterCatalogue> asset)
        : catalogue(std::move(asset)) {}
    std::shared_ptr<BoosterCatalogue> catalogue;
    void InstallBindings(engine::Container& c) override { c.bindInstance(catalogue); }
};

} // namespace content
