/*
 * Runs the loopback server behind two handlers: POSTs to the game endpoint go to the GameServer,
 * and the fallback answers GETs with files from the asset host. Each handler works out the normal
 * answer, then turns the chosen action or fault into a reply that the loopback server plays out.
 * http_ is set only once the server is listening and cleared by stop(). The handlers capture this,
 * so the destructor stops the server first.
 */
#include "DevServer.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "loopback/LoopbackServer.h"

namespace velmar::devserver {

namespace {
using Wire = loopback::Reply;

// Only a file that cannot be opened gives nullopt; an empty one gives an empty string and is
// served as such.
std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return std::move(out).str();
}

Wire notFound() { return Wire::html(404, "<html><body>Not found</body></html>"); }
}  // namespace

// The later initialisers read options_ because the parameter has been moved from. This needs
// options_ declared ahead of game_ and assets_, since members are initialised in declaration
// order.
DevServer::DevServer(DevServerOptions options)
    : options_(std::move(options)), game_(options_.game), assets_(options_.assetRoot) {}

DevServer::~DevServer() { stop(); }

int DevServer::port() const { return http_ ? http_->port() : 0; }
std::string DevServer::hostPort() const { return http_ ? http_->host() : std::string(); }
const std::filesystem::path& DevServer::caFile() { return loopback::Server::caFile(); }

// Returns nullopt on success and the reason otherwise.
std::optional<std::string> DevServer::start() {
    if (http_) return "already started";
    auto http = std::make_unique<loopback::Server>();

    http->on("POST", kEndpoint, [this](const loopback::Request& req) {
        const devserver::Reply answer = game_.handle(req.body);
        if (options_.log) {
            // Indexed by the action's numeric value, so the names must keep the order of
            // Reply::Action.
            static const char* actions[] = {"answer", "stall", "drop", "trickle"};
            std::fprintf(stderr, "devserver: %s -> %d %s %.200s\n", answer.method.empty() ? "?" : answer.method.c_str(),
                         answer.status, actions[static_cast<int>(answer.action)], answer.body.c_str());
        }
        switch (answer.action) {
        case devserver::Reply::Action::Stall: return Wire::stall(options_.stallSeconds);
        case devserver::Reply::Action::Drop: {
            // The connection breaks after half the body, rounded down: 50 bytes of 101.
            Wire r = Wire::drop(answer.body, answer.body.size() / 2);
            r.contentType = answer.contentType;
            return r;
        }
        case devserver::Reply::Action::Trickle: {
            // Sends one byte at a time, with delayMs turned into seconds: 20 ms becomes 0.02.
            Wire r = Wire::trickle(answer.body, 1, answer.delayMs / 1000.0);
            r.contentType = answer.contentType;
            return r;
        }
        case devserver::Reply::Action::Answer: break;
        }
        Wire r = Wire::json(answer.body, answer.status);
        r.contentType = answer.contentType;
        r.delaySeconds = answer.delayMs / 1000.0;
        return r;
    });

    http->fallback([this](const loopback::Request& req) {
        if (req.method != "GET") return notFound();
        assets_.countRequest(req.path);
        // A social picture's path is swapped for the file behind it, and other paths are used as
        // they came. The user list is read under the game's lock. Counts and faults keep to the
        // requested path, so a fault must be set on that one.
        const auto picture =
            game_.locked([&](GameServer& g) { return socialPicturePath(req.path, g.config().socialUsers); });
        const auto file = assets_.resolve(picture.value_or(req.path));
        auto data = file ? readFile(*file) : std::nullopt;
        if (options_.log) std::fprintf(stderr, "devserver: GET %.200s -> %s\n", req.path.c_str(), data ? "file" : "404");
        if (!data) return notFound();
        // Asked only once the file has been read, so a missing file answers 404 whatever fault is
        // set.
        const AssetFault fault = assets_.faultFor(req.path);
        const std::string type = AssetHost::contentType(*file);
        Wire r = Wire::json(std::move(*data));
        using K = AssetFault::Kind;
        switch (fault.kind) {
        case K::Fail: return Wire::html(500, "<html><body>Asset host failure</body></html>");
        case K::Redirect: {
            Wire moved = Wire::html(302, "<html><body>Moved</body></html>");
            moved.headers["Location"] = "https://" + fault.host + req.path;
            return moved;
        }
        case K::Stall: return Wire::stall(options_.stallSeconds);
        case K::Truncate: r.body.resize(r.body.size() / 2); break;
        case K::NoLength: r = Wire::noLength(std::move(r.body)); break;
        case K::Drop: {
            // The size is taken first because the next line moves the body away, and argument
            // order is not fixed.
            const std::size_t half = r.body.size() / 2;
            r = Wire::drop(std::move(r.body), half);
            break;
        }
        case K::Slow: {
            // About twenty pieces over the given time, with the length announced so progress shows.
            const std::size_t size = r.body.size();
            // The + 1 keeps a piece from being empty: 1000 bytes go as 20 pieces of up to 51. A
            // 10-byte file makes only ten pieces and so takes about half the time.
            r = Wire::trickle(std::move(r.body), size / 20 + 1, fault.delayMs / 1000.0 / 20);
            r.trickleLength = true;
            break;
        }
        case K::Ok: break;
        }
        // Set after the switch because some cases replace r entirely. Failure, redirect and stall
        // have already returned with their own replies.
        r.contentType = type;
        return r;
    });

    try {
        caFile();  // made here, so that a failure is reported now
        if (!http->start(options_.port)) return "cannot serve on 127.0.0.1:" + std::to_string(options_.port);
    } catch (const std::exception& e) {
        return e.what();
    }
    // Until this point the server is local, so a failed start destroys it and leaves start() free
    // to be called again.
    http_ = std::move(http);
    // The picture host is this server's own address, known once it is up. The lock is needed
    // because requests may already be running.
    game_.locked([&](GameServer& g) { g.config().pictureHost = http_->host(); });
    return std::nullopt;
}

// Does nothing when not running, so the destructor can call it after an explicit stop().
void DevServer::stop() {
    if (!http_) return;
    http_->stop();
    http_.reset();
}

}  // namespace velmar::devserver
