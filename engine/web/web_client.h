// The transfer library behind WebRequests: starts GETs, advances them without ever waiting
// on the network and reports the ones that ended. The engine names no library; the desktop
// build's client is platform/curl/curl_web_client.h, handed to WebRequests as a factory so
// that it is made (and its library loaded) only when the first request is.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/web/web_request.h"

namespace engine {

// How one transfer ended.
struct WebTransferEnd {
    std::uint64_t id = 0;
    WebResult result = WebResult::Failed; // Success, HttpError or Failed
    long statusCode = 0;                  // last HTTP status received, 0 when none
    std::string error;                    // empty on Success; see WebRequest::error()
};

class WebClient {
public:
    virtual ~WebClient() = default;

    // Starts a GET of `url` (http and https only, also as redirect targets) under the given
    // limits; the body is appended to `body`, which the caller keeps alive until the transfer
    // has ended or was cancelled. Returns an empty string when it started, otherwise why it
    // was refused (a refused transfer never ends).
    virtual std::string start(std::uint64_t id, const std::string& url, const WebRequestOptions& options,
                              std::string& body) = 0;
    // Stops a running transfer at once; it is not reported.
    virtual void cancel(std::uint64_t id) = 0;
    // Does what the sockets allow right now and returns; appends the transfers that ended.
    virtual void poll(std::vector<WebTransferEnd>& ended) = 0;
};

// Makes the client on first use; may return null when no client can be made.
using WebClientFactory = std::function<std::unique_ptr<WebClient>()>;

} // namespace engine
