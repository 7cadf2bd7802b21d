// What the bare SDL2 probes share (header only, so they link with SDL alone): the game's
// window and renderer settings, and a loop presenting at 60 Hz (vsync where the display paces
// it, a sleep to the next frame where it does not) that prints the frames and the rate, and
// then how long its frames' work took (painting and presenting: the median and the worst)
// and how many frames came over 20 ms apart (the pacing's sleep woken late counts: what the
// machine's load alone does to a window's frames).
#pragma once

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace probe {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Prints why and leaves `renderer` null when it cannot open.
    Window(int width, int height) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "probe: %s\n", SDL_GetError());
            return;
        }
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
        window = SDL_CreateWindow("probe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        renderer = window
                       ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                       : nullptr;
        if (!renderer) std::fprintf(stderr, "probe: %s\n", SDL_GetError());
    }
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
};

// Calls paint(seconds since the start) and presents, 60 times a second for `seconds`.
template <class Paint> void run(SDL_Renderer* renderer, double seconds, Paint paint) {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    const auto start = Clock::now();
    auto next = start + period;
    long frames = 0, late = 0;
    std::vector<double> workMs;
    auto last = start;
    for (bool quit = false; !quit && Clock::now() - start < std::chrono::duration<double>(seconds);) {
        const auto begun = Clock::now();
        if (frames > 0 && begun - last > std::chrono::milliseconds(20)) ++late;
        last = begun;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        paint(std::chrono::duration<double>(Clock::now() - start).count());
        SDL_RenderPresent(renderer);
        workMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begun).count());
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
    if (!workMs.empty()) {
        std::sort(workMs.begin(), workMs.end());
        std::printf("probe: frame work median %.2f ms, worst %.2f ms; %ld frames over 20 ms apart\n",
                    workMs[workMs.size() / 2], workMs.back(), late);
    }
}

} // namespace probe
