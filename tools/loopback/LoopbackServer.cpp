#include "loopback/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "loopback/Certificates.h"

namespace loopback {

namespace fs = std::filesystem;

namespace {
// Checks the path segment by segment. "a/../b" fails on its second segment, "a//b" on the empty
// one, and any character other than letters, digits, dot, underscore and hyphen fails too. A
// trailing slash leaves an empty last segment and is refused.
bool safeRelative(const std::string& rel) {
    if (rel.empty() || rel.size() > 1024) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = rel.find('/', start);
        const std::string seg = rel.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        // The unsigned type matters: isalnum is undefined for the negative values a plain char can
        // hold.
        for (unsigned char c : seg)
            if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

bool useCertificate(SSL_CTX& ctx) {
    const Certificates& c = Certificates::shared();
    BIO* certBio = BIO_new_mem_buf(c.certPem.data(), static_cast<int>(c.certPem.size()));
    BIO* keyBio = BIO_new_mem_buf(c.keyPem.data(), static_cast<int>(c.keyPem.size()));
    X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    const bool ok = cert && key && SSL_CTX_use_certificate(&ctx, cert) == 1 && SSL_CTX_use_PrivateKey(&ctx, key) == 1 &&
                    SSL_CTX_check_private_key(&ctx) == 1;
    SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION);
    // The context holds its own references to certificate and key, so the local ones are released
    // whether or not the set-up worked.
    X509_free(cert);
    EVP_PKEY_free(key);
    BIO_free(certBio);
    BIO_free(keyBio);
    return ok;
}
}  // namespace

// Header names compare without regard to case. A missing header and one with an empty value both
// come back as an empty string.
std::string Request::header(const std::string& name) const {
    for (auto& [k, v] : headers)
        if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
    return {};
}

Reply Reply::json(std::string body, int status) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

Reply Reply::html(int status, std::string page) {
    Reply r;
    r.status = status;
    r.body = std::move(page);
    r.contentType = "text/html";
    return r;
}

Reply Reply::stall(double seconds) {
    Reply r;
    r.shape = Shape::Stall;
    r.stallSeconds = seconds;
    return r;
}

// The full body length is announced but only the first bytes are sent: with a body of 1000 and
// after at 300, the client gets 300 bytes and then a closed connection.
Reply Reply::drop(std::string body, std::size_t after) {
    Reply r;
    r.shape = Shape::Drop;
    r.body = std::move(body);
    r.dropAfter = after;
    r.contentType = "application/octet-stream";
    return r;
}

Reply Reply::trickle(std::string body, std::size_t bytes, double seconds) {
    Reply r;
    r.shape = Shape::Trickle;
    r.body = std::move(body);
    // A step of 0 would never advance through the body, so it becomes 1.
    r.trickleBytes = bytes == 0 ? 1 : bytes;
    r.trickleSeconds = seconds;
    return r;
}

Reply Reply::noLength(std::string body, std::string contentType) {
    Reply r;
    r.shape = Shape::NoLength;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

Server::Server() = default;

// Must stop first: destroying a joinable thread ends the process, and the handlers use this
// object.
Server::~Server() { stop(); }

const fs::path& Server::caFile() { return Certificates::sharedCaFile(); }

// Returns true only once the accept loop is running, and also when the server was already started,
// in which case the port argument is ignored. After a failure server_ is empty again, so another
// attempt is possible.
bool Server::start(int port) {
    if (server_) return true;
    // A previous stop() left this set; without the reset every pause would end at once after a
    // restart.
    stopping_ = false;
    server_ = std::make_unique<httplib::SSLServer>([](SSL_CTX& ctx) { return useCertificate(ctx); });
    if (!server_->is_valid()) {
        std::fprintf(stderr, "loopback: TLS set-up failed\n");
        server_.reset();
        return false;
    }
    // Limits how long an idle connection can occupy a worker thread.
    server_->set_keep_alive_timeout(2);
    server_->set_tcp_nodelay(true);  // small answers leave at once, not after the peer's delayed ACK
    // Runs on the server's worker threads, several at a time, so shared members are touched only
    // under the mutex.
    auto handle = [this](const httplib::Request& hr, httplib::Response& res) {
        Request r;
        r.method = hr.method;
        r.path = hr.path;
        r.body = hr.body;
        // When a header is repeated, the last value read replaces the earlier one.
        for (auto& [k, v] : hr.headers) r.headers[k] = v;
        const auto q = hr.target.find('?');
        if (q != std::string::npos) r.query = hr.target.substr(q + 1);
        {
            std::lock_guard lock(mutex_);
            // Recorded before the reply is chosen, so waitForRequests also sees requests that are
            // then delayed or stalled.
            requests_.push_back(r);
        }
        changed_.notify_all();

        Reply reply = dispatch(r);
        // A false pause means the server is stopping, so the reply is given up.
        if (reply.delaySeconds > 0 && !pause(reply.delaySeconds)) return;
        if (reply.shape == Reply::Shape::Stall) {
            pause(reply.stallSeconds);
            res.status = 503;
            return;
        }
        res.status = reply.status;
        for (auto& [k, v] : reply.headers) res.set_header(k.c_str(), v);
        // The content providers below run after this handler has returned, so they share ownership
        // of the body instead of pointing at a local.
        auto body = std::make_shared<std::string>(std::move(reply.body));
        switch (reply.shape) {
        case Reply::Shape::Whole:
            res.set_content(*body, reply.contentType.c_str());
            break;
        case Reply::Shape::NoLength:
            res.set_chunked_content_provider(reply.contentType, [body](std::size_t offset, httplib::DataSink& sink) {
                // The first call sends everything, and the next one finds the offset at the end
                // and finishes. An empty body finishes on the first call.
                if (offset < body->size()) sink.write(body->data() + offset, body->size() - offset);
                else sink.done();
                return true;
            });
            break;
        case Reply::Shape::Drop: {
            // Clamped so that the provider cannot read past a body shorter than the requested cut.
            const std::size_t after = std::min(reply.dropAfter, body->size());
            res.set_content_provider(body->size(), reply.contentType,
                                     [body, after](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset >= after) return false;  // closes the connection
                                         sink.write(body->data() + offset, after - offset);
                                         return true;
                                     });
            break;
        }
        case Reply::Shape::Trickle: {
            const std::size_t step = reply.trickleBytes;
            const double every = reply.trickleSeconds;
            if (reply.trickleLength) {
                res.set_content_provider(body->size(), reply.contentType,
                                         [this, body, step, every](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                             // The first piece leaves at once and a pause precedes
                                             // each later one. Ten bytes in steps of 4 go out as
                                             // 4, 4 and 2 with two pauses; the remaining length
                                             // caps the last piece.
                                             if (offset > 0 && !pause(every)) return false;
                                             sink.write(body->data() + offset, std::min(step, length));
                                             return true;
                                         });
                break;
            }
            res.set_chunked_content_provider(reply.contentType,
                                             [this, body, step, every](std::size_t offset, httplib::DataSink& sink) {
                                                 // With no announced length the provider itself has
                                                 // to signal the end.
                                                 if (offset >= body->size()) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 if (offset > 0 && !pause(every)) return false;
                                                 sink.write(body->data() + offset, std::min(step, body->size() - offset));
                                                 return true;
                                             });
            break;
        }
        case Reply::Shape::Stall:
            break;
        }
    };
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    server_->Put(".*", handle);
    server_->Delete(".*", handle);
    // A given port is taken or the start fails; 0 or less lets the system choose a free one.
    port_ = port > 0 ? (server_->bind_to_port("127.0.0.1", port) ? port : -1) : server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        std::fprintf(stderr, "loopback: cannot bind 127.0.0.1:%d\n", port);
        server_.reset();
        return false;
    }
    // The raw pointer stays valid because stop() joins this thread before it destroys the server.
    thread_ = std::thread([s = server_.get()] { s->listen_after_bind(); });
    // A stop before the accept loop runs would not reach it (and the join would hang);
    // connections made meanwhile wait in the backlog.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!server_->is_running()) {
        std::fprintf(stderr, "loopback: the server did not start listening\n");
        // The thread already exists here, so the full stop is needed to join it as well as to
        // release the server.
        stop();
        return false;
    }
    return true;
}

// The order matters: paused handlers are woken first, since the join would otherwise wait for
// their full delays, and the server object goes only after its thread has ended. A second call
// does nothing.
void Server::stop() {
    if (!server_) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that a pause cannot test the flag, miss the notification and then
        // sleep on.
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

// True when the whole time passed, false when the server is stopping. New requests also wake the
// wait, but the condition sends it back to sleep for the rest of the time.
bool Server::pause(double seconds) {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_.load(); });
}

std::string Server::host() const { return "127.0.0.1:" + std::to_string(port_); }

std::string Server::url(const std::string& path) const { return "https://" + host() + path; }

// Routes are searched from the newest, so adding one for the same method and path overrides the
// earlier one without removing it.
void Server::on(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_.push_back({method, path, std::move(handler)});
}

void Server::answer(const std::string& path, Reply reply) {
    on("*", path, [reply](const Request&) { return reply; });
}

void Server::serveFolder(const std::string& prefix, const fs::path& folder, bool contentLength) {
    std::lock_guard lock(mutex_);
    folders_.push_back({prefix, folder, contentLength});
}

void Server::fallback(Handler handler) {
    std::lock_guard lock(mutex_);
    fallback_ = std::move(handler);
}

// Recorded requests stay, and a handler already running is not affected, because dispatch() works
// on copies.
void Server::clearRoutes() {
    std::lock_guard lock(mutex_);
    routes_.clear();
    folders_.clear();
    fallback_ = nullptr;
}

// An exact route wins over folders, and folders over the fallback. Everything needed is copied
// under the lock and the handler is called after its release, so a handler may call on() itself
// and a slow one does not hold up other requests.
Reply Server::dispatch(const Request& r) {
    Handler handler, fallback;
    std::vector<Folder> folders;
    {
        std::lock_guard lock(mutex_);
        for (auto it = routes_.rbegin(); it != routes_.rend(); ++it)
            if (it->path == r.path && (it->method == "*" || it->method == r.method)) {
                handler = it->handler;
                break;
            }
        folders = folders_;
        fallback = fallback_;
    }
    if (handler) return handler(r);
    if (r.method == "GET") {
        for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
            std::string pre = it->prefix;
            // The added slash keeps "/assets" from matching "/assetsold/x".
            if (pre.empty() || pre.back() != '/') pre += '/';
            if (r.path.compare(0, pre.size(), pre) != 0) continue;
            const std::string rel = r.path.substr(pre.size());
            // A malformed path ends the search with 404, while a file that cannot be opened moves
            // on to the next older folder and finally to the fallback.
            if (!safeRelative(rel)) return Reply::html(404, "<html><body>Not found</body></html>");
            std::ifstream in(it->folder / rel, std::ios::binary);
            if (!in) continue;
            std::ostringstream bytes;
            bytes << in.rdbuf();
            Reply reply = it->contentLength ? Reply::json(std::move(bytes).str()) : Reply::noLength(std::move(bytes).str());
            reply.contentType = "application/octet-stream";
            return reply;
        }
    }
    if (fallback) return fallback(r);
    return Reply::html(404, "<html><body>Not found</body></html>");
}

std::vector<Request> Server::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t Server::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

bool Server::waitForRequests(std::size_t n, double seconds) const {
    std::unique_lock lock(mutex_);
    // Counts all requests since the object was made, so to wait for one more, pass the earlier
    // requestCount() plus one.
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return requests_.size() >= n; });
}

// Listens without ever calling accept. The system still completes TCP connections into the
// backlog, so a client connects and then waits in vain for the TLS answer. Port 0 lets the system
// choose, and getsockname reads the choice back; if any step fails, port_ keeps its initial value.
SilentPort::SilentPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) == 0 && ::listen(fd_, 16) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port_ = ntohs(addr.sin_port);
}

SilentPort::~SilentPort() {
    if (fd_ >= 0) ::close(fd_);
}

std::string SilentPort::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace loopback
