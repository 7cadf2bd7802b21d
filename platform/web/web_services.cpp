// The browser's answers to platform_services.h. Saves are files in the page's IndexedDB,
// mounted by the page script (platform/web/page/storage.js) before the game starts and
// written back after every change; frames run on the page's animation frames.
#include <emscripten.h>

#include "platform/desktop/posix_file_store.h"
#include "platform/platform_services.h"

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

// Refuses every request, saying why: the browser build does no web requests of its own.
class NoWebClient : public engine::WebClient {
public:
    std::string start(std::uint64_t, const std::string&, const engine::WebRequestOptions&,
                      std::string&) override {
        return "web requests are not available in the browser build";
    }
    void cancel(std::uint64_t) override {}
    void poll(std::vector<engine::WebTransferEnd>&) override {}
};

struct FrameLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
};

void runFrame(void* arg) {
    auto* loop = static_cast<FrameLoop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    const int exitCode = loop->finish();
    delete loop;
    MAIN_THREAD_EM_ASM(
        {
            if (Module.onGameEnded) Module.onGameEnded($0);
        },
        exitCode);
}

} // namespace

std::shared_ptr<engine::FileStore> makeFileStore() {
    return std::make_shared<BrowserFileStore>();
}

std::unique_ptr<engine::WebClient> makeWebClient() {
    return std::make_unique<NoWebClient>();
}

void runFrames(std::function<bool()> frame, std::function<int()> finish) {
    // 0 frames per second: the browser's animation frames. Returns at once: the page keeps
    // the game going after main() has ended.
    emscripten_set_main_loop_arg(runFrame, new FrameLoop{std::move(frame), std::move(finish)}, 0, 0);
}

} // namespace platform
