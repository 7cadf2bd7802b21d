// One web GET request as game code sees it: its limits, its progress and its outcome. Made
// and driven by the WebRequests module (web_requests.h); game code keeps the shared pointer it
// was given, checks succeeded() once done() and reads text().
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/signal.h"

namespace engine {

class WebRequests;

// Limits of one request. Timeouts are real (wall-clock) time, not game time: a paused game
// still gives up on a dead server.
struct WebRequestOptions {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    long maxRedirects = 5;
    // Larger bodies fail the request (and their partial text is dropped) instead of being held.
    std::size_t maxBodyBytes = 16u * 1024u * 1024u;
};

enum class WebResult {
    Pending,   // still running
    Success,   // an HTTP response with a 2xx status
    HttpError, // an HTTP response with another status; text() holds the server's body
    Failed,    // no usable response: bad or refused URL, connection, timeout, body too large
    Aborted,   // abort() was called, or the module went away first
};

class WebRequest {
public:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    WebResult result() const { return result_; }
    bool done() const { return result_ != WebResult::Pending; }
    bool succeeded() const { return result_ == WebResult::Success; }
    bool aborted() const { return result_ == WebResult::Aborted; }
    // The last HTTP status received (after redirects); 0 when no response arrived.
    long statusCode() const { return statusCode_; }
    // The response body. Kept for HttpError too (servers explain errors there); empty for
    // Failed and Aborted.
    const std::string& text() const { return text_; }
    // Empty on success. Otherwise why it failed: "HTTP <status>" for HttpError, the transfer
    // library's detailed message for Failed (e.g. "Failed to connect to ..."), or ours for a
    // refused URL, an oversized body or an abort.
    const std::string& error() const { return error_; }

    // Stops a pending request at once: it is done, Aborted, and `completed` is not raised
    // (its listeners are dropped). Nothing happens to a request that is already done.
    void abort();

    // Raised once from the frame loop (WebRequests::onFrameBegin) when the request finishes,
    // never from inside the call that started it, so a listener added right after starting a
    // request is always in time. Listeners are dropped after it was raised.
    Signal<WebRequest&> completed;

private:
    friend class WebRequests;
    void finish(WebResult result, std::string error);

    std::string url_;
    WebResult result_ = WebResult::Pending;
    long statusCode_ = 0;
    std::string text_;
    std::string error_;
};

} // namespace engine
