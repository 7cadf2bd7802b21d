// Web GET requests for game code, run by libcurl's multi interface and advanced once per
// frame (frame begin) without ever waiting on the network, so a slow or dead server never
// stalls a frame. Add it with engine.addModule(std::make_shared<WebRequests>()).
//
// Only http and https URLs are allowed, also as redirect targets; anything else fails at once.
// Everything runs on the frame thread: start, abort and read requests from game code only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/web/web_request.h"

namespace engine {

class WebRequests : public EngineModule {
public:
    explicit WebRequests(WebRequestOptions defaults = {});
    // Pending requests end as Aborted (without raising `completed`); nothing is left running.
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // Starts a GET. The module keeps the request alive until it finishes, so the caller may
    // drop its pointer and rely on `completed` alone. A refused URL gives a request that is
    // already done (Failed) whose `completed` is still raised on the next frame.
    // `onCompleted`, when given, is added to `completed` before anything can finish.
    std::shared_ptr<WebRequest> get(std::string url, std::function<void(WebRequest&)> onCompleted = {});
    std::shared_ptr<WebRequest> get(std::string url, const WebRequestOptions& options,
                                    std::function<void(WebRequest&)> onCompleted = {});

    const WebRequestOptions& defaults() const { return defaults_; }
    void setDefaults(const WebRequestOptions& options) { defaults_ = options; }

    // Requests started and not yet finished or aborted.
    std::size_t pendingCount() const;

    // Advances transfers, finishes the ones that ended and raises their `completed`.
    void onFrameBegin(Engine&) override;

private:
    struct Transfer;
    struct Curl;
    static std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user);
    std::shared_ptr<WebRequest> refuse(std::shared_ptr<WebRequest> request, std::string why);
    void dropAborted();
    void releaseAt(std::size_t index);

    WebRequestOptions defaults_;
    std::unique_ptr<Curl> curl_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    // Finished requests whose `completed` is raised on the coming frame begin.
    std::vector<std::shared_ptr<WebRequest>> toNotify_;
};

} // namespace engine
