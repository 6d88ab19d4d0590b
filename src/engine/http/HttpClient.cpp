/*
 * Runs HTTP GET requests on a libcurl multi handle, driven by whoever calls Poll. Get builds a
 * Transfer, configures its easy handle and stores it under an id; curl then writes headers and
 * body into that Transfer while Poll runs. When a hop ends, Poll either starts the next redirect
 * hop on the same handle or turns the result into an HttpResponse, frees the curl resources and
 * calls the callback. Failures inside Get take the same route, so callbacks run only from Poll.
 * Nothing here locks the request table, so calls must not overlap between threads.
 */
#include "engine/http/HttpClient.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Five redirects are followed; a sixth fails the request.
constexpr int kMaxRedirects = 5;
/// Largest total size of an answer's header lines; a longer head fails the request.
constexpr std::size_t kMaxHeaderBytes = 256 * 1024;

/// curl_global_init once per process; its result is kept for every later client.
bool CurlReady() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!ready) spdlog::error("HttpClient: libcurl failed to initialise; requests will fail");
    });
    return ready;
}

bool StartsWith(std::string_view url, std::string_view scheme) {
    return url.size() >= scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
               return a == static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
           });
}

bool StartsWithHttps(std::string_view url) {
    return StartsWith(url, "https:");
}

// Any other 3xx status, such as 304, is not followed and ends as an error in Finish.
bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The lower bound is 1 because curl does not take 0 as an immediate timeout but as its default or
// no limit. The upper bound, one day, fits a 32-bit long.
long ClampMillis(std::chrono::milliseconds value) {
    return static_cast<long>(
        std::clamp<std::chrono::milliseconds::rep>(value.count(), 1, 86'400'000));
}

/// One request: the easy handle and everything curl writes into while it runs.
struct Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpClient::Callback callback;
    std::string body;
    std::size_t maxBody = 0;
    // Tells Finish that OnData stopped the transfer, since curl itself reports only a general
    // write error.
    bool oversize = false;
    std::size_t headerBytes = 0;
    bool oversizeHeaders = false;
    bool headersComplete = false;  // the blank line after the current hop's headers arrived
    bool followRedirects = true;
    int redirects = 0;
    /// Set once any URL of the chain was https: from then on only https may follow.
    bool secure = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    /// Set when the request failed before it reached the network.
    std::optional<std::string> earlyError;

    static size_t OnData(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // The stored body never exceeds maxBody, so this subtraction cannot wrap, whereas adding
        // the sizes could. With a limit of 100 and 80 bytes held, a chunk of 20 is taken and one
        // of 21 is refused. The check also holds when the answer announces no length.
        if (bytes > self->maxBody - self->body.size()) {
            self->oversize = true;
            return CURL_WRITEFUNC_ERROR;
        }
        // An exception must not unwind through curl's C code, so a failed allocation becomes an
        // aborted transfer, reported as too large.
        try {
            self->body.append(data, bytes);
        } catch (const std::bad_alloc&) {
            self->oversize = true;
            return CURL_WRITEFUNC_ERROR;
        }
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        const std::string_view line(data, bytes);
        if (line == "\r\n" || line == "\n") self->headersComplete = true;
        self->headerBytes += bytes;
        if (self->headerBytes > kMaxHeaderBytes) {
            self->oversizeHeaders = true;
            return 0;  // curl stops the transfer
        }
        return bytes;
    }
};

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    // Transfers are held by pointer because curl keeps raw addresses of each one and of its error
    // buffer; they must not move while a request runs.
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers;
    HttpRequestId nextId = 1;
    // True while Poll is at work, including during its callbacks.
    bool polling = false;

    /// Detaches and frees the transfer's curl resources; the callback is not called.
    void Release(Transfer& t) {
        if (t.easy) {
            // With earlyError set, the handle never joined the multi handle, so there is nothing
            // to remove. Otherwise it must leave the multi handle before it is cleaned up.
            if (multi && !t.earlyError) curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        // curl uses this list without copying it, so it is freed only after the easy handle is
        // gone.
        if (t.headers) {
            curl_slist_free_all(t.headers);
            t.headers = nullptr;
        }
    }

    /// Applies the options; returns the first setting curl refused, or nullopt.
    std::optional<std::string> Configure(Transfer& t, const std::string& url,
                                         const HttpOptions& options) {
        CURL* e = t.easy;
        for (const std::string& header : options.headers) {
            // On failure curl returns null and leaves the old list intact; keeping the result
            // apart until it is checked lets Release still free that list.
            curl_slist* grown = curl_slist_append(t.headers, header.c_str());
            if (!grown) return "cannot add request header";
            t.headers = grown;
        }
        t.secure = StartsWithHttps(url);
        t.followRedirects = options.followRedirects;
        // Redirects are followed here, hop by hop (FollowRedirect), so that the rule "never back
        // to plain http once any hop was https" holds along the whole chain.
        const CURLcode codes[] = {
            curl_easy_setopt(e, CURLOPT_URL, url.c_str()),
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"),
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L),
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L),
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L),
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ClampMillis(options.connectTimeout)),
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ClampMillis(options.totalTimeout)),
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L),
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L),
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                             static_cast<curl_off_t>(options.maxBodyBytes)),
            curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, ""),
            curl_easy_setopt(e, CURLOPT_USERAGENT, "RoomSiege"),
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers),
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnData),
            curl_easy_setopt(e, CURLOPT_WRITEDATA, &t),
            curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader),
            curl_easy_setopt(e, CURLOPT_HEADERDATA, &t),
            curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer),
            curl_easy_setopt(e, CURLOPT_PRIVATE, &t),
        };
        // Every option has been applied by now; the first refusal in the order of the array is the
        // one reported.
        for (CURLcode code : codes) {
            if (code != CURLE_OK) return std::string(curl_easy_strerror(code));
        }
        // An empty path leaves curl's default certificate store in use; peer and host verification
        // are on in both cases.
        if (!options.trustedCertificates.empty()) {
            const CURLcode code =
                curl_easy_setopt(e, CURLOPT_CAINFO, options.trustedCertificates.c_str());
            if (code != CURLE_OK) return std::string(curl_easy_strerror(code));
        }
        return std::nullopt;
    }

    /// When the finished hop answered with a redirect to follow, starts the next hop on the same
    /// handle and returns true. A redirect that may not be followed leaves `refused` set.
    bool FollowRedirect(Transfer& t, CURLcode result, std::optional<std::string>& refused) {
        if (result != CURLE_OK || !t.followRedirects) return false;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        char* location = nullptr;
        // curl resolves a relative Location against the current URL, so the scheme checks below
        // see an absolute address.
        curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
        // A redirect status without a target is left to Finish, which reports it as a plain HTTP
        // status error.
        if (!IsRedirect(status) || !location) return false;
        // The string belongs to the easy handle and may not survive its next use, so it is copied
        // first.
        const std::string next = location;
        if (t.redirects >= kMaxRedirects) {
            refused = "more than " + std::to_string(kMaxRedirects) + " redirects";
            return false;
        }
        const bool https = StartsWithHttps(next);
        if (!https && !StartsWith(next, "http:")) {
            refused = "redirect to an unsupported scheme refused: " + next;
            return false;
        }
        // The flag covers the whole chain, not just the last hop: http to https to http is refused
        // at the third address.
        if (t.secure && !https) {
            refused = "redirect from https to plain http refused: " + next;
            return false;
        }
        // A finished easy handle has to be taken out of the multi handle and added again before it
        // will run another transfer.
        curl_multi_remove_handle(multi, t.easy);
        // The size limits start afresh for each hop, and a redirect's own body is never delivered.
        // The oversize flags need no reset, because a hop that set one did not end with CURLE_OK.
        // The redirect count and `secure` carry over.
        t.body.clear();
        t.headerBytes = 0;
        t.headersComplete = false;
        t.errorBuffer[0] = '\0';
        ++t.redirects;
        t.secure = t.secure || https;
        if (curl_easy_setopt(t.easy, CURLOPT_URL, next.c_str()) != CURLE_OK ||
            curl_multi_add_handle(multi, t.easy) != CURLM_OK) {
            refused = "cannot follow the redirect to " + next;
            return false;
        }
        return true;
    }

    // The order of the tests matters: the transfer's own oversize flags come before the general
    // curl result, which would hide the real cause. Only an answer with a complete body, whatever
    // its status, hands that body on.
    HttpResponse Finish(Transfer& t, CURLcode result) const {
        HttpResponse r;
        if (t.earlyError) {
            r.error = *t.earlyError;
            return r;
        }
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = status;
        if (t.oversizeHeaders || (result == CURLE_OUT_OF_MEMORY && !t.headersComplete)) {
            // curl refuses a single header line over its own limit as "out of memory".
            r.error = "answer headers too large (over " + std::to_string(kMaxHeaderBytes) +
                      " bytes in all, or one line over " + std::to_string(CURL_MAX_HTTP_HEADER) +
                      ")";
        } else if (t.oversize || result == CURLE_FILESIZE_EXCEEDED) {
            r.error = "answer body larger than " + std::to_string(t.maxBody) + " bytes";
        } else if (result != CURLE_OK) {
            r.error = t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer)
                                               : std::string(curl_easy_strerror(result));
        } else if (status < 200 || status > 299) {
            // An answer outside 200 to 299 is an error but keeps its body, so the caller can read
            // what the server said.
            r.error = "HTTP status " + std::to_string(status);
            r.body = std::move(t.body);
        } else {
            r.ok = true;
            r.body = std::move(t.body);
        }
        return r;
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    if (CurlReady()) impl_->multi = curl_multi_init();
    // The client stays usable without a multi handle: each Get then records an early error that
    // Poll delivers.
    if (!impl_->multi) spdlog::error("HttpClient: cannot create a libcurl multi handle");
}

HttpClient::~HttpClient() {
    // Easy handles must leave the multi handle before it is cleaned up. Callbacks still waiting
    // are dropped uncalled.
    CancelAll();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpRequestId HttpClient::Get(const std::string& url, Callback callback,
                              const HttpOptions& options) {
    auto t = std::make_unique<Transfer>();
    t->id = impl_->nextId++;
    t->callback = std::move(callback);
    t->maxBody = options.maxBodyBytes;

    // The steps run in order and stop at the first failure. It is only recorded, not reported, so
    // the callback never runs before the caller has the id.
    if (!impl_->multi) {
        t->earlyError = "HTTP is unavailable (libcurl failed to initialise)";
    } else if (!(t->easy = curl_easy_init())) {
        t->earlyError = "cannot create a libcurl request";
    } else if (auto refused = impl_->Configure(*t, url, options)) {
        t->earlyError = "invalid request: " + *refused;
    } else if (const CURLMcode added = curl_multi_add_handle(impl_->multi, t->easy);
               added != CURLM_OK) {
        t->earlyError = std::string("cannot start request: ") + curl_multi_strerror(added);
    }
    const HttpRequestId id = t->id;
    impl_->transfers.emplace(id, std::move(t));
    return id;
}

bool HttpClient::Cancel(HttpRequestId id) {
    const auto it = impl_->transfers.find(id);
    // An id whose callback is running or has run is no longer in the table, so cancelling it
    // returns false.
    if (it == impl_->transfers.end()) return false;
    // Transfer has no destructor that frees its curl handles; erasing it without Release would
    // leak them.
    impl_->Release(*it->second);
    impl_->transfers.erase(it);
    return true;
}

void HttpClient::CancelAll() {
    for (auto& [id, t] : impl_->transfers) impl_->Release(*t);
    impl_->transfers.clear();
}

int HttpClient::Poll() {
    // A callback that calls Poll gets 0 back, so batches never nest.
    if (impl_->polling || impl_->transfers.empty()) return 0;
    impl_->polling = true;

    // Results are gathered before any is handled, since handling removes handles from the multi
    // handle and callbacks may change the table. Ids are kept rather than pointers, because a
    // callback may cancel a later request.
    std::vector<std::pair<HttpRequestId, CURLcode>> finished;
    for (const auto& [id, t] : impl_->transfers) {
        // The code is only a filler: not being CURLE_OK, it makes FollowRedirect return before it
        // touches a handle that may be null, and Finish uses earlyError instead.
        if (t->earlyError) finished.emplace_back(id, CURLE_FAILED_INIT);
    }
    if (impl_->multi) {
        int running = 0;
        // Does the work that is ready now and returns without waiting, so requests advance only as
        // often as Poll is called.
        curl_multi_perform(impl_->multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            // Configure stored the Transfer's address as the handle's private pointer, which leads
            // from curl's message back to the request.
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (t) finished.emplace_back(t->id, msg->data.result);
        }
    }

    int delivered = 0;
    for (const auto& [id, result] : finished) {
        // A callback earlier in this batch may have cancelled this request.
        const auto it = impl_->transfers.find(id);
        if (it == impl_->transfers.end()) continue;
        std::optional<std::string> refused;
        if (impl_->FollowRedirect(*it->second, result, refused)) continue;  // the next hop runs
        // Taken out of the table before the callback runs, so a callback that calls Get, Cancel or
        // CancelAll cannot free the transfer in use.
        std::unique_ptr<Transfer> t = std::move(it->second);
        impl_->transfers.erase(it);
        HttpResponse response = impl_->Finish(*t, result);
        // Finish saw only an ordinary redirect answer, so the reason for the refusal replaces its
        // error and body; the status stays.
        if (refused) {
            response.ok = false;
            response.body.clear();
            response.error = *refused;
        }
        // Must follow Finish, which still reads the status from the easy handle.
        impl_->Release(*t);
        ++delivered;
        if (!t->callback) continue;
        // A callback that throws must not skip the remaining results or leave `polling` set, which
        // would block every later Poll.
        try {
            t->callback(response);
        } catch (const std::exception& e) {
            spdlog::error("HttpClient: a request callback threw: {}", e.what());
        } catch (...) {
            spdlog::error("HttpClient: a request callback threw");
        }
    }
    impl_->polling = false;
    // Requests without a callback are counted too; hops that went on to a redirect are not.
    return delivered;
}

std::size_t HttpClient::pendingCount() const {
    // Includes requests that failed in Get until Poll delivers them.
    return impl_->transfers.size();
}

}  // namespace engine
