// SDL_mixer, opened with dlopen when the front end first calls it (opening the sound device)
// instead of being linked: its decoders and back ends (FLAC, MP3, Opus, tracker modules, MIDI
// synthesis, JACK, PulseAudio...) cost every start two dozen libraries, and headless runs
// never open audio. The functions the front end calls are defined here and forward to the
// library; without it, opening the device fails (so the game stays silent) and the other
// calls do nothing. A function the front end starts to use must be added here, or the link
// fails.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/desktop/shared_library.h"

namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

std::string g_openError; // why the library could not be opened

// Opened once per process and kept until exit.
void* library() {
    static void* const lib = platform::openSharedLibrary(kLibrary, &g_openError);
    return lib;
}

template <class F> F lookup(const char* name) {
    F f = nullptr;
    platform::bindSymbol(library(), name, f);
    return f;
}

} // namespace

#define SPELLREEL_MIX_FORWARD(ret, name, params, args, fallback)                                             \
    extern "C" ret SDLCALL name params {                                                                     \
        static const auto forward = lookup<decltype(&::name)>(#name);                                        \
        if (!forward) return fallback;                                                                       \
        return forward args;                                                                                 \
    }

extern "C" int SDLCALL Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    static const auto f = lookup<decltype(&::Mix_OpenAudio)>("Mix_OpenAudio");
    if (!f) {
        const std::string why = library() ? std::string(kLibrary) + " has no Mix_OpenAudio" : g_openError;
        return SDL_SetError("%s", why.c_str());
    }
    return f(frequency, format, channels, chunksize);
}

SPELLREEL_MIX_FORWARD(int, Mix_QuerySpec, (int* frequency, Uint16* format, int* channels),
                      (frequency, format, channels), 0)
SPELLREEL_MIX_FORWARD(int, Mix_AllocateChannels, (int numchans), (numchans), 0)
SPELLREEL_MIX_FORWARD(Mix_Chunk*, Mix_QuickLoad_RAW, (Uint8 * mem, Uint32 len), (mem, len), nullptr)
SPELLREEL_MIX_FORWARD(void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk), void())
SPELLREEL_MIX_FORWARD(int, Mix_RegisterEffect, (int chan, Mix_EffectFunc_t f, Mix_EffectDone_t d, void* arg),
                      (chan, f, d, arg), 0)
SPELLREEL_MIX_FORWARD(int, Mix_UnregisterAllEffects, (int channel), (channel), 0)
SPELLREEL_MIX_FORWARD(int, Mix_GroupAvailable, (int tag), (tag), -1)
SPELLREEL_MIX_FORWARD(int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops),
                      (channel, chunk, loops), -1)
SPELLREEL_MIX_FORWARD(int, Mix_Volume, (int channel, int volume), (channel, volume), 0)
SPELLREEL_MIX_FORWARD(int, Mix_HaltChannel, (int channel), (channel), 0)
SPELLREEL_MIX_FORWARD(void, Mix_Pause, (int channel), (channel), void())
SPELLREEL_MIX_FORWARD(void, Mix_Resume, (int channel), (channel), void())
SPELLREEL_MIX_FORWARD(int, Mix_Playing, (int channel), (channel), 0)
SPELLREEL_MIX_FORWARD(void, Mix_CloseAudio, (void), (), void())
SPELLREEL_MIX_FORWARD(int, Mix_MasterVolume, (int volume), (volume), 0)
SPELLREEL_MIX_FORWARD(void, Mix_SetPostMix, (void (*mix_func)(void*, Uint8*, int), void* arg),
                      (mix_func, arg), void())

#undef SPELLREEL_MIX_FORWARD
