// The floor for a window standing still: a bare SDL2 program with the game's window and
// renderer settings that clears and presents at 60 Hz (vsync where the display paces it,
// a sleep to the next frame where it does not) and does nothing else.
//   bare_window_probe [SECONDS]   prints how many frames it presented and the rate.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "probe: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    SDL_Window* window = SDL_CreateWindow("probe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "probe: %s\n", SDL_GetError());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    const auto start = Clock::now();
    auto next = start + period;
    long frames = 0;
    for (bool quit = false; !quit && Clock::now() - start < std::chrono::duration<double>(seconds);) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        SDL_SetRenderDrawColor(renderer, 20, 24, 40, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        ++frames;
        // Where vsync held, the present took the frame and this returns at once.
        auto now = Clock::now();
        if (now > next + period) next = now;
        if (next - now > std::chrono::milliseconds(2))
            std::this_thread::sleep_until(next - std::chrono::milliseconds(1));
        while (Clock::now() < next)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        next += period;
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("probe: %ld frames in %.3f s (%.2f fps)\n", frames, elapsed, double(frames) / elapsed);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
