// One of a reel's six slot entries, and the reel levels that give a reel its six entries.
#pragma once

#include <vector>

#include "game/shared/game_types.h"

namespace GameAssets::Scripts {

struct SlotInfo {
    ItemGrade grade = ItemGrade::Common;
    int amount = 0; // casts when the entry wins; at least 1 in every level
    int index = 0;  // position in its reel (0 to 5), set by the reel when it copies a level
};

struct ReelLevel {
    static constexpr int kSlotCount = 6;
    std::vector<SlotInfo> slotsInfo = std::vector<SlotInfo>(kSlotCount);
};

// Indexed by reel level (0 = nothing opened, 1 = rare, 2 = legendary, 3 = both); the same
// list serves every element. A configuration asset shared by the whole run.
class ReelLevelsContainer {
public:
    std::vector<ReelLevel> reelLevels;
};

} // namespace GameAssets::Scripts
