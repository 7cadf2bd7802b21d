// Web GET requests for game code, run by a WebClient (web_client.h) and advanced once per
// frame (frame begin) without ever waiting on the network, so a slow or dead server never
// stalls a frame. Add it with engine.addModule(std::make_shared<WebRequests>(factory)); the
// client is made by the factory when the first request starts, so a run that makes none
// never loads a transfer library.
//
// Everything runs on the frame thread: start, abort and read requests from game code only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/web/web_client.h"
#include "engine/web/web_request.h"

namespace engine {

class WebRequests : public EngineModule {
public:
    // Without a factory every request fails ("web requests unavailable").
    explicit WebRequests(WebClientFactory makeClient = {}, WebRequestOptions defaults = {});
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
    // Whether the client has been made (a request was started).
    bool clientMade() const { return client_ != nullptr; }

    // Advances transfers, finishes the ones that ended and raises their `completed`.
    void onFrameBegin(Engine&) override;

private:
    struct Transfer {
        std::uint64_t id;
        std::shared_ptr<WebRequest> request;
    };
    std::shared_ptr<WebRequest> refuse(std::shared_ptr<WebRequest> request, std::string why);
    void dropAborted();

    WebClientFactory makeClient_;
    std::unique_ptr<WebClient> client_;
    bool clientTried_ = false;
    WebRequestOptions defaults_;
    std::uint64_t nextId_ = 1;
    std::vector<Transfer> transfers_;
    std::vector<WebTransferEnd> ended_; // reused between frames
    // Finished requests whose `completed` is raised on the coming frame begin.
    std::vector<std::shared_ptr<WebRequest>> toNotify_;
};

} // namespace engine
