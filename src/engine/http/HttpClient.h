#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/http/HttpOptions.h"
#include "engine/http/HttpResponse.h"

namespace engine {

/// Identifies a request of an HttpClient; 0 is never a valid id.
using HttpRequestId = std::uint64_t;

/// Asynchronous HTTP(S) GET requests for the main loop, on libcurl's multi interface.
///
/// Requests run while the owner calls Poll() once per frame; Poll never blocks and is the only
/// place callbacks run, so they run on the caller's thread and may start or cancel requests.
/// Every request gets exactly one callback unless it is cancelled or the client is destroyed
/// first, in which case it gets none. Only http and https URLs are fetched, TLS certificates and
/// host names are always verified, and answer bodies are capped (HttpOptions::maxBodyBytes).
/// Not thread-safe: use one client from one thread. Do not destroy the client from a callback.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET of `url`. The callback runs from a later Poll(), also when the request
    /// fails at once (bad URL, unsupported scheme).
    HttpRequestId Get(const std::string& url, Callback callback, const HttpOptions& options = {});
    /// Stops a request without calling its callback. False when it is unknown or already done.
    bool Cancel(HttpRequestId id);
    /// Stops every request without calling their callbacks.
    void CancelAll();

    /// Advances the transfers without waiting and runs the callbacks of those that finished.
    /// Returns the number of callbacks run.
    int Poll();

    /// Requests started and not yet finished or cancelled.
    std::size_t pendingCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
