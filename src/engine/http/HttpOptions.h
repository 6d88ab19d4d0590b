#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// Per-request settings of an HttpClient GET.
struct HttpOptions {
    /// Longest wait for the connection (DNS, TCP and TLS) to be set up.
    std::chrono::milliseconds connectTimeout{10'000};
    /// Longest time the whole request may take, connection included.
    std::chrono::milliseconds totalTimeout{30'000};
    /// Largest answer body accepted (4 MiB); a longer one fails the request.
    std::size_t maxBodyBytes = std::size_t{4} << 20;
    /// Extra request headers, each "Name: value".
    std::vector<std::string> headers;
    /// Follows up to 5 redirects; an https request never follows a redirect to plain http.
    bool followRedirects = true;
};

}  // namespace engine
