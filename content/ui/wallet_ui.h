// The money display of the menu and the battle: a dark plate with a coin and the wallet's
// amount.
#pragma once

#include "engine/core/engine.h"

namespace content::ui {

// "Wallet" under `parent` at `position` (reference pixels); its text is "Wallet/Money".
engine::GameObject* walletView(engine::Transform& parent, engine::Vec2 position);

} // namespace content::ui
