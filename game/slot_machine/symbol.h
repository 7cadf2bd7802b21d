// A symbol template the reels can show: the object template and the SlottableMagic values it
// carries (read to find the template of an element and grade without building one).
#pragma once

#include <memory>

#include "engine/core/object_template.h"
#include "game/magic/slottable_magic.h"

namespace Zor {

struct Symbol {
    engine::ObjectTemplate prfab;
    // The SlottableMagic of `prfab` as configured (not attached to any object).
    std::shared_ptr<GameAssets::Scripts::SlottableMagic> item;
};

} // namespace Zor
