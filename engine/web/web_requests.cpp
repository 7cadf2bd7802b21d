#include "engine/web/web_requests.h"

#include "engine/core/log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// curl_global_init runs once per process. Each module holds a share of it, so a module that
// outlives static destruction still has a working library until it is gone.
struct CurlGlobal {
    CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    ~CurlGlobal() {
        if (code == CURLE_OK) curl_global_cleanup();
    }
};

std::shared_ptr<CurlGlobal> curlGlobal() {
    static const std::shared_ptr<CurlGlobal> global = std::make_shared<CurlGlobal>();
    return global;
}

constexpr const char* kAllowedSchemes = "http,https";

// Loopback never goes through a proxy; hosts the user exempted (no_proxy) stay exempt, since
// setting the option replaces the environment's list.
std::string noProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* env = std::getenv(name); env && *env) {
            list += ',';
            list += env;
            break;
        }
    }
    return list;
}

// Why `url` may not be fetched, or empty when it may. Messages leave the URL out: URLs can
// carry credentials or tokens, and errors end up in logs.
std::string refusal(const std::string& url, CURLU*& parsed) {
    if (url.find('\0') != std::string::npos) return "invalid URL: it contains a NUL character";
    parsed = curl_url();
    if (!parsed) return "invalid URL: out of memory";
    // Accept unknown schemes here so that they get the same clear refusal as known ones.
    const CURLUcode rc = curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (rc != CURLUE_OK) return std::string("invalid URL: ") + curl_url_strerror(rc);
    char* raw = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &raw, 0) != CURLUE_OK || !raw) return "invalid URL: no scheme";
    std::string scheme = raw;
    curl_free(raw);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (scheme != "http" && scheme != "https")
        return "unsupported URL scheme '" + scheme + "': only http and https are allowed";
    return {};
}

std::string tooLargeMessage(std::size_t limit) {
    return "response body larger than " + std::to_string(limit) + " bytes";
}

} // namespace

struct WebRequests::Curl {
    std::shared_ptr<CurlGlobal> global = curlGlobal();
    CURLM* multi = nullptr;
    std::string unavailable; // why no request can run; empty when they can
    std::string noProxy = noProxyList();

    Curl() {
        if (global->code != CURLE_OK) {
            unavailable = std::string("web requests unavailable: ") + curl_easy_strerror(global->code);
            return;
        }
        multi = curl_multi_init();
        if (!multi) unavailable = "web requests unavailable: could not create a transfer set";
    }
    ~Curl() {
        if (multi) curl_multi_cleanup(multi);
    }
};

struct WebRequests::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    CURLU* url = nullptr; // the parsed URL the transfer uses, exactly the one that was checked
    std::size_t maxBody = 0;
    bool bodyTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (url) curl_url_cleanup(url);
    }
};

WebRequests::WebRequests(WebRequestOptions defaults) : defaults_(defaults), curl_(std::make_unique<Curl>()) {}

WebRequests::~WebRequests() {
    while (!transfers_.empty()) {
        auto& request = *transfers_.back()->request;
        request.finish(WebResult::Aborted, "aborted: web requests shut down");
        request.completed.clear();
        releaseAt(transfers_.size() - 1);
    }
    // Finished but not yet announced: nobody will be told now; free what listeners captured.
    for (auto& request : toNotify_)
        request->completed.clear();
}

std::size_t WebRequests::pendingCount() const {
    return size_t(
        std::count_if(transfers_.begin(), transfers_.end(), [](auto& t) { return !t->request->done(); }));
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
    if (!curl_->multi) return refuse(request, curl_->unavailable);

    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->maxBody = options.maxBodyBytes;
    if (std::string why = refusal(request->url(), t->url); !why.empty())
        return refuse(request, std::move(why));
    t->easy = curl_easy_init();
    if (!t->easy) return refuse(request, "could not create a transfer");

    CURL* e = t->easy;
    CURLcode rc = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = curl_easy_setopt(e, option, value);
    };
    set(CURLOPT_CURLU, t->url);
    set(CURLOPT_PROTOCOLS_STR, kAllowedSchemes);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedSchemes);
    set(CURLOPT_HTTPGET, 1L);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, options.maxRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    // No signals: the frame thread must not get SIGALRM/SIGPIPE from name lookups.
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_NOPROXY, curl_->noProxy.c_str());
    // Any encoding the library can decode; the body limit counts decoded bytes, so a small
    // compressed body cannot expand past it.
    set(CURLOPT_ACCEPT_ENCODING, "");
    // A declared size over the limit fails before any body arrives (0 would mean no limit).
    if (options.maxBodyBytes > 0) {
        constexpr auto maxOff = std::numeric_limits<curl_off_t>::max();
        const curl_off_t limit =
            options.maxBodyBytes > std::size_t(maxOff) ? maxOff : curl_off_t(options.maxBodyBytes);
        set(CURLOPT_MAXFILESIZE_LARGE, limit);
    }
    set(CURLOPT_WRITEFUNCTION, &WebRequests::writeBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(t.get()));
    set(CURLOPT_ERRORBUFFER, t->errorBuffer);
    if (rc != CURLE_OK)
        return refuse(request, std::string("could not set up the transfer: ") + curl_easy_strerror(rc));
    if (const CURLMcode mc = curl_multi_add_handle(curl_->multi, e); mc != CURLM_OK)
        return refuse(request, std::string("could not start the transfer: ") + curl_multi_strerror(mc));
    transfers_.push_back(std::move(t));
    return request;
}

std::size_t WebRequests::writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    std::string& body = t.request->text_;
    if (n > t.maxBody - body.size()) {
        t.bodyTooLarge = true;
        return 0; // anything but n stops the transfer
    }
    body.append(data, n);
    return n;
}

void WebRequests::releaseAt(std::size_t index) {
    Transfer& t = *transfers_[index];
    curl_multi_remove_handle(curl_->multi, t.easy);
    transfers_.erase(transfers_.begin() + std::ptrdiff_t(index));
}

void WebRequests::dropAborted() {
    for (std::size_t i = transfers_.size(); i-- > 0;)
        if (transfers_[i]->request->aborted()) releaseAt(i);
}

void WebRequests::onFrameBegin(Engine&) {
    dropAborted();
    if (!transfers_.empty()) {
        // Non-blocking: does what the sockets allow right now and returns.
        int running = 0;
        if (const CURLMcode mc = curl_multi_perform(curl_->multi, &running); mc != CURLM_OK)
            log::warning(std::string("web requests: ") + curl_multi_strerror(mc));
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(curl_->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // The message dies with its handle: take what is needed first.
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                   [easy](auto& t) { return t->easy == easy; });
            if (it == transfers_.end()) continue;
            Transfer& t = **it;
            WebRequest& request = *t.request;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            request.statusCode_ = status;
            if (t.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED)
                request.finish(WebResult::Failed, tooLargeMessage(t.maxBody));
            else if (code != CURLE_OK)
                request.finish(WebResult::Failed,
                               t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(code));
            else if (status >= 200 && status < 300)
                request.finish(WebResult::Success, {});
            else
                request.finish(WebResult::HttpError, "HTTP " + std::to_string(status));
            toNotify_.push_back(t.request);
            releaseAt(std::size_t(it - transfers_.begin()));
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
