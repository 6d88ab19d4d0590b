/*
 * Runs HttpClient against small servers on the same machine and checks what its callbacks report.
 * A request is started with Get and goes forward only as Poll is called, so PollUntil stands in
 * for a frame loop and Fetch builds on it to make one request look synchronous. A table of cases
 * covers the plain outcomes: success, error statuses, refused connections, body limits and
 * forbidden schemes. Separate tests cover timeouts, cancelling, destruction, use from an engine
 * frame, header limits, redirects between http and https, and certificate checks.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/http/HttpClient.h"
#include "engine/http/HttpSystem.h"
#include "engine/http/LocalHttpServer.h"
#include "engine/http/RefusingPort.h"
#include "engine/http/SelfSignedCertificate.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using test::LocalHttpServer;
using test::RefusingPort;

/// Calls `poll` as a frame loop would (about once a millisecond) until `done` or 5 s pass.
/// Returns the number of loop turns.
int PollUntil(const std::function<void()>& poll, const std::function<bool()>& done) {
    // The deadline keeps a request that never finishes from hanging the run. The condition is
    // tested before each poll, so nothing is polled if it already holds. Callers must check for
    // themselves whether it was met, as the returned turn count doesn't tell.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    int turns = 0;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        poll();
        ++turns;
        std::this_thread::sleep_for(1ms);
    }
    return turns;
}

/// Runs one GET to completion and returns its response.
HttpResponse Fetch(HttpClient& client, const std::string& url, const HttpOptions& options = {}) {
    std::optional<HttpResponse> result;
    client.Get(
        url, [&](const HttpResponse& r) { result = r; }, options);
    PollUntil([&] { client.Poll(); }, [&] { return result.has_value(); });
    // An ASSERT can't be used in a function that returns a value, so a missing result is recorded
    // here as a failure and a default response is handed back.
    EXPECT_TRUE(result.has_value()) << url << " never finished";
    return result.value_or(HttpResponse{});
}

HttpOptions SmallBodyLimit() {
    HttpOptions options;
    // 64 * 1024 is 65536, the number the expected error texts in the table spell out; change them
    // together.
    options.maxBodyBytes = 64 * 1024;
    return options;
}

// One row of the outcome table. The URL is a function because the table is set up before the
// fixture has started its servers, so their ports aren't known yet. A row with no body value, such
// as ServerError, leaves the body unchecked.
struct OutcomeCase {
    const char* name;
    std::function<std::string(const LocalHttpServer&, const RefusingPort&)> url;
    HttpOptions options;
    bool ok;
    long status;
    const char* errorContains;  // empty: error must be empty
    std::optional<std::string> body;
};

// Each row gets a fresh fixture. The client is declared last and so destroyed first, while the
// server it may still be connected to is running.
class HttpClientOutcomeTest : public testing::TestWithParam<OutcomeCase> {
protected:
    LocalHttpServer server_;
    RefusingPort refusing_;
    HttpClient client_;
};

TEST_P(HttpClientOutcomeTest, ReportsTheOutcome) {
    const OutcomeCase& c = GetParam();
    const HttpResponse r = Fetch(client_, c.url(server_, refusing_), c.options);
    // A status alone doesn't mean success: a body over the limit has status 200 and ok false.
    EXPECT_EQ(r.ok, c.ok) << r.error;
    EXPECT_EQ(r.status, c.status);
    if (c.errorContains[0] == '\0') {
        EXPECT_EQ(r.error, "");
    } else {
        EXPECT_NE(r.error.find(c.errorContains), std::string::npos) << r.error;
    }
    if (c.body) {
        EXPECT_EQ(r.body, *c.body);
    }
    // By the time the callback has run, the request must no longer count as pending.
    EXPECT_EQ(client_.pendingCount(), 0u);
}

// Rows with status 0 never got an HTTP answer: the connection, the TLS handshake or the URL failed
// first. Where an answer had begun, its status is kept even though the request fails, as with the
// 200 of the oversized bodies and the 302 of the redirect to a file. Both body-limit rows are
// needed because a chunked answer doesn't announce its length, so the limit has to be noticed
// while data arrives. The final function makes the row name part of the test name, so names must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpClientOutcomeTest,
    testing::Values(
        OutcomeCase{"Success",
                    [](auto& s, auto&) { return s.Url("/hello"); },
                    {},
                    true,
                    200,
                    "",
                    "hello body"},
        OutcomeCase{"RedirectFollowed",
                    [](auto& s, auto&) { return s.Url("/redirect"); },
                    {},
                    true,
                    200,
                    "",
                    "hello body"},
        OutcomeCase{"NotFound",
                    [](auto& s, auto&) { return s.Url("/missing"); },
                    {},
                    false,
                    404,
                    "HTTP status 404",
                    "no such thing"},
        OutcomeCase{"ServerError",
                    [](auto& s, auto&) { return s.Url("/broken"); },
                    {},
                    false,
                    500,
                    "HTTP status 500",
                    std::nullopt},
        OutcomeCase{"Refused", [](auto&, auto& r) { return r.Url(); }, {}, false, 0, "connect", ""},
        OutcomeCase{"TlsAgainstPlainServer",
                    [](auto& s, auto&) { return s.Url("/hello", "https"); },
                    {},
                    false,
                    0,
                    "SSL",
                    ""},
        OutcomeCase{"BodyOverLimitWithLength", [](auto& s, auto&) { return s.Url("/big"); },
                    SmallBodyLimit(), false, 200, "larger than 65536 bytes", ""},
        OutcomeCase{"BodyOverLimitChunked", [](auto& s, auto&) { return s.Url("/big-chunked"); },
                    SmallBodyLimit(), false, 200, "larger than 65536 bytes", ""},
        OutcomeCase{"BodyWithinLimit",
                    [](auto& s, auto&) { return s.Url("/big-chunked"); },
                    {},
                    true,
                    200,
                    "",
                    std::string(LocalHttpServer::kBigBytes, 'y')},
        OutcomeCase{"FileSchemeRefused",
                    [](auto&, auto&) { return "file:///etc/hostname"; },
                    {},
                    false,
                    0,
                    "file",
                    ""},
        OutcomeCase{"RedirectToFileRefused",
                    [](auto& s, auto&) { return s.Url("/redirect-away"); },
                    {},
                    false,
                    302,
                    "file",
                    ""},
        OutcomeCase{
            "MalformedUrl", [](auto&, auto&) { return "http://"; }, {}, false, 0, "URL", ""}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return info.param.name; });

class HttpClientTest : public testing::Test {
protected:
    LocalHttpServer server_;
    HttpClient client_;
};

TEST_F(HttpClientTest, TotalTimeoutFailsWhilePollKeepsReturning) {
    HttpOptions options;
    // Short enough to keep the test quick, and well below the 5 s after which PollUntil gives up,
    // so that the client's own timeout ends the request.
    options.totalTimeout = 300ms;
    std::optional<HttpResponse> result;
    client_.Get(
        server_.Url("/slow"), [&](const HttpResponse& r) { result = r; }, options);

    const int turns = PollUntil([&] { client_.Poll(); }, [&] { return result.has_value(); });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->error.find("timed out"), std::string::npos) << result->error;
    // At about 1 ms a turn, 300 ms allow up to some 300 turns. A Poll that blocked would leave
    // only a few, and 20 leaves room for a slow machine.
    EXPECT_GT(turns, 20) << "Poll must return at once rather than wait for the answer";
}

TEST_F(HttpClientTest, CallbacksRunOnlyInsidePollOnTheCallingThread) {
    bool inPoll = false;
    std::vector<std::string> events;
    const auto caller = std::this_thread::get_id();
    auto record = [&](const char* name) {
        // The name is captured by value, because the parameter is gone once record returns.
        // Everything else refers to locals of the test, which outlive the polling below.
        return [&, name](const HttpResponse&) {
            EXPECT_TRUE(inPoll);
            EXPECT_EQ(std::this_thread::get_id(), caller);
            events.emplace_back(name);
        };
    };
    client_.Get(server_.Url("/hello"), record("hello"));
    // This URL is refused without any network traffic, which makes it the likeliest one to call
    // back straight from Get.
    client_.Get("file:///etc/hostname", record("refused at once"));
    EXPECT_TRUE(events.empty()) << "even an immediate failure is reported from Poll";

    PollUntil(
        [&] {
            // The flag is up only during Poll, so a callback from anywhere else fails the check in
            // record.
            inPoll = true;
            client_.Poll();
            inPoll = false;
        },
        [&] { return events.size() == 2; });
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(HttpClientTest, CallbacksMayStartAndCancelRequests) {
    std::vector<std::string> bodies;
    client_.Get(server_.Url("/hello"), [&](const HttpResponse& first) {
        bodies.push_back(first.body);
        // Starting a request from a callback happens in the middle of Poll, so the client has to
        // cope with its set of requests changing while it handles finished ones.
        client_.Get(server_.Url("/missing"),
                    [&](const HttpResponse& second) { bodies.push_back(second.body); });
    });
    PollUntil([&] { client_.Poll(); }, [&] { return bodies.size() == 2; });
    EXPECT_EQ(bodies, (std::vector<std::string>{"hello body", "no such thing"}));

    // Two requests that each cancel the other: whichever finishes first wins, even when both
    // finish in the same Poll.
    int callbacks = 0;
    // Both ids exist before the requests because each callback refers to the other's id. They are
    // captured by reference, as b gets its value only after the first callback has been created.
    HttpRequestId a = 0;
    HttpRequestId b = 0;
    a = client_.Get(server_.Url("/hello"), [&](const HttpResponse&) {
        ++callbacks;
        client_.Cancel(b);
    });
    b = client_.Get(server_.Url("/hello"), [&](const HttpResponse&) {
        ++callbacks;
        client_.Cancel(a);
    });
    // Waits until nothing is pending instead of until one callback has run, so that a wrong second
    // callback would still be counted.
    PollUntil([&] { client_.Poll(); }, [&] { return client_.pendingCount() == 0; });
    EXPECT_EQ(callbacks, 1);
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    bool called = false;
    const HttpRequestId slow =
        client_.Get(server_.Url("/slow"), [&](const HttpResponse&) { called = true; });
    std::optional<HttpResponse> other;
    client_.Get(server_.Url("/hello"), [&](const HttpResponse& r) { other = r; });
    // One Poll before cancelling, so that the cancel meets a request the client has already begun
    // to handle.
    client_.Poll();

    EXPECT_TRUE(client_.Cancel(slow));
    // A cancelled id is no longer known, so a second cancel returns false. So does 0, which is why
    // it can serve as the starting value for an id.
    EXPECT_FALSE(client_.Cancel(slow));
    EXPECT_FALSE(client_.Cancel(0));
    // Polling goes on for the other request, which shows that cancelling one leaves the rest
    // working and gives the cancelled one a chance to call back wrongly.
    PollUntil([&] { client_.Poll(); }, [&] { return other.has_value(); });
    ASSERT_TRUE(other.has_value());
    EXPECT_TRUE(other->ok);
    EXPECT_FALSE(called);
    EXPECT_EQ(client_.pendingCount(), 0u);
}

TEST_F(HttpClientTest, DestroyingTheClientDropsRequestsWithoutCallbacks) {
    int called = 0;
    {
        // A client of its own in an inner block, so that its destructor runs before the final
        // check.
        HttpClient client;
        client.Get(server_.Url("/slow"), [&](const HttpResponse&) { ++called; });
        client.Get(server_.Url("/hello"), [&](const HttpResponse&) { ++called; });
        client.Get("file:///etc/hostname", [&](const HttpResponse&) { ++called; });
        client.Poll();  // may finish some; whatever is left is dropped silently below
        const int finished = called;
        // The slow answer can't be there after a single Poll, so at most the other two requests
        // have finished.
        EXPECT_LE(finished, 2);
        // Back to zero, so that the last check sees only callbacks made by the destructor.
        called = 0;
    }
    EXPECT_EQ(called, 0);
}

TEST_F(HttpClientTest, HttpSystemPollsInsideTheEngineFrame) {
    Engine engine;
    engine.AddSystem<HttpSystem>();
    HttpSystem* system = engine.GetSystem<HttpSystem>();
    ASSERT_NE(system, nullptr);

    std::optional<HttpResponse> result;
    bool duringFrame = false;
    system->client().Get(server_.Url("/hello"), [&](const HttpResponse& r) {
        result = r;
        duringFrame = engine.inFrame();
    });
    // Nothing here polls the client directly; the answer can arrive only because the system does
    // so within Step.
    PollUntil([&] { engine.Step(1.0 / 60.0); }, [&] { return result.has_value(); });
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->body, "hello body");
    EXPECT_TRUE(duringFrame);
}

// One path sends a single huge header and the other a great many, and both must end in the same
// error with no body.
TEST_F(HttpClientTest, OversizedHeadersFailNamingTheHeaders) {
    for (const char* path : {"/huge-header", "/many-headers"}) {
        const HttpResponse r = Fetch(client_, server_.Url(path));
        EXPECT_FALSE(r.ok) << path;
        EXPECT_NE(r.error.find("answer headers too large"), std::string::npos)
            << path << ": " << r.error;
        EXPECT_EQ(r.body, "") << path;
    }
}

/// `url` with the characters that would end a query parameter escaped.
std::string QueryEscaped(const std::string& url) {
    std::string out;
    for (const char c : url) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold. The percent sign is escaped too, so a URL that already contains escapes can be
        // nested inside another.
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_') {
            out += c;
        } else {
            // Room for the percent sign, two digits and the closing zero: a colon becomes %3A.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        }
    }
    return out;
}

TEST(HttpClientTlsTest, RedirectsNeverGoBackToPlainHttpOnceAnyHopWasHttps) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("roomsiege-http-redirect-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto cert = (folder / "cert.pem").string();
    const auto key = (folder / "key.pem").string();
    ASSERT_TRUE(test::WriteSelfSignedCertificate(cert, key));
    {
        LocalHttpServer plain;
        LocalHttpServer secure(cert, key);
        ASSERT_TRUE(secure.valid());
        HttpOptions trusting;
        trusting.trustedCertificates = cert;  // the test server's own certificate
        // Builds the URL of one redirect that leads to next. Calls can be nested to make longer
        // chains: each level escapes the URL inside it once more, and each hop undoes one level.
        const auto via = [](const LocalHttpServer& server, const std::string& scheme,
                            const std::string& next) {
            return server.Url("/redirect-to?url=" + QueryEscaped(next), scheme);
        };
        const std::string plainHello = plain.Url("/hello");
        const std::string secureHello = secure.Url("/hello", "https");
        struct Case {
            const char* name;
            std::string url;
            bool ok;
        };
        // What counts is the whole chain, not just the last hop or the scheme it began with. In
        // the third-hop cases the start is plain http, yet returning to http after an https hop is
        // refused, even with a second https hop in between.
        const Case cases[] = {
            {"http to https", via(plain, "http", secureHello), true},
            {"https to https", via(secure, "https", secureHello), true},
            {"https to http", via(secure, "https", plainHello), false},
            {"http to https to http", via(plain, "http", via(secure, "https", plainHello)), false},
            {"http to https to https to http",
             via(plain, "http", via(secure, "https", via(secure, "https", plainHello))), false},
            {"http to http", via(plain, "http", plainHello), true},
        };
        for (const Case& c : cases) {
            // A new client for each case, so that no connection or redirect state carries over
            // from the one before.
            HttpClient client;
            const HttpResponse r = Fetch(client, c.url, trusting);
            EXPECT_EQ(r.ok, c.ok) << c.name << ": " << r.error;
            if (c.ok) {
                EXPECT_EQ(r.body, "hello body") << c.name;
            } else {
                EXPECT_NE(r.error.find("https to plain http"), std::string::npos)
                    << c.name << ": " << r.error;
                EXPECT_EQ(r.body, "") << c.name;
            }
        }
        // The chain's length stays bounded.
        std::string chain = plainHello;
        // Six wraps make six redirects, one more than the five allowed. They stay on plain http
        // throughout, so the https rule can't be what stops them.
        for (int i = 0; i < 6; ++i) chain = via(plain, "http", chain);
        HttpClient client;
        const HttpResponse r = Fetch(client, chain);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("more than 5 redirects"), std::string::npos) << r.error;
    }
    std::filesystem::remove_all(folder);
}

TEST(HttpClientTlsTest, UntrustedCertificateIsRejected) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("roomsiege-http-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto cert = (folder / "cert.pem").string();
    const auto key = (folder / "key.pem").string();
    ASSERT_TRUE(test::WriteSelfSignedCertificate(cert, key));
    {
        LocalHttpServer server(cert, key);
        ASSERT_TRUE(server.valid());

        // The server itself works for a client that skips verification...
        httplib::SSLClient lax("127.0.0.1", server.port());
        lax.enable_server_certificate_verification(false);
        const auto answer = lax.Get("/hello");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, "hello body");

        // ...but HttpClient always verifies and refuses the self-signed certificate.
        HttpClient client;
        // No trusted certificate is passed here, unlike in the redirect test. The handshake fails
        // before any HTTP is exchanged, which is why the status stays 0 and the body empty.
        const HttpResponse r = Fetch(client, server.Url("/hello", "https"));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.body, "");
        EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
