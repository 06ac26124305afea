#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/core/files.h"
#include "platform/core/json.h"

namespace httplib {
class Server;
}

namespace tools {

using namespace platform;

struct ServerRequest {
    std::string method;
    std::string path;
    std::string target;                            ///< The path and the query, as they were sent.
    OrderedMap<std::string, std::string> fields;   ///< Of the query and of a form, decoded.
    OrderedMap<std::string, std::string> headers;  ///< Under lower-case names.
    std::string body;
};

struct ServerReply {
    std::string body;
    int status = 200;
    std::string contentType = "text/plain";
    std::string location;  ///< Of a redirect.

    static ServerReply Of(const Json& json, int status = 200) { return {json.Dump(), status, "application/json"}; }
};

/// How the server misbehaves.
enum class Trouble { None, Stall, Fail, Garbage, Truncate };

/// Plays all the maker's servers on the loopback address, on threads of its own.
///
/// A request is answered by the newest route that fits it, else by a file of the data's folder DevServer, else by one
/// of its folder Bundled. Handlers run one at a time and must not touch the engine.
class DevServer {
public:
    using Handler = std::function<ServerReply(const ServerRequest&)>;

    /// Port 0 takes any free one. A port that is in use is a fault.
    explicit DevServer(Path dataFolder, int port = 0);
    ~DevServer();

    /// What to give the game as --server.
    std::string Url() const { return fmt::format("http://127.0.0.1:{}", port_); }
    const Path& DataFolder() const { return dataFolder_; }

    /// Answers one path, or with a "*" at its end all that begin so.
    void Route(std::string path, Handler handler);
    void Serve(std::string path, std::string body);
    /// Applies to the paths that begin with `prefix`, until `Trouble::None` ends it.
    void Misbehave(const std::string& prefix, Trouble trouble);

    /// Facts that protocols read, such as "country".
    void Set(const std::string& name, std::string value);
    std::string Get(const std::string& name, std::string fallback = {}) const;

    /// The requests so far whose path begins with `prefix`, oldest first.
    std::vector<ServerRequest> Requests(std::string_view prefix = {}) const;
    /// Tells of each request as it comes, on one of the server's threads.
    void Watch(std::function<void(const ServerRequest&)> watcher);

private:
    ServerReply Answer(const ServerRequest& request);
    ServerReply AnswerSoundly(const ServerRequest& request) const;
    Trouble TroubleFor(std::string_view path) const;

    Path dataFolder_;
    int port_ = 0;
    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;

    mutable std::recursive_mutex mutex_;
    std::condition_variable_any troubleChanged_;
    bool stopping_ = false;
    std::vector<std::pair<std::string, Handler>> routes_;
    OrderedMap<std::string, Trouble> troubles_;
    OrderedMap<std::string, std::string> facts_;
    std::vector<ServerRequest> requests_;
    std::function<void(const ServerRequest&)> watcher_;
};

/// One of the SDK's service settings, from the data's folder: the salts and keys that the servers share with it.
std::string ServiceSetting(const DevServer& server, std::string_view name);

/// Teaches every server one protocol. Define it at the foot of that protocol's own file in protocols/:
///
///     const Protocol kEcho([](DevServer& server) { server.Route("/echo", ...); });
class Protocol {
public:
    explicit Protocol(void (*install)(DevServer&));
};

}  // namespace tools
