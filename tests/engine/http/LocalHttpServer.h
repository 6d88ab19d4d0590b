#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine::test {

/// A small HTTP server on 127.0.0.1 and an ephemeral port, run on its own thread for one test.
/// Given a certificate and key (PEM files) it serves HTTPS instead.
///   /hello            200 "hello body"
///   /missing          404 "no such thing"
///   /broken           500
///   /slow             waits 1.5 s (or until the server stops), then 200 "late"
///   /big              200 with 256 KiB of 'x' and a Content-Length
///   /big-chunked      200 with 256 KiB of 'y', chunked (no length announced)
///   /redirect         302 to /hello
///   /redirect-away    302 to a file:// URL
///   /redirect-to      302 to the URL in its "url" parameter
///   /huge-header      200 with one 2 MiB header line
///   /many-headers     200 with 512 header lines of 1 KiB each
class LocalHttpServer {
public:
    static constexpr std::size_t kBigBytes = 256 * 1024;

    LocalHttpServer() : LocalHttpServer(std::make_unique<httplib::Server>()) {}
    LocalHttpServer(const std::string& certFile, const std::string& keyFile)
        : LocalHttpServer(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())) {
    }

    ~LocalHttpServer() {
        {
            // Setting the flag under the lock means a /slow handler cannot miss the wake-up
            // between testing the flag and going to sleep.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_->stop();
        // There is no thread to join if the constructor returned early.
        if (thread_.joinable()) thread_.join();
    }

    // The listening thread and the /slow handler hold this pointer, so the object must stay where
    // it is.
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // port_ stays -1 if the server could not be set up and is not positive if binding failed, so
    // one test covers both.
    bool valid() const { return port_ > 0; }
    int port() const { return port_; }
    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    explicit LocalHttpServer(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {
        if (!server_->is_valid()) return;
        // Routes are in place before the thread starts, so no request can meet a half-filled
        // table.
        Route();
        // Binding happens here so that the port is known when the constructor returns; listening
        // blocks and goes to the thread.
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return;
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Waits for the listener to run, for about a second at most (500 turns of 2 ms).
        for (int i = 0; i < 500 && !server_->is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    void Route() {
        httplib::Server& s = *server_;
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello body", "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, std::chrono::milliseconds(1500), [this] { return stopping_; });
            res.set_content("late", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kBigBytes, 'x'), "text/plain");
        });
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "text/plain",
                [sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                    if (sent >= kBigBytes) {
                        sink.done();
                        return true;
                    }
                    const std::string chunk(16 * 1024, 'y');
                    sent += chunk.size();
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        s.Get("/redirect",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/redirect-away", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        s.Get("/redirect-to", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("url"));
        });
        s.Get("/huge-header", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Huge", std::string(std::size_t{2} << 20, 'h'));
            res.set_content("hello body", "text/plain");
        });
        s.Get("/many-headers", [](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 512; ++i)
                res.set_header("X-Line-" + std::to_string(i), std::string(1024, 'm'));
            res.set_content("hello body", "text/plain");
        });
    }

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Guarded by mutex_; set by the destructor and never cleared.
    bool stopping_ = false;
};

}  // namespace engine::test
