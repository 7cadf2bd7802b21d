// What a button handler asks of the sound component on its object: play the click. The
// game's audio controller implements it, so the framework's buttons need no game code.
#pragma once

namespace Tesk {

class IClickSound {
public:
    virtual ~IClickSound() = default;
    // Switches the sound over to the player's sound setting and plays it from the start.
    virtual void PlayClick() = 0;
};

} // namespace Tesk
