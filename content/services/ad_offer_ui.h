// What the menu shows of ads and the "no_ads" product: the two indicators shown while ads
// are on in a run that is not the release build, the offer window that pops up after every
// few shown interstitials, and the options panel's "no ads" button with its price.
#pragma once

#include "engine/core/engine.h"

namespace content::services {

// Sorting order of the offer's canvas: above the options panel, below the developer panel.
inline constexpr int kOfferCanvasOrder = 150;

// The indicators on `canvas` and the offer window on a canvas of its own.
void addAdWidgets(engine::Engine& engine, engine::Transform& canvas);

// Whether the chosen store is a real one (the web platform's), not the desktop stand-in, and
// has a price for "no_ads": only then is it offered to a player.
bool storeSellsNoAds();

// A button that buys "no_ads", showing its price; hidden once ads are off.
void addNoAdsButton(engine::Transform& parent, engine::Vec2 position, engine::Vec2 size);

} // namespace content::services
