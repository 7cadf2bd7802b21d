// Creates the item of every saved key with its default, in the key table's order (which is
// the order of new keys in the blob).
#pragma once

#include "framework/saves/start_save_values.h"

namespace Tesk {

struct SaveCreator {
    static void Create(const StartSaveValues* startValues);
};

} // namespace Tesk
