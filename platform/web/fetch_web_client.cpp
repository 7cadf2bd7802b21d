#include "platform/web/fetch_web_client.h"

#include <emscripten.h>

#include <map>
#include <string>

namespace platform {

namespace {

// How a transfer ended, as the page's side reports it.
enum EndKind { kSuccess = 0, kHttpError = 1, kFailed = 2 };

// The page's side keeps every running transfer (its abort controller and timers) and the
// ones that ended, until poll() takes them. Messages leave the URL out, as the desktop's do:
// URLs can carry tokens, and errors end up in logs. Returns 0 when the fetch started,
// otherwise 1 with why it was refused in `error`.
// clang-format off
EM_JS(int, spellreel_fetch_start, (double id, const char* urlText, double connectMs, double totalMs,
                                   int maxRedirects, double maxBody, char* error, int errorSize), {
    var f = Module.spellreelFetch || (Module.spellreelFetch = {live: new Map(), ended: []});
    function refuse(why) {
        stringToUTF8(why, error, errorSize);
        return 1;
    }
    var text = UTF8ToString(urlText);
    var url;
    try {
        url = new URL(text);
    } catch (e) {
        return refuse('invalid URL: ' + (text ? 'not an absolute address' : 'empty'));
    }
    var scheme = url.protocol.replace(/:$/, '').toLowerCase();
    if (scheme !== 'http' && scheme !== 'https')
        return refuse("unsupported URL scheme '" + scheme + "': only http and https are allowed");
    if (!url.hostname) return refuse('invalid URL: no host');

    var controller = new AbortController();
    var transfer = {controller: controller, timers: [], status: 0};
    f.live.set(id, transfer);
    function end(kind, error, body) {
        if (f.live.get(id) !== transfer) return;
        f.live.delete(id);
        transfer.timers.forEach(clearTimeout);
        f.ended.push({id: id, kind: kind, status: transfer.status, error: error,
                      body: body || new Uint8Array(0)});
    }
    function fail(why) {
        controller.abort();
        end(2, why);
    }
    function tooLarge() {
        fail('response body larger than ' + maxBody + ' bytes');
    }
    // Timeouts are the page's real time. The browser does not tell when a connection is made:
    // the connect limit runs until the response's headers arrive.
    if (totalMs > 0)
        transfer.timers.push(setTimeout(function () {
            fail('Operation timed out after ' + totalMs + ' milliseconds');
        }, totalMs));
    var connectTimer = connectMs > 0 ? setTimeout(function () {
        fail('Connection timed out after ' + connectMs + ' milliseconds without an answer');
    }, connectMs) : 0;
    if (connectTimer) transfer.timers.push(connectTimer);

    var options = {signal: controller.signal, credentials: 'omit', cache: 'no-store',
                   redirect: maxRedirects > 0 ? 'follow' : 'manual'};
    fetch(url.href, options).then(function (response) {
        clearTimeout(connectTimer);
        transfer.status = response.type === 'opaqueredirect' ? 0 : response.status;
        if (response.type === 'opaqueredirect')
            return fail('Maximum (' + maxRedirects + ') redirects followed');
        var declared = Number(response.headers.get('content-length'));
        if (declared > maxBody) return tooLarge();
        var chunks = [];
        var size = 0;
        var reader = response.body ? response.body.getReader() : null;
        function finish() {
            var body = new Uint8Array(size);
            var at = 0;
            chunks.forEach(function (c) {
                body.set(c, at);
                at += c.length;
            });
            var ok = transfer.status >= 200 && transfer.status < 300;
            end(ok ? 0 : 1, ok ? '' : 'HTTP ' + transfer.status, body);
        }
        function next() {
            if (f.live.get(id) !== transfer) return;
            return reader.read().then(function (part) {
                if (part.done) return finish();
                size += part.value.length;
                if (size > maxBody) return tooLarge();
                chunks.push(part.value);
                return next();
            });
        }
        return reader ? next() : finish();
    }).catch(function (e) {
        // A refused or lost connection, a failed name lookup, a refused cross-origin answer:
        // the browser says little more than that the fetch failed.
        end(2, 'could not fetch: ' + ((e && e.message) || String(e)));
    });
    return 0;
});

// Stops a running transfer and forgets it, also when it has ended and was not yet taken.
EM_JS(void, spellreel_fetch_cancel, (double id), {
    var f = Module.spellreelFetch;
    if (!f) return;
    var transfer = f.live.get(id);
    if (transfer) {
        f.live.delete(id);
        transfer.timers.forEach(clearTimeout);
        transfer.controller.abort();
    }
    f.ended = f.ended.filter(function (e) { return e.id !== id; });
});

// The first ended transfer's id, kind, status and error; returns its body's size, or -1
// when none has ended. spellreel_fetch_take then copies the body and drops the transfer.
EM_JS(int, spellreel_fetch_peek, (double* id, int* kind, double* status, char* error, int errorSize), {
    var f = Module.spellreelFetch;
    if (!f || !f.ended.length) return -1;
    var e = f.ended[0];
    HEAPF64[id >> 3] = e.id;
    HEAP32[kind >> 2] = e.kind;
    HEAPF64[status >> 3] = e.status;
    stringToUTF8(e.error, error, errorSize);
    return e.body.length;
});

EM_JS(void, spellreel_fetch_take, (char* body), {
    var e = Module.spellreelFetch.ended.shift();
    if (e.body.length) HEAPU8.set(e.body, body);
});
// clang-format on

class FetchWebClient final : public engine::WebClient {
public:
    ~FetchWebClient() override {
        for (const auto& [id, body] : bodies_)
            spellreel_fetch_cancel(double(id));
    }

    std::string start(std::uint64_t id, const std::string& url, const engine::WebRequestOptions& options,
                      std::string& body) override {
        if (url.find('\0') != std::string::npos) return "invalid URL: it contains a NUL character";
        char error[512] = {};
        if (spellreel_fetch_start(double(id), url.c_str(), double(options.connectTimeoutMs),
                                  double(options.totalTimeoutMs), int(options.maxRedirects),
                                  double(options.maxBodyBytes), error, int(sizeof error)) != 0)
            return error;
        bodies_[id] = &body;
        return {};
    }

    void cancel(std::uint64_t id) override {
        if (bodies_.erase(id)) spellreel_fetch_cancel(double(id));
    }

    void poll(std::vector<engine::WebTransferEnd>& ended) override {
        for (;;) {
            double id = 0, status = 0;
            int kind = kFailed;
            char error[512] = {};
            const int size = spellreel_fetch_peek(&id, &kind, &status, error, int(sizeof error));
            if (size < 0) return;
            const auto it = bodies_.find(std::uint64_t(id));
            std::string bytes(std::size_t(size), '\0');
            spellreel_fetch_take(bytes.data());
            if (it == bodies_.end()) continue;
            engine::WebTransferEnd end;
            end.id = it->first;
            end.statusCode = long(status);
            end.error = error;
            end.result = kind == kSuccess     ? engine::WebResult::Success
                         : kind == kHttpError ? engine::WebResult::HttpError
                                              : engine::WebResult::Failed;
            // Failed transfers keep no partial text, as on the desktop.
            if (end.result != engine::WebResult::Failed) it->second->append(bytes);
            bodies_.erase(it);
            ended.push_back(std::move(end));
        }
    }

private:
    std::map<std::uint64_t, std::string*> bodies_; // running transfers and where their bodies go
};

} // namespace

std::unique_ptr<engine::WebClient> makeFetchWebClient() {
    return std::make_unique<FetchWebClient>();
}

} // namespace platform
