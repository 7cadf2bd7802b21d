// The desktop's answers to platform_services.h: POSIX files, libcurl, a plain loop.
#include "platform/curl/curl_web_client.h"
#include "platform/desktop/posix_file_store.h"
#include "platform/platform_services.h"

namespace platform {

std::shared_ptr<engine::FileStore> makeFileStore() {
    return std::make_shared<PosixFileStore>();
}

std::unique_ptr<engine::WebClient> makeWebClient() {
    return makeCurlWebClient();
}

void runFrames(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    finish();
}

} // namespace platform
