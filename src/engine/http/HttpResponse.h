#pragma once

#include <string>

namespace engine {

/// The outcome of an HttpClient request, handed to its callback.
struct HttpResponse {
    /// True only when the server answered with a 2xx status and the whole body arrived.
    bool ok = false;
    /// The HTTP status when the server answered (kept for error statuses), otherwise 0.
    long status = 0;
    /// The answer body; also kept for error statuses, empty when the transfer itself failed.
    std::string body;
    /// What went wrong, empty when `ok`.
    std::string error;
};

}  // namespace engine
