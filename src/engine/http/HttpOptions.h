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
    /// Follows up to 5 redirects; once any URL of the chain is https, a redirect to plain http
    /// is refused.
    bool followRedirects = true;
    /// PEM file of the certificate authorities to trust instead of the system's; empty: the
    /// system's.
    std::string trustedCertificates;
};

}  // namespace engine
