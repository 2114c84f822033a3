#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/OwnerToken.h"
#include "platform/core/Scheduler.h"

namespace vp {

// One HTTPS transfer to ask for. `body` is sent exactly as given (no encoding).
struct HttpRequest {
    std::string url;  // https only
    std::string method = "GET";  // "GET" or "POST"
    std::string body;
    std::string contentType = "application/x-www-form-urlencoded";
    // Seconds without a byte moved, once the connection is made, before the
    // transfer fails; 0 turns it off. Measured on the scheduler's clock.
    double idleTimeout = 15.0;
    // Seconds allowed for name look-up, TCP connect and TLS handshake.
    double connectTimeout = 15.0;
    // Seconds the whole transfer may take from its start, however steadily bytes come
    // (a server trickling a byte at a time never trips the idle time-out); 0 turns it off.
    double deadline = 60.0;
    // A non-2xx status is a failure (downloads); otherwise the body is delivered whatever the status.
    bool failOnHttpError = false;
    std::size_t maxBytes = 64u << 20;
    // Hosts ("host" or "host:port") a redirect of a GET may lead to. Empty: only the
    // host and port of `url` itself. Each hop is checked before it is followed.
    std::vector<std::string> redirectHosts;
    static constexpr int kMaxRedirects = 5;

    static HttpRequest formPost(std::string url, std::string body);
    static HttpRequest download(std::string url);
};

using TransferId = std::uint64_t;

struct HttpResult {
    TransferId id = 0;
    bool ok = false;        // a complete answer (for failOnHttpError, also a 2xx status)
    long status = 0;        // HTTP status, 0 when none arrived
    std::string body;       // raw bytes, whatever the status
    std::string error;      // a transport failure's text (curl's, or the time-out's)
    bool timedOut = false;  // idle or connect time-out, or the deadline
};

// An HTTPS client on libcurl's multi interface, pumped from the frame loop (the
// network phase of Scheduler::tick). Completions and progress are reported on the
// UI thread in a later turn of the loop, never inside `start`. TLS verification is
// always on; `caFile` adds a trusted CA to the system's.
class HttpClient {
public:
    struct Options {
        std::string caFile;  // PEM; empty: the one the platform settings name
    };
    using Done = std::function<void(const HttpResult&)>;
    // Bytes loaded and the total (0 when the server did not say).
    using Progress = std::function<void(std::uint64_t loaded, std::uint64_t total)>;

    HttpClient();
    explicit HttpClient(Options options);
    // Ends every transfer; none reports.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a transfer; `done` is called exactly once unless it is cancelled first.
    TransferId start(HttpRequest request, Done done, Progress progress = {});
    // Ends a transfer; nothing is reported for it afterwards. Unknown ids are ignored.
    void cancel(TransferId id);
    void cancelAll();
    bool active(TransferId id) const;
    std::size_t activeCount() const { return transfers_.size(); }

    // One step of every transfer: moves the bytes that are ready, checks the time-outs
    // and reports. Runs in every frame while transfers are active.
    void pump();
    // Blocks up to `ms` milliseconds for socket activity (tests and headless hosts).
    void waitForActivity(int ms);

    // For the frame loop: sleeps up to `seconds` or until a socket of any live
    // client is ready (or curl's own timer is due); true when a pump is wanted.
    // Without transfers it just sleeps.
    static bool waitForAnyClient(double seconds);
    // Pumps every live client that has transfers.
    static void pumpAllClients();

private:
    struct Transfer;
    static std::size_t onWrite(char* data, std::size_t size, std::size_t n, void* user);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t n, void* user);
    static int onProgress(void* user, long long dlTotal, long long dlNow, long long ulTotal, long long ulNow);
    static int onSslContext(void* curl, void* sslCtx, void* user);
    void finish(Transfer& t, HttpResult result);
    // The address a finished redirect of `t` leads to, when it may be followed; else
    // nullopt, with `refused` set when the hop breaks the host rule.
    std::optional<std::string> redirectTarget(Transfer& t, std::string& refused);
    void ensurePumping();

    Options options_;
    std::string caPem_;
    void* multi_ = nullptr;
    std::map<TransferId, std::unique_ptr<Transfer>> transfers_;
    TaskScope scope_;
    TaskHandle pumping_;
    OwnerToken owner_;  // last
};

}  // namespace vp
