#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace loopback {

// One request as it arrived; `body` holds the raw bytes, never form-decoded.
struct Request {
    std::string method;
    std::string path;
    std::string query;
    std::map<std::string, std::string> headers;
    std::string body;
    std::string header(const std::string& name) const;
};

// How to answer. `shape` picks the misbehaviour a test needs.
struct Reply {
    enum class Shape {
        Whole,     // the body with a Content-Length
        NoLength,  // the body, chunked, without a Content-Length
        Drop,      // announce the whole length, send `dropAfter` bytes, close the connection
        Trickle,   // chunked, `trickleBytes` every `trickleSeconds`
        Stall,     // send nothing for `stallSeconds` (or until the server stops), then close
    };
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::map<std::string, std::string> headers;
    double delaySeconds = 0;  // wait before answering
    Shape shape = Shape::Whole;
    std::size_t dropAfter = 0;
    std::size_t trickleBytes = 1;
    double trickleSeconds = 0.05;
    bool trickleLength = false;  // Trickle with a Content-Length instead of chunked
    double stallSeconds = 3600;

    static Reply json(std::string body, int status = 200);
    static Reply html(int status, std::string page);
    static Reply stall(double seconds = 3600);
    static Reply drop(std::string body, std::size_t after);
    static Reply trickle(std::string body, std::size_t bytes, double seconds);
    static Reply noLength(std::string body, std::string contentType = "application/octet-stream");
};

using Handler = std::function<Reply(const Request&)>;

// An HTTPS server on 127.0.0.1 at an ephemeral port, running on its own threads,
// with a certificate signed by the process's loopback CA (Certificates::shared).
// Routes can be changed while it runs. Every request is recorded.
class Server {
public:
    Server();
    ~Server();  // stops
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds (`port` 0: an ephemeral one) and starts serving; false (with the reason
    // logged to stderr) on failure.
    bool start(int port = 0);
    void stop();
    int port() const { return port_; }
    std::string host() const;                      // "127.0.0.1:<port>"
    std::string url(const std::string& path) const;  // "https://127.0.0.1:<port>" + path
    static const std::filesystem::path& caFile();  // the CA to trust (VELMAR_CA_FILE)

    // `path` exact; `method` "GET", "POST" or "*". The newest route for a path wins.
    void on(const std::string& method, const std::string& path, Handler handler);
    void answer(const std::string& path, Reply reply);  // any method, always the same reply
    // GET <prefix>/<relative path> from `folder`; only [A-Za-z0-9._-] segments, no "..".
    void serveFolder(const std::string& prefix, const std::filesystem::path& folder, bool contentLength = true);
    // Answers what no route or folder does (instead of 404).
    void fallback(Handler handler);
    void clearRoutes();

    std::vector<Request> requests() const;
    std::size_t requestCount() const;
    // Waits (really) until `n` requests have arrived, at most `seconds`.
    bool waitForRequests(std::size_t n, double seconds) const;

private:
    struct Route {
        std::string method;
        std::string path;
        Handler handler;
    };
    struct Folder {
        std::string prefix;
        std::filesystem::path folder;
        bool contentLength;
    };
    Reply dispatch(const Request& r);
    bool pause(double seconds);  // false when the server stops meanwhile

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::atomic<bool> stopping_{false};
    std::vector<Route> routes_;
    std::vector<Folder> folders_;
    Handler fallback_;
    std::vector<Request> requests_;
};

// A TCP port that accepts connections and never answers, not even the TLS
// handshake: for the client's connect-phase bound.
class SilentPort {
public:
    SilentPort();
    ~SilentPort();
    int port() const { return port_; }
    std::string url(const std::string& path) const;

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace loopback
