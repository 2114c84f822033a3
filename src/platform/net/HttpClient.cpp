/*
 * Runs HTTPS transfers on libcurl's multi interface: start queues a curl handle, and pump, called
 * from the frame loop, lets curl move bytes, then sorts out ended, redirected and timed-out
 * transfers and reports them last. The write, header and progress callbacks run inside curl and
 * just update their Transfer; listeners run after curl's calls, because they may start or cancel
 * transfers or destroy the client. Time-outs follow the scheduler's clock, with curl's own connect
 * limit behind them. A process-wide list of live clients lets the frame loop wait on all their
 * sockets at once.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Settings.h"
#include "platform/net/Url.h"

namespace vp {

namespace {
const Logger& log() {
    static const Logger l("HttpClient");
    return l;
}

void globalInit() {
    // The static's initializer runs once, however many clients are made, and before the first curl
    // handle exists.
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

// Shared by all clients, so an id names one transfer in the whole process. It is incremented
// before use: the first id is 1, and 0 stays the value of an unset id.
std::atomic<TransferId> g_lastId{0};

// Every live client, for the frame loop's socket wait (UI thread only). Never
// destroyed: a client held in a static may end after every other static.
std::vector<HttpClient*>& liveClients() {
    static auto* clients = new std::vector<HttpClient*>;
    return *clients;
}

// A listener's failure is logged and never keeps the other transfers from reporting.
template <class F>
void guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        log().error("{} listener failed: {}", what, e.what());
    } catch (...) {
        log().error("{} listener failed", what);
    }
}

// 15.0 gives "15000" and 0.0155 gives "16". The clamp comes before the integer conversion because
// casting an out-of-range double is undefined.
std::string millisText(double seconds) { return std::to_string(json::clampToInt64(std::round(seconds * 1000))); }
}  // namespace

HttpRequest HttpRequest::formPost(std::string url, std::string body) {
    HttpRequest r;
    r.url = std::move(url);
    r.method = "POST";
    r.body = std::move(body);
    return r;
}

HttpRequest HttpRequest::download(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    r.failOnHttpError = true;
    // The 15 s idle time-out still applies, so a stalled download fails long before this.
    r.deadline = 300.0;  // movies of several megabytes over a slow line
    return r;
}

// curl holds raw pointers to this object and to its errorText and request.body, so it must keep
// its address: it lives behind a unique_ptr and only that pointer moves into the map. The handle
// must be out of the multi handle before the destructor runs.
struct HttpClient::Transfer {
    TransferId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request;
    Done done;
    Progress progress;
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
    double started = 0;
    double lastActivity = 0;
    // Set by pump and kept through redirects; it switches the transfer from the connect time-out
    // to the idle one.
    bool connected = false;
    bool tooLarge = false;
    std::uint64_t moved = 0;  // bytes up and down, as curl last reported
    std::uint64_t loaded = 0, total = 0;
    // Set by onProgress and cleared by pump, so several changes within one frame become one report
    // with the latest numbers.
    bool progressDirty = false;
    int redirects = 0;

    ~Transfer() {
        // The handle goes first, since it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : options_(std::move(options)) {
    globalInit();
    if (options_.caFile.empty()) options_.caFile = Settings::current().caFile;
    if (!options_.caFile.empty()) {
        std::string error;
        if (auto pem = files::readFile(options_.caFile, &error)) {
            caPem_ = std::move(*pem);
        } else {
            log().error("extra CA file not read: {}", error);
        }
    }
    multi_ = curl_multi_init();
    liveClients().push_back(this);
}

HttpClient::~HttpClient() {
    // Off the list first, so that the static wait and pump functions can no longer reach a client
    // that is being torn down.
    std::erase(liveClients(), this);
    owner_.revoke();  // completions that cancelling triggers find the client gone
    // Takes every easy handle out of the multi handle and frees it, which has to happen before
    // curl_multi_cleanup.
    cancelAll();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::size_t HttpClient::onWrite(char* data, std::size_t size, std::size_t n, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * n;
    // Checked before appending, so the body never exceeds maxBytes: with a limit of 100 and 90
    // bytes held, a block of 16 is refused and the 90 stay. This also covers answers that announce
    // no length, which CURLOPT_MAXFILESIZE_LARGE cannot stop in advance.
    if (t.body.size() + bytes > t.request.maxBytes) {
        t.tooLarge = true;
        return 0;  // curl fails the transfer with a write error
    }
    t.body.append(data, bytes);
    t.lastActivity = Scheduler::instance().now();
    return bytes;
}

std::size_t HttpClient::onHeader(char*, std::size_t size, std::size_t n, void* user) {
    // Header lines count as activity too, so an answer still sending its headers is not idle.
    static_cast<Transfer*>(user)->lastActivity = Scheduler::instance().now();
    return size * n;
}

int HttpClient::onProgress(void* user, long long dlTotal, long long dlNow, long long, long long ulNow) {
    auto& t = *static_cast<Transfer*>(user);
    const auto moved = static_cast<std::uint64_t>(std::max(0LL, dlNow) + std::max(0LL, ulNow));
    // curl calls this even when nothing moved, so only a changed sum counts as activity. Uploaded
    // bytes are included, which keeps a long POST from looking idle. The test is for inequality
    // because the counters start over after a redirect.
    if (moved != t.moved) {
        t.moved = moved;
        t.lastActivity = Scheduler::instance().now();
    }
    const auto loaded = static_cast<std::uint64_t>(std::max(0LL, dlNow));
    const auto total = static_cast<std::uint64_t>(std::max(0LL, dlTotal));
    if (loaded != t.loaded || total != t.total) {
        t.loaded = loaded;
        t.total = total;
        t.progressDirty = true;
    }
    // Any other value would make curl abort the transfer.
    return 0;
}

int HttpClient::onSslContext(void*, void* sslCtx, void* user) {
    auto& self = *static_cast<HttpClient*>(user);
    if (self.caPem_.empty()) return CURLE_OK;
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslCtx));
    // The BIO reads caPem_ in place without copying it, so the string must stay unchanged while
    // this runs.
    BIO* bio = BIO_new_mem_buf(self.caPem_.data(), static_cast<int>(self.caPem_.size()));
    if (!bio) return CURLE_OUT_OF_MEMORY;
    int added = 0;
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        if (X509_STORE_add_cert(store, cert) == 1) ++added;
        // The store takes its own reference, so the one from the PEM reader is released whether or
        // not the certificate was added.
        X509_free(cert);
    }
    BIO_free(bio);
    // The read loop ends by failing at the end of the data, which leaves an entry in OpenSSL's
    // error queue; a later TLS call on this thread could mistake it for its own failure.
    ERR_clear_error();
    if (added == 0) log().error("extra CA file {} holds no usable certificate", self.options_.caFile);
    return CURLE_OK;
}

// Never reports from here: a transfer that cannot begin is stored with a null easy handle and its
// reason in errorText, and the next pump turns that into a failed result.
TransferId HttpClient::start(HttpRequest request, Done done, Progress progress) {
    auto t = std::make_unique<Transfer>();
    t->id = ++g_lastId;
    t->request = std::move(request);
    t->done = std::move(done);
    t->progress = std::move(progress);
    t->started = t->lastActivity = Scheduler::instance().now();
    // Refers to the stored request, as the parameter has been moved from. It stays valid after t
    // moves into the map.
    const HttpRequest& r = t->request;
    // curl reads the address up to its first NUL: an address with one (or any other
    // control byte) is refused whole rather than cut short.
    if (std::any_of(r.url.begin(), r.url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) {
        std::snprintf(t->errorText, sizeof t->errorText, "address refused: it holds a control byte");
        const TransferId id = t->id;
        transfers_[id] = std::move(t);
        ensurePumping();
        return id;
    }

    CURL* e = t->easy = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // With curl's CA cache off, a TLS context does not share a cached store, so the certificates
    // onSslContext adds stay with that context.
    curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    if (!caPem_.empty()) {
        curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &HttpClient::onSslContext);
        curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, this);
    }
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpClient::onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpClient::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &HttpClient::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 256L * 1024);
    // Lets curl fail at once when the announced length is already too large.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
    // Backstop in real time; the bound that counts is checked on the scheduler's clock.
    if (r.connectTimeout > 0)
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(json::clampToInt64(std::ceil(r.connectTimeout * 1000), 1, INT32_MAX)));
    // An empty value removes the header, so curl does not hold back a larger POST body waiting for
    // a "100 Continue".
    t->headers = curl_slist_append(t->headers, "Expect:");
    if (r.method == "POST") {
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + r.contentType).c_str());
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // curl keeps this pointer and does not copy the body. The explicit size lets NUL bytes
        // through.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        if (log().debugEnabled()) log().debug("#{} POST {} {}", t->id, Log::redactUrl(r.url), Log::redactBody(r.body));
    } else {
        // Redirects are followed here, hop by hop, so that each one meets the host rule.
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        if (log().debugEnabled()) log().debug("#{} GET {}", t->id, Log::redactUrl(r.url));
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    // Lets pump find the Transfer from the handle in curl's message.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

    const TransferId id = t->id;
    const CURLMcode added = curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    Transfer& ref = *t;
    transfers_[id] = std::move(t);
    if (added != CURLM_OK) {
        // Reported like any failure: on a later pump.
        curl_easy_cleanup(ref.easy);
        ref.easy = nullptr;
        std::snprintf(ref.errorText, sizeof ref.errorText, "%s", curl_multi_strerror(added));
    }
    ensurePumping();
    return id;
}

std::optional<std::string> HttpClient::redirectTarget(Transfer& t, std::string& refused) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    char* location = nullptr;
    // A POST is never followed: its 3xx answer is delivered as the result. So is a 3xx without a
    // location, such as 304.
    if (t.request.method == "POST" || status < 300 || status > 399 ||
        curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
        return std::nullopt;
    const std::string next(location);
    std::vector<std::string> hosts = t.request.redirectHosts;
    if (hosts.empty())
        if (auto first = Url::parse(t.request.url)) {
            // An entry without a port would match every port. Written out as 443, it refuses a
            // redirect to port 8443 of the same host.
            if (!first->port) first->port = 443;
            hosts.push_back(first->hostPort());
        }
    if (!httpsHostAllowed(next, hosts)) {
        const auto u = Url::parse(next);
        refused = "redirect refused: " + (u ? u->scheme + "://" + u->hostPort() : std::string("an unreadable address")) +
                  " is not an allowed host";
        return std::nullopt;
    }
    // Counts hops already followed: the fifth passes with redirects at 4, the sixth is refused at
    // 5.
    if (t.redirects >= HttpRequest::kMaxRedirects) {
        refused = "more than " + std::to_string(HttpRequest::kMaxRedirects) + " redirects";
        return std::nullopt;
    }
    return next;
}

void HttpClient::ensurePumping() {
    if (!pumping_.pending()) pumping_ = scope_.onFrame(FramePhase::Network, [this] { pump(); });
}

void HttpClient::cancel(TransferId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    if (it->second->easy) curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    log().debug("#{} cancelled", id);
    transfers_.erase(it);
}

void HttpClient::cancelAll() {
    while (!transfers_.empty()) cancel(transfers_.begin()->first);
}

bool HttpClient::active(TransferId id) const { return transfers_.count(id) > 0; }

void HttpClient::waitForActivity(int ms) {
    // Moves no data itself; a pump must follow. Unlike curl_multi_wait, it waits out the time even
    // without sockets.
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, std::max(0, ms), nullptr);
}

void HttpClient::pump() {
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);

    struct Ended {
        TransferId id;
        HttpResult result;
    };
    std::vector<Ended> ended;
    std::vector<std::pair<Transfer*, std::string>> redirected;
    std::vector<std::pair<TransferId, std::pair<std::uint64_t, std::uint64_t>>> progressed;

    while (CURLMsg* msg = curl_multi_info_read(multi, &running)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        HttpResult r;
        r.id = t->id;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
        std::string refused;
        if (msg->data.result == CURLE_OK) {
            if (auto next = redirectTarget(*t, refused)) {
                // Only noted here: removing a handle from the multi handle would invalidate the
                // message being read.
                redirected.push_back({t, std::move(*next)});
                continue;
            }
        }
        if (!refused.empty()) {
            r.error = std::move(refused);
        } else if (msg->data.result == CURLE_OK) {
            r.body = std::move(t->body);
            // A 404 is a success by default; with failOnHttpError it fails as "HTTP status 404",
            // still with its body.
            r.ok = !t->request.failOnHttpError || (r.status >= 200 && r.status < 300);
            if (!r.ok) r.error = "HTTP status " + std::to_string(r.status);
        } else {
            r.body = std::move(t->body);
            // Size comes first, since curl would describe it merely as a write error.
            r.error = t->tooLarge ? "answer larger than " + std::to_string(t->request.maxBytes) + " bytes"
                      : t->errorText[0] ? std::string(t->errorText)
                                        : std::string(curl_easy_strerror(msg->data.result));
            r.timedOut = msg->data.result == CURLE_OPERATION_TIMEDOUT;
        }
        ended.push_back({t->id, std::move(r)});
    }

    for (auto& [t, url] : redirected) {
        curl_multi_remove_handle(multi, t->easy);
        // The redirect's own body is dropped, so maxBytes applies to each hop afresh, while
        // started is kept and the deadline spans all hops.
        t->body.clear();
        ++t->redirects;
        log().debug("#{} redirected to {}", t->id, Log::redactUrl(url));
        curl_easy_setopt(t->easy, CURLOPT_URL, url.c_str());
        curl_multi_add_handle(multi, t->easy);
    }

    const double now = Scheduler::instance().now();
    for (auto& [id, tp] : transfers_) {
        Transfer& t = *tp;
        if (t.progressDirty) {
            t.progressDirty = false;
            if (t.progress) progressed.push_back({id, {t.loaded, t.total}});
        }
        const TransferId current = id;  // a lambda cannot capture a structured binding in clang 14
        // Already finished in this pump, so it can neither time out nor be reported twice.
        if (std::any_of(ended.begin(), ended.end(), [&](const Ended& e) { return e.id == current; })) continue;
        if (!t.easy) {
            HttpResult r;
            r.id = id;
            r.error = t.errorText;
            ended.push_back({id, std::move(r)});
            continue;
        }
        if (!t.connected) {
            // A new connection shows its handshake time; a reused one shows only that the
            // request went out.
            curl_off_t handshake = 0, pretransfer = 0;
            long requestSize = 0;
            curl_easy_getinfo(t.easy, CURLINFO_APPCONNECT_TIME_T, &handshake);
            curl_easy_getinfo(t.easy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
            curl_easy_getinfo(t.easy, CURLINFO_REQUEST_SIZE, &requestSize);
            if (handshake > 0 || pretransfer > 0 || requestSize > 0) {
                t.connected = true;
                // The idle time starts at the connection: started at 100 and connected at 112, a
                // silent transfer fails at 127, not 115.
                t.lastActivity = std::max(t.lastActivity, now);
            }
        }
        const char* what = nullptr;
        double limit = 0;
        if (!t.connected && t.request.connectTimeout > 0 && now - t.started >= t.request.connectTimeout) {
            what = "connect time-out: no connection after ";
            limit = t.request.connectTimeout;
        } else if (t.connected && t.request.idleTimeout > 0 && now - t.lastActivity >= t.request.idleTimeout) {
            what = "idle time-out: no data for ";
            limit = t.request.idleTimeout;
        } else if (t.request.deadline > 0 && now - t.started >= t.request.deadline) {
            what = "deadline: not done after ";
            limit = t.request.deadline;
        }
        if (what) {
            HttpResult r;
            r.id = id;
            r.error = what + millisText(limit) + " ms";
            r.timedOut = true;
            ended.push_back({id, std::move(r)});
        }
    }

    // Report outside curl's calls, in order; a listener may start or cancel transfers.
    const auto owner = owner_.weak();
    for (auto& [id, lp] : progressed) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        // Copied, because a listener that cancels its own transfer destroys the stored function
        // while it runs.
        auto fn = it->second->progress;
        const auto [loaded, total] = lp;
        guarded("progress", [&fn, loaded = loaded, total = total] { fn(loaded, total); });
        if (owner.expired()) return;
    }
    for (auto& e : ended) {
        auto it = transfers_.find(e.id);
        if (it == transfers_.end()) continue;  // cancelled by an earlier listener
        // Taken out and the transfer erased before the call, so the listener already sees the id
        // as inactive and cannot be called again.
        Done done = std::move(it->second->done);
        if (it->second->easy) curl_multi_remove_handle(multi, it->second->easy);
        transfers_.erase(it);
        if (e.result.ok)
            log().debug("#{} done: status {}, {} bytes", e.id, e.result.status, e.result.body.size());
        else
            log().debug("#{} failed: {}", e.id, Log::escaped(e.result.error));
        if (done) guarded("completion", [&] { done(e.result); });
        if (owner.expired()) return;
    }
    if (transfers_.empty()) pumping_.cancel();
}

bool HttpClient::waitForAnyClient(double seconds) {
    const auto sleep = [](double s) {
        if (s > 0) std::this_thread::sleep_for(std::chrono::duration<double>(s));
    };
    std::vector<pollfd> fds;
    bool busy = false;
    long soonestMs = std::lround(std::max(0.0, seconds) * 1000);
    for (HttpClient* c : liveClients()) {
        if (c->transfers_.empty()) continue;
        busy = true;
        auto* multi = static_cast<CURLM*>(c->multi_);
        long timeout = -1;
        curl_multi_timeout(multi, &timeout);
        // -1 means curl has no timer; 0 means it is due now and makes the poll return at once.
        if (timeout >= 0) soonestMs = std::min(soonestMs, timeout);
        fd_set r, w, x;
        FD_ZERO(&r);
        FD_ZERO(&w);
        FD_ZERO(&x);
        int maxFd = -1;
        curl_multi_fdset(multi, &r, &w, &x, &maxFd);
        // No socket to watch (name look-up in progress): look again soon.
        if (maxFd < 0) soonestMs = std::min(soonestMs, 5L);
        for (int fd = 0; fd <= maxFd; ++fd) {
            short ev = 0;
            if (FD_ISSET(fd, &r)) ev |= POLLIN;
            if (FD_ISSET(fd, &w)) ev |= POLLOUT;
            if (FD_ISSET(fd, &x)) ev |= POLLPRI;
            if (ev) fds.push_back({fd, ev, 0});
        }
    }
    if (!busy) {
        sleep(seconds);
        return false;
    }
    // True when a curl timer or the 5 ms look-up limit shortened the wait: with 16 ms asked and a
    // timer at 4, poll ends after 4 ms with no socket ready, yet a pump is due.
    const bool timerFirst = soonestMs < std::lround(std::max(0.0, seconds) * 1000);
    const int ready = ::poll(fds.data(), fds.size(), int(soonestMs));
    return ready > 0 || timerFirst;
}

void HttpClient::pumpAllClients() {
    // A copy, since listeners may create or destroy clients and so change the list during the
    // loop.
    const auto snapshot = liveClients();
    for (HttpClient* c : snapshot) {
        // A completion may have destroyed a client of the snapshot.
        if (std::find(liveClients().begin(), liveClients().end(), c) == liveClients().end()) continue;
        if (!c->transfers_.empty()) c->pump();
    }
}

}  // namespace vp
