// The floor for a window standing still: a bare SDL2 program with the game's window and
// renderer settings that clears and presents at 60 Hz (vsync where the display paces it,
// a sleep to the next frame where it does not) and does nothing else.
//   bare_window_probe [SECONDS]   prints how many frames it presented and the rate.
#include <cstdlib>

#include "probe_window.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    probe::Window w(540, 960);
    if (!w.renderer) return 1;
    probe::run(w.renderer, seconds, [&](double) {
        SDL_SetRenderDrawColor(w.renderer, 20, 24, 40, 255);
        SDL_RenderClear(w.renderer);
    });
    return 0;
}
