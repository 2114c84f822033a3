#include "DevServer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <httplib.h>

#include "Certificate.h"

namespace velmar::devserver {

namespace {
std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::optional<std::filesystem::path> makeTempDir() {
    auto pattern = (std::filesystem::temp_directory_path() / "velmar-devserver-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return std::nullopt;
    return std::filesystem::path(pattern);
}
}  // namespace

struct DevServer::Impl {
    Certificate certificate;
    std::unique_ptr<httplib::SSLServer> http;
};

DevServer::DevServer(DevServerOptions options)
    : options_(std::move(options)), game_(options_.game), assets_(options_.assetRoot) {}

DevServer::~DevServer() { stop(); }

bool DevServer::pause(std::uint32_t ms) {
    std::unique_lock lock(stopMutex_);
    return !stopCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

std::optional<std::string> DevServer::start() {
    if (impl_) return "already started";
    std::string error;
    auto certificate = Certificate::generate(options_.host, &error);
    if (!certificate) return "certificate: " + error;
    auto impl = std::make_unique<Impl>();
    impl->certificate = std::move(*certificate);
    impl->http = std::make_unique<httplib::SSLServer>(impl->certificate.cert.get(), impl->certificate.key.get());
    if (!impl->http->is_valid()) return "TLS server set-up failed";
    httplib::Server& http = *impl->http;
    http.set_payload_max_length(1 << 20);

    http.Post(kEndpoint, [this](const httplib::Request& req, httplib::Response& res) {
        Reply reply = game_.handle(req.body);
        if (options_.log) {
            static const char* actions[] = {"answer", "stall", "drop"};
            std::fprintf(stderr, "devserver: %s -> %d %s %.200s\n", reply.method.empty() ? "?" : reply.method.c_str(),
                         reply.status, actions[static_cast<int>(reply.action)], reply.body.c_str());
        }
        if (reply.action == Reply::Action::Stall) {
            pause(options_.stallLimitMs);
            res.status = 503;
            return;
        }
        if (reply.delayMs > 0 && !pause(reply.delayMs)) return;
        res.status = reply.status;
        if (reply.action == Reply::Action::Drop) {
            auto body = std::make_shared<std::string>(std::move(reply.body));
            res.set_content_provider(body->size(), reply.contentType,
                                     [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         sink.write(body->data(), body->size() / 2);
                                         return false;  // closes the connection midway
                                     });
            return;
        }
        res.set_content(reply.body, reply.contentType);
    });

    http.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        assets_.countRequest(req.path);
        const auto file = assets_.resolve(req.path);
        auto data = file ? readFile(*file) : std::nullopt;
        if (options_.log) std::fprintf(stderr, "devserver: GET %.200s -> %s\n", req.path.c_str(), data ? "file" : "404");
        if (!data) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        const AssetFault fault = assets_.faultFor(req.path);
        const std::string type = AssetHost::contentType(*file);
        auto body = std::make_shared<std::string>(std::move(*data));
        using K = AssetFault::Kind;
        switch (fault.kind) {
        case K::Fail:
            res.status = 500;
            res.set_content("asset host failure", "text/plain");
            return;
        case K::Stall:
            pause(options_.stallLimitMs);
            res.status = 503;
            return;
        case K::Truncate: res.set_content(body->substr(0, body->size() / 2), type); return;
        case K::NoLength:
            res.set_chunked_content_provider(type, [body](std::size_t offset, httplib::DataSink& sink) {
                const std::size_t n = std::min<std::size_t>(64 * 1024, body->size() - offset);
                if (n > 0) sink.write(body->data() + offset, n);
                if (offset + n >= body->size()) sink.done();
                return true;
            });
            return;
        case K::Drop:
            res.set_content_provider(body->size(), type, [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write(body->data(), body->size() / 2);
                return false;
            });
            return;
        case K::Slow: {
            // About twenty pieces spread over the given time, so progress shows.
            const std::size_t piece = std::max<std::size_t>(1, body->size() / 20 + 1);
            const std::uint32_t wait = fault.delayMs / 20;
            if (body->empty()) break;
            res.set_content_provider(body->size(), type,
                                     [this, body, piece, wait](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                         if (!pause(wait)) return false;
                                         sink.write(body->data() + offset, std::min(piece, length));
                                         return true;
                                     });
            return;
        }
        case K::Ok: break;
        }
        res.set_content(*body, type);
    });

    if (options_.port == 0) {
        port_ = http.bind_to_any_port(options_.host);
        if (port_ <= 0) return "cannot bind " + options_.host;
    } else {
        if (!http.bind_to_port(options_.host, options_.port)) return "cannot bind " + options_.host + ":" + std::to_string(options_.port);
        port_ = options_.port;
    }

    std::filesystem::path dir = options_.certDir;
    if (dir.empty()) {
        auto made = makeTempDir();
        if (!made) return "cannot make a temporary folder for the certificate";
        dir = *made;
        ownCertDir_ = true;
    }
    caFile_ = dir / "ca.pem";
    {
        std::ofstream out(caFile_, std::ios::binary | std::ios::trunc);
        out << impl->certificate.pem;
        if (!out.flush()) return "cannot write " + caFile_.string();
    }
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = false;
    }
    impl_ = std::move(impl);
    thread_ = std::thread([this] { impl_->http->listen_after_bind(); });
    // A stop before the loop runs would not reach it; connections meanwhile wait in the backlog.
    for (int i = 0; i < 5000 && !impl_->http->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::nullopt;
}

void DevServer::stop() {
    if (!impl_) return;
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopCv_.notify_all();
    impl_->http->stop();
    if (thread_.joinable()) thread_.join();
    impl_.reset();
    std::error_code ec;
    if (ownCertDir_) std::filesystem::remove_all(caFile_.parent_path(), ec);
    ownCertDir_ = false;
}

}  // namespace velmar::devserver
