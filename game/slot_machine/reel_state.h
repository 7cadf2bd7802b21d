// Where a reel is in its cycle: waiting, spinning, reporting its result, cooling down.
#pragma once

namespace Zor {

enum class ReelState { WaitingForSpin = 0, Spinning = 1, ApplyMagic = 2, WaitingForTimer = 3 };

inline const char* ToString(ReelState s) {
    switch (s) {
    case ReelState::WaitingForSpin:
        return "WaitingForSpin";
    case ReelState::Spinning:
        return "Spinning";
    case ReelState::ApplyMagic:
        return "ApplyMagic";
    case ReelState::WaitingForTimer:
        return "WaitingForTimer";
    }
    return "WaitingForSpin";
}

} // namespace Zor
