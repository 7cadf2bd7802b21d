#include "platform/curl/curl_web_client.h"

// Only for types and constants: every call goes through the table loaded with dlopen.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

#include "engine/core/log.h"
#include "platform/desktop/shared_library.h"

namespace platform {

namespace {

constexpr const char* kLibrary = "libcurl.so.4";
constexpr const char* kAllowedSchemes = "http,https";

// The functions used, looked up once per process. The library stays loaded until exit:
// unloading it (and the TLS library it pulls in) under running threads is not safe.
struct CurlApi {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_strerror) multi_strerror = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_url_strerror) url_strerror = nullptr;
    decltype(&curl_free) free = nullptr;
    std::string unavailable; // why no request can run; empty when they can
};

const CurlApi& curlApi() {
    static const CurlApi api = [] {
        CurlApi a;
        std::string why;
        void* lib = openSharedLibrary(kLibrary, &why);
        if (!lib) {
            a.unavailable = "web requests unavailable: " + why;
            return a;
        }
        const bool all =
            bindSymbol(lib, "curl_global_init", a.global_init) &&
            bindSymbol(lib, "curl_easy_strerror", a.easy_strerror) &&
            bindSymbol(lib, "curl_easy_init", a.easy_init) &&
            bindSymbol(lib, "curl_easy_cleanup", a.easy_cleanup) &&
            bindSymbol(lib, "curl_easy_setopt", a.easy_setopt) &&
            bindSymbol(lib, "curl_easy_getinfo", a.easy_getinfo) &&
            bindSymbol(lib, "curl_multi_init", a.multi_init) &&
            bindSymbol(lib, "curl_multi_cleanup", a.multi_cleanup) &&
            bindSymbol(lib, "curl_multi_add_handle", a.multi_add_handle) &&
            bindSymbol(lib, "curl_multi_remove_handle", a.multi_remove_handle) &&
            bindSymbol(lib, "curl_multi_perform", a.multi_perform) &&
            bindSymbol(lib, "curl_multi_info_read", a.multi_info_read) &&
            bindSymbol(lib, "curl_multi_strerror", a.multi_strerror) && bindSymbol(lib, "curl_url", a.url) &&
            bindSymbol(lib, "curl_url_set", a.url_set) && bindSymbol(lib, "curl_url_get", a.url_get) &&
            bindSymbol(lib, "curl_url_cleanup", a.url_cleanup) &&
            bindSymbol(lib, "curl_url_strerror", a.url_strerror) && bindSymbol(lib, "curl_free", a.free);
        if (!all) {
            a.unavailable = std::string("web requests unavailable: ") + kLibrary + " is too old";
            return a;
        }
        // Once per process, before any other call; never cleaned up (see above).
        if (const CURLcode rc = a.global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK)
            a.unavailable = std::string("web requests unavailable: ") + a.easy_strerror(rc);
        return a;
    }();
    return api;
}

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

std::string tooLargeMessage(std::size_t limit) {
    return "response body larger than " + std::to_string(limit) + " bytes";
}

class CurlWebClient final : public engine::WebClient {
public:
    CurlWebClient() : api_(curlApi()) {
        if (!api_.unavailable.empty()) {
            unavailable_ = api_.unavailable;
            return;
        }
        multi_ = api_.multi_init();
        if (!multi_) unavailable_ = "web requests unavailable: could not create a transfer set";
    }
    ~CurlWebClient() override {
        while (!transfers_.empty())
            releaseAt(transfers_.size() - 1);
        if (multi_) api_.multi_cleanup(multi_);
    }

    std::string start(std::uint64_t id, const std::string& url, const engine::WebRequestOptions& options,
                      std::string& body) override;
    void cancel(std::uint64_t id) override {
        for (std::size_t i = transfers_.size(); i-- > 0;)
            if (transfers_[i]->id == id) releaseAt(i);
    }
    void poll(std::vector<engine::WebTransferEnd>& ended) override;

private:
    struct Transfer {
        const CurlApi* api = nullptr;
        std::uint64_t id = 0;
        std::string* body = nullptr;
        CURL* easy = nullptr;
        CURLU* url = nullptr; // the parsed URL the transfer uses, exactly the one that was checked
        std::size_t maxBody = 0;
        bool bodyTooLarge = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};

        ~Transfer() {
            if (easy) api->easy_cleanup(easy);
            if (url) api->url_cleanup(url);
        }
    };

    static std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user);
    std::string refusal(const std::string& url, CURLU*& parsed) const;
    void releaseAt(std::size_t index) {
        api_.multi_remove_handle(multi_, transfers_[index]->easy);
        transfers_.erase(transfers_.begin() + std::ptrdiff_t(index));
    }

    const CurlApi& api_;
    CURLM* multi_ = nullptr;
    std::string unavailable_;
    std::string noProxy_ = noProxyList();
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

// Why `url` may not be fetched, or empty when it may. Messages leave the URL out: URLs can
// carry credentials or tokens, and errors end up in logs.
std::string CurlWebClient::refusal(const std::string& url, CURLU*& parsed) const {
    if (url.find('\0') != std::string::npos) return "invalid URL: it contains a NUL character";
    parsed = api_.url();
    if (!parsed) return "invalid URL: out of memory";
    // Accept unknown schemes here so that they get the same clear refusal as known ones.
    const CURLUcode rc = api_.url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (rc != CURLUE_OK) return std::string("invalid URL: ") + api_.url_strerror(rc);
    char* raw = nullptr;
    if (api_.url_get(parsed, CURLUPART_SCHEME, &raw, 0) != CURLUE_OK || !raw) return "invalid URL: no scheme";
    std::string scheme = raw;
    api_.free(raw);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (scheme != "http" && scheme != "https")
        return "unsupported URL scheme '" + scheme + "': only http and https are allowed";
    return {};
}

std::string CurlWebClient::start(std::uint64_t id, const std::string& url,
                                 const engine::WebRequestOptions& options, std::string& body) {
    if (!multi_) return unavailable_;
    auto t = std::make_unique<Transfer>();
    t->api = &api_;
    t->id = id;
    t->body = &body;
    t->maxBody = options.maxBodyBytes;
    if (std::string why = refusal(url, t->url); !why.empty()) return why;
    t->easy = api_.easy_init();
    if (!t->easy) return "could not create a transfer";

    CURL* e = t->easy;
    CURLcode rc = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = api_.easy_setopt(e, option, value);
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
    set(CURLOPT_NOPROXY, noProxy_.c_str());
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
    set(CURLOPT_WRITEFUNCTION, &CurlWebClient::writeBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(t.get()));
    set(CURLOPT_ERRORBUFFER, t->errorBuffer);
    if (rc != CURLE_OK) return std::string("could not set up the transfer: ") + api_.easy_strerror(rc);
    if (const CURLMcode mc = api_.multi_add_handle(multi_, e); mc != CURLM_OK)
        return std::string("could not start the transfer: ") + api_.multi_strerror(mc);
    transfers_.push_back(std::move(t));
    return {};
}

std::size_t CurlWebClient::writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    std::string& body = *t.body;
    if (n > t.maxBody - body.size()) {
        t.bodyTooLarge = true;
        return 0; // anything but n stops the transfer
    }
    body.append(data, n);
    return n;
}

void CurlWebClient::poll(std::vector<engine::WebTransferEnd>& ended) {
    if (transfers_.empty()) return;
    // Non-blocking: does what the sockets allow right now and returns.
    int running = 0;
    if (const CURLMcode mc = api_.multi_perform(multi_, &running); mc != CURLM_OK)
        engine::log::warning(std::string("web requests: ") + api_.multi_strerror(mc));
    int left = 0;
    while (CURLMsg* msg = api_.multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The message dies with its handle: take what is needed first.
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;
        auto it =
            std::find_if(transfers_.begin(), transfers_.end(), [easy](auto& t) { return t->easy == easy; });
        if (it == transfers_.end()) continue;
        Transfer& t = **it;
        engine::WebTransferEnd end;
        end.id = t.id;
        api_.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &end.statusCode);
        if (t.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            end.result = engine::WebResult::Failed;
            end.error = tooLargeMessage(t.maxBody);
        } else if (code != CURLE_OK) {
            end.result = engine::WebResult::Failed;
            end.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : api_.easy_strerror(code);
        } else if (end.statusCode >= 200 && end.statusCode < 300) {
            end.result = engine::WebResult::Success;
        } else {
            end.result = engine::WebResult::HttpError;
            end.error = "HTTP " + std::to_string(end.statusCode);
        }
        ended.push_back(std::move(end));
        releaseAt(std::size_t(it - transfers_.begin()));
    }
}

} // namespace

std::unique_ptr<engine::WebClient> makeCurlWebClient() {
    return std::make_unique<CurlWebClient>();
}

} // namespace platform
