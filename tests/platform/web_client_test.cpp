#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/web/web_requests.h"
#include "platform/curl/curl_web_client.h"

using engine::WebRequest;
using engine::WebRequestOptions;
using engine::WebRequests;
using engine::WebResult;

namespace {

bool libcurlMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libcurl") != std::string::npos) return true;
    return false;
}

// Read before main, so before any test can have made a request.
const bool g_libcurlMappedAtStart = libcurlMapped();

const char* const kCsv = "name,score\nAda,3\nBo,12\n";

// An HTTP server on 127.0.0.1 (any free port) serving the routes the tests need. "/hold"
// answers only once release() is called, to stand for a slow server.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get("/scores.csv", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kCsv, "text/csv");
        });
        server_.Get("/streamed.csv", [](const httplib::Request&, httplib::Response& res) {
            // Chunked: no declared length, so only the received bytes tell the size.
            res.set_chunked_content_provider("text/csv", [](size_t, httplib::DataSink& sink) {
                sink.write(kCsv, std::strlen(kCsv));
                sink.done();
                return true;
            });
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such table", "text/plain");
        });
        server_.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            res.set_redirect(left > 1 ? "/redirect/" + std::to_string(left - 1) : "/scores.csv");
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        server_.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Bounded so a broken test cannot hang the suite on shutdown.
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() does nothing before the accept loop runs.
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~LoopbackServer() {
        release();
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// A port on 127.0.0.1 that refuses connections: bound (so nobody else takes it) but not
// listening.
class ClosedPort {
public:
    ClosedPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~ClosedPort() { ::close(fd_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x.csv"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class WebRequestsTest : public ::testing::Test {
protected:
    // Steps frames until `done` holds: the number of frames it took, or -1 if it never does.
    // The limit only ends a stuck test; it is no measure of speed.
    int stepUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int frames = 1;; ++frames) {
            engine.frame(1.f / 60.f);
            if (done()) return frames;
            if (std::chrono::steady_clock::now() > giveUp) return -1;
            std::this_thread::yield(); // the server's thread answers meanwhile
        }
    }
    int stepUntilDone(const WebRequest& request) {
        return stepUntil([&] { return request.done(); });
    }
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.frame(1.f / 60.f);
            std::this_thread::yield();
        }
    }

    // Declared first so that it outlives the engine, which closes its connections.
    LoopbackServer server;
    engine::Engine engine;
    WebRequests* web = engine.addModule(std::make_shared<WebRequests>(platform::makeCurlWebClient));
};

TEST_F(WebRequestsTest, GetsCsvBodyAndTellsListenerFromTheFrameLoop) {
    int calls = 0;
    long frameOfCall = -1;
    WebRequest* seen = nullptr;
    auto request = web->get(server.url("/scores.csv"), [&](WebRequest& r) {
        ++calls;
        seen = &r;
        frameOfCall = long(engine.time().frameCount);
    });
    EXPECT_FALSE(request->done());
    EXPECT_EQ(web->pendingCount(), 1u);

    ASSERT_GT(stepUntilDone(*request), 0);
    EXPECT_EQ(request->result(), WebResult::Success);
    EXPECT_TRUE(request->succeeded());
    EXPECT_EQ(request->statusCode(), 200);
    EXPECT_EQ(request->text(), kCsv);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, request.get());
    EXPECT_EQ(frameOfCall, long(engine.time().frameCount)); // the frame that finished it
    EXPECT_EQ(web->pendingCount(), 0u);

    stepFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(WebRequestsTest, RequestRunsOnWhenCallerDropsItsPointer) {
    std::string body;
    web->get(server.url("/scores.csv"), [&](WebRequest& r) { body = r.text(); });
    ASSERT_GT(stepUntil([&] { return !body.empty(); }), 0);
    EXPECT_EQ(body, kCsv);
}

TEST_F(WebRequestsTest, FollowsRedirectsUpToTheLimit) {
    struct Case {
        int hops;
        bool succeeds;
    };
    for (const Case c : {Case{1, true}, Case{5, true}, Case{6, false}}) {
        SCOPED_TRACE("hops " + std::to_string(c.hops));
        auto request = web->get(server.url("/redirect/" + std::to_string(c.hops)));
        ASSERT_GT(stepUntilDone(*request), 0);
        EXPECT_EQ(request->succeeded(), c.succeeds);
        if (c.succeeds) {
            EXPECT_EQ(request->statusCode(), 200);
            EXPECT_EQ(request->text(), kCsv);
        } else {
            EXPECT_EQ(request->result(), WebResult::Failed);
            EXPECT_NE(request->error().find("redirect"), std::string::npos) << request->error();
            EXPECT_EQ(request->text(), "");
        }
    }
}

TEST_F(WebRequestsTest, NotFoundReportsStatusAndKeepsServerText) {
    auto request = web->get(server.url("/missing"));
    ASSERT_GT(stepUntilDone(*request), 0);
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->result(), WebResult::HttpError);
    EXPECT_EQ(request->statusCode(), 404);
    EXPECT_EQ(request->error(), "HTTP 404");
    EXPECT_EQ(request->text(), "no such table");
}

TEST_F(WebRequestsTest, RefusedConnectionFailsWithoutBlockingAFrame) {
    ClosedPort closed;
    int calls = 0;
    auto request = web->get(closed.url(), [&](WebRequest&) { ++calls; });
    // Nothing is attempted inside get(): a blocking implementation would be done here.
    EXPECT_FALSE(request->done());
    // The first frame only starts the connection attempt and returns.
    engine.frame(1.f / 60.f);
    EXPECT_FALSE(request->done());
    EXPECT_EQ(calls, 0);

    ASSERT_GT(stepUntilDone(*request), 0);
    EXPECT_EQ(request->result(), WebResult::Failed);
    EXPECT_EQ(request->statusCode(), 0);
    EXPECT_EQ(request->text(), "");
    EXPECT_NE(request->error().find("onnect"), std::string::npos) << request->error();
    EXPECT_EQ(calls, 1);
}

TEST_F(WebRequestsTest, SlowServerNeverStallsFrames) {
    auto request = web->get(server.url("/hold"));
    // Each of these frames returns while the server is still sitting on the answer.
    stepFrames(30);
    EXPECT_FALSE(request->done());
    EXPECT_EQ(web->pendingCount(), 1u);

    server.release();
    ASSERT_GT(stepUntilDone(*request), 0);
    EXPECT_TRUE(request->succeeded());
    EXPECT_EQ(request->text(), "late");
}

TEST_F(WebRequestsTest, TotalTimeoutFailsASlowRequest) {
    WebRequestOptions options;
    options.totalTimeoutMs = 200;
    auto request = web->get(server.url("/hold"), options);
    ASSERT_GT(stepUntilDone(*request), 0);
    EXPECT_EQ(request->result(), WebResult::Failed);
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
}

TEST_F(WebRequestsTest, BodyOverTheLimitFailsAndIsDropped) {
    WebRequestOptions options;
    options.maxBodyBytes = 10;
    // Declared length (refused before the body) and chunked (refused while receiving).
    for (const char* path : {"/scores.csv", "/streamed.csv"}) {
        SCOPED_TRACE(path);
        auto request = web->get(server.url(path), options);
        ASSERT_GT(stepUntilDone(*request), 0);
        EXPECT_EQ(request->result(), WebResult::Failed);
        EXPECT_EQ(request->error(), "response body larger than 10 bytes");
        EXPECT_EQ(request->text(), "");
    }
    // The same bodies pass with the default limit.
    auto request = web->get(server.url("/streamed.csv"));
    ASSERT_GT(stepUntilDone(*request), 0);
    EXPECT_EQ(request->text(), kCsv);
}

TEST_F(WebRequestsTest, OnlyHttpAndHttpsUrlsAreFetched) {
    struct Case {
        std::string url;
        std::string error; // a fragment of the expected message
    };
    const Case cases[] = {
        {"ftp://127.0.0.1/scores.csv", "only http and https"},
        {"file:///etc/passwd", "only http and https"},
        {"FILE:///etc/passwd", "only http and https"},
        {"gopher://127.0.0.1/", "only http and https"},
        {"madeup://127.0.0.1/", "only http and https"},
        {"127.0.0.1/scores.csv", "invalid URL"},
        {"http://", "invalid URL"},
        {"", "invalid URL"},
        {std::string("http://127.0.0.1/a\0b", 20), "invalid URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        int calls = 0;
        auto request = web->get(c.url, [&](WebRequest&) { ++calls; });
        // Refused at once ...
        EXPECT_TRUE(request->done());
        EXPECT_EQ(request->result(), WebResult::Failed);
        EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
        EXPECT_EQ(web->pendingCount(), 0u);
        // ... and told from the frame loop like any other ending.
        EXPECT_EQ(calls, 0);
        stepFrames(1);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(WebRequestsTest, RedirectToAnotherSchemeIsNotFollowed) {
    auto request = web->get(server.url("/to-file"));
    ASSERT_GT(stepUntilDone(*request), 0);
    EXPECT_EQ(request->result(), WebResult::Failed);
    EXPECT_EQ(request->text(), "");
    EXPECT_NE(request->error().find("file"), std::string::npos) << request->error();
}

TEST_F(WebRequestsTest, AbortEndsARequestAtOnceAndSilently) {
    int calls = 0;
    auto request = web->get(server.url("/hold"));
    // A listener that keeps its own request alive: abort must drop it to free both.
    request->completed.add([&calls, keep = request](WebRequest&) { ++calls; });
    stepFrames(3);
    ASSERT_FALSE(request->done());

    request->abort();
    EXPECT_TRUE(request->done());
    EXPECT_TRUE(request->aborted());
    EXPECT_EQ(request->result(), WebResult::Aborted);
    EXPECT_EQ(request->error(), "aborted");
    EXPECT_EQ(web->pendingCount(), 0u);

    server.release();
    stepFrames(20);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(request->aborted());
    EXPECT_EQ(request->text(), "");
    EXPECT_EQ(request.use_count(), 1);

    // Aborting a finished request changes nothing.
    auto finished = web->get(server.url("/scores.csv"));
    ASSERT_GT(stepUntilDone(*finished), 0);
    finished->abort();
    EXPECT_TRUE(finished->succeeded());
    EXPECT_EQ(finished->text(), kCsv);
}

TEST_F(WebRequestsTest, ListenerMayStartTheNextRequest) {
    std::shared_ptr<WebRequest> second;
    auto first = web->get(server.url("/redirect/1"), [&](WebRequest& r) {
        second = web->get(server.url(r.succeeded() ? "/scores.csv" : "/missing"));
    });
    ASSERT_GT(stepUntilDone(*first), 0);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->done());
    ASSERT_GT(stepUntilDone(*second), 0);
    EXPECT_EQ(second->text(), kCsv);
}

} // namespace

// Outside the fixture: the engine (and its module) must go before the server here.
TEST(WebRequestsShutdown, DestroyingTheModuleAbortsEverythingPending) {
    LoopbackServer server;
    std::shared_ptr<WebRequest> held, refused;
    int calls = 0;
    {
        engine::Engine e;
        auto* web = e.addModule(std::make_shared<WebRequests>(platform::makeCurlWebClient));
        held = web->get(server.url("/hold"), [&](WebRequest&) { ++calls; });
        web->get(server.url("/hold"), [&](WebRequest&) { ++calls; }); // nobody keeps this one
        e.frame(1.f / 60.f);
        refused = web->get("ftp://127.0.0.1/", [&](WebRequest&) { ++calls; });
    }
    EXPECT_TRUE(held->aborted());
    EXPECT_NE(held->error().find("shut down"), std::string::npos);
    EXPECT_EQ(refused->result(), WebResult::Failed); // already finished: its outcome stays
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(held->completed.empty());
    EXPECT_TRUE(refused->completed.empty());
}

// The transfer library costs a start-up its dependencies: it must come with the first
// request, never with the program.
TEST(WebClientLoading, TheLibraryIsLoadedByTheFirstRequestOnly) {
    EXPECT_FALSE(g_libcurlMappedAtStart);
    LoopbackServer server;
    int made = 0;
    engine::Engine e;
    auto* web = e.addModule(std::make_shared<WebRequests>([&made] {
        ++made;
        return platform::makeCurlWebClient();
    }));
    e.frame(1.f / 60.f);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(web->clientMade());
    auto request = web->get(server.url("/scores.csv"));
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(libcurlMapped());
    web->get(server.url("/scores.csv"));
    EXPECT_EQ(made, 1); // one client for every request
    request->abort();
}

TEST(WebClientLoading, WithoutAClientEveryRequestFailsOnTheNextFrame) {
    engine::Engine e;
    auto* web = e.addModule(std::make_shared<WebRequests>());
    int calls = 0;
    auto request = web->get("http://127.0.0.1/", [&](WebRequest&) { ++calls; });
    EXPECT_EQ(request->result(), WebResult::Failed);
    EXPECT_NE(request->error().find("unavailable"), std::string::npos);
    EXPECT_EQ(calls, 0);
    e.frame(1.f / 60.f);
    EXPECT_EQ(calls, 1);
}
