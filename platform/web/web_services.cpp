// The browser's answers to platform_services.h. Saves are files in the page's IndexedDB,
// mounted by the page script (platform/web/page/storage.js) before the game starts and
// written back after every change; frames run on the page's animation frames; web requests
// are the page's fetch() (fetch_web_client.h).
#include <emscripten.h>

#include "platform/desktop/posix_file_store.h"
#include "platform/platform_services.h"
#include "platform/web/fetch_web_client.h"

namespace platform {

namespace {

// Asks the page to copy the files to IndexedDB. Called from the saves writer's thread too:
// the copy runs on the page's thread, which owns the files, after the change.
void persistFiles() {
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.spellreelStorage) Module.spellreelStorage.persist();
    });
}

class BrowserFileStore : public PosixFileStore {
public:
    std::string replace(const std::filesystem::path& file, const std::string& bytes,
                        const BeforeReplace& beforeReplace) override {
        std::string error = PosixFileStore::replace(file, bytes, beforeReplace);
        if (error.empty()) persistFiles();
        return error;
    }
    std::string rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        std::string error = PosixFileStore::rename(from, to);
        if (error.empty()) persistFiles();
        return error;
    }
    std::string remove(const std::filesystem::path& file) override {
        std::string error = PosixFileStore::remove(file);
        if (error.empty()) persistFiles();
        return error;
    }

protected:
    // The files live in memory until copied: persisting stands for the folder's sync.
    int syncFolder(const std::filesystem::path&) override { return 0; }
};

struct FrameLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
    bool hidden = false; // the page is out of sight: no frames run
};

FrameLoop* g_loop = nullptr;

// Runs one frame; ends the loop when the game asks to.
void step(FrameLoop* loop) {
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    g_loop = nullptr;
    const int exitCode = loop->finish();
    delete loop;
    MAIN_THREAD_EM_ASM(
        {
            if (Module.onGameEnded) Module.onGameEnded($0);
        },
        exitCode);
}

void runFrame(void* arg) {
    auto* loop = static_cast<FrameLoop*>(arg);
    if (!loop->hidden) step(loop);
}

} // namespace

// The page's visibility, told by the listener runFrames adds. A page out of sight is the
// application in the background: one frame runs at once, so that the window's "hidden" (which
// SDL has queued by now) reaches the game (sound held, saves committed) before the browser
// stops the page's frames; then no frame runs, so no game time passes, until the page shows
// again. Nothing else is lifted on showing: what held the game's time or sound still does.
extern "C" EMSCRIPTEN_KEEPALIVE void spellreel_page_visibility(int hidden) {
    FrameLoop* loop = g_loop;
    if (!loop || loop->hidden == (hidden != 0)) return;
    loop->hidden = hidden != 0;
    if (loop->hidden) step(loop);
}

namespace {
void listenToVisibility() {
    EM_ASM({
        document.addEventListener(
            'visibilitychange',
            function() { Module._spellreel_page_visibility(document.visibilityState == 'hidden' ? 1 : 0); });
    });
}
} // namespace

std::shared_ptr<engine::FileStore> makeFileStore() {
    return std::make_shared<BrowserFileStore>();
}

std::unique_ptr<engine::WebClient> makeWebClient() {
    return makeFetchWebClient();
}

void runFrames(std::function<bool()> frame, std::function<int()> finish) {
    // 0 frames per second: the browser's animation frames. Returns at once: the page keeps
    // the game going after main() has ended.
    g_loop = new FrameLoop{std::move(frame), std::move(finish)};
    // After SDL's own listener (added with the window), so its "hidden" is queued first.
    listenToVisibility();
    emscripten_set_main_loop_arg(runFrame, g_loop, 0, 0);
}

} // namespace platform
