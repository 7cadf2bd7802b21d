/*
 * Hands GETs to a client and delivers their outcomes from the frame loop. A request either becomes
 * a running transfer or is refused at once; both endings meet in toNotify_, whose listeners run
 * last in onFrameBegin. The client writes the body straight into the request's text_, so the
 * transfer entry must hold the request until the client is finished with it.
 */
#include "engine/web/web_requests.h"

#include <algorithm>

namespace engine {

WebRequests::WebRequests(WebClientFactory makeClient, WebRequestOptions defaults)
    : makeClient_(std::move(makeClient)), defaults_(defaults) {}

WebRequests::~WebRequests() {
    for (auto& t : transfers_) {
        // Cancel comes first: the client may append to text_ until then, and finish clears that
        // string. Aborted entries not yet dropped need it too.
        if (client_) client_->cancel(t.id);
        if (t.request->done()) continue;
        t.request->finish(WebResult::Aborted, "aborted: web requests shut down");
        t.request->completed.clear();
    }
    // Finished but not yet announced: nobody will be told now; free what listeners captured.
    for (auto& request : toNotify_)
        request->completed.clear();
}

std::size_t WebRequests::pendingCount() const {
    // Aborted requests stay in transfers_ until the next frame begin, so the vector's size could
    // count too many.
    return size_t(std::count_if(transfers_.begin(), transfers_.end(),
                                [](const Transfer& t) { return !t.request->done(); }));
}

std::shared_ptr<WebRequest> WebRequests::get(std::string url, std::function<void(WebRequest&)> onCompleted) {
    return get(std::move(url), defaults_, std::move(onCompleted));
}

std::shared_ptr<WebRequest> WebRequests::refuse(std::shared_ptr<WebRequest> request, std::string why) {
    request->finish(WebResult::Failed, std::move(why));
    toNotify_.push_back(request);
    return request;
}

std::shared_ptr<WebRequest> WebRequests::get(std::string url, const WebRequestOptions& options,
                                             std::function<void(WebRequest&)> onCompleted) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    if (onCompleted) request->completed.add(std::move(onCompleted));
    if (!clientTried_) {
        // Set before the factory runs, so it is tried once; after a null result later requests are
        // refused without calling it again.
        clientTried_ = true;
        if (makeClient_) client_ = makeClient_();
    }
    if (!client_) return refuse(request, "web requests unavailable: no web client");
    const std::uint64_t id = nextId_++;
    if (std::string why = client_->start(id, request->url(), options, request->text_); !why.empty())
        return refuse(request, std::move(why));
    transfers_.push_back({id, request});
    return request;
}

void WebRequests::dropAborted() {
    std::erase_if(transfers_, [this](const Transfer& t) {
        if (!t.request->aborted()) return false;
        // Entries are added only after client_ started them, so client_ is not null here.
        client_->cancel(t.id);
        return true;
    });
}

void WebRequests::onFrameBegin(Engine&) {
    if (!transfers_.empty()) {
        // Must precede poll: a request aborted since the last frame would otherwise still receive
        // data and could be finished again with another result.
        dropAborted();
        ended_.clear();
        client_->poll(ended_);
        for (WebTransferEnd& end : ended_) {
            auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                   [&](const Transfer& t) { return t.id == end.id; });
            if (it == transfers_.end()) continue;
            WebRequest& request = *it->request;
            request.statusCode_ = end.statusCode;
            request.finish(end.result, std::move(end.error));
            // Moving the pointer keeps the request alive when its transfer entry is erased.
            toNotify_.push_back(std::move(it->request));
            transfers_.erase(it);
        }
    }
    // Listeners may start or abort requests: new finishes wait for the next frame.
    auto ready = std::move(toNotify_);
    toNotify_.clear();
    for (auto& request : ready) {
        request->completed.invoke(*request);
        request->completed.clear();
    }
}

} // namespace engine
