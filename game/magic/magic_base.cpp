#include "game/magic/magic_base.h"

#include "engine/core/dump.h"

namespace GameAssets::Scripts {

void MagicBase::dump(engine::DumpWriter& w) const {
    w.set("magicClass", ToString(magicClass));
    w.set("itemGrade", ToString(itemGrade));
    w.set("startDamage", startDamage);
    w.set("reelCooldown", reelCooldown);
}

} // namespace GameAssets::Scripts
