/*
 * Counts recorded pulses of one kind by scanning the list on each call.
 */
#include "engine/app/haptics.h"

#include <algorithm>

namespace engine {

size_t RecordingHaptics::count(HapticPulse kind) const {
    return size_t(std::count(pulses_.begin(), pulses_.end(), kind));
}

} // namespace engine
