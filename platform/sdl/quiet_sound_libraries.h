// Keeps the sound libraries' own diagnostics off the terminal: with no sound card, ALSA writes
// nine lines to stderr while SDL probes it, before the game's own one-line warning (which
// carries SDL's error text and is all a player needs).
#pragma once

namespace platform {

// Silences ALSA's error printer if the library is present; call before SDL opens audio. SDL
// loads ALSA at run time, so this does too, without linking it.
void quietSoundLibraries();

} // namespace platform
