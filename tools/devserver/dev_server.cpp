/*
 * Runs an HTTP server on the loopback address that answers from registered handlers first and from
 * files second, and that can be told to misbehave for chosen paths. Protocol objects put their
 * install functions in a list, which the constructor works through before it binds the port and
 * starts the listening thread. Each request is then converted, logged, possibly held back or
 * spoiled, and matched to a route. One mutex guards the state that the library's threads share
 * with the server's owner.
 */
#include "tools/devserver/dev_server.h"

#include <httplib.h>

#include "platform/core/text.h"
#include "platform/reflect/register.h"

namespace tools {
namespace {

std::vector<void (*)(DevServer&)>& Protocols() {
    // Created on first use, so that a Protocol built during static initialisation finds the list
    // ready, whatever order the source files are initialised in.
    static std::vector<void (*)(DevServer&)> protocols;
    return protocols;
}

/// The library lets five connections wait. An ad's reports come a dozen at once, and one that is turned away tries
/// again only a second later.
struct RoomyServer : httplib::Server {
    // Listening again on the same socket replaces its backlog. The socket exists only once the
    // port is bound, so this has to come after that.
    void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

ServerRequest Describe(const httplib::Request& raw) {
    ServerRequest request{.method = raw.method, .path = raw.path, .target = raw.target, .body = raw.body};
    for (const auto& [name, value] : raw.params) request.fields.Set(name, value);
    for (const auto& [name, part] : raw.files) request.fields.Set(name, part.content);
    // HTTP header names ignore case, so they are stored in lower case and must be looked up that
    // way.
    for (const auto& [name, value] : raw.headers) request.headers.Set(ToLower(name), value);
    return request;
}

bool Fits(std::string_view route, std::string_view path) {
    return route.ends_with('*') ? path.starts_with(route.substr(0, route.size() - 1)) : path == route;
}

}  // namespace

Protocol::Protocol(void (*install)(DevServer&)) { Protocols().push_back(install); }

DevServer::DevServer(Path dataFolder, int port)
    : dataFolder_(std::move(dataFolder)), server_(std::make_unique<RoomyServer>()) {
    // Installing before the port is bound means that no request can arrive ahead of the routes.
    for (const auto install : Protocols()) install(*this);

    const auto handle = [this](const httplib::Request& raw, httplib::Response& response) {
        const ServerReply reply = Answer(Describe(raw));
        response.status = reply.status;
        if (!reply.location.empty()) response.set_header("Location", reply.location);
        response.set_content(reply.body, reply.contentType);
    };
    server_->Get(".*", handle).Post(".*", handle).Put(".*", handle).Delete(".*", handle);
    // A connection that is kept alive, or stalled, holds a thread, and would hold up the end too.
    constexpr size_t kThreads = 32;
    server_->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    server_->set_keep_alive_max_count(1).set_tcp_nodelay(true);
    // The library shares the port with any other server that asks for it, and the system then hands each connection
    // to one of them at random: a second server on a taken port would say it listens while half the requests went to
    // the first. Only the address is reused, so that a server started again binds while old connections linger.
    server_->set_socket_options([](socket_t socket) {
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    constexpr const char* kLoopback = "127.0.0.1";
    // Port 0 lets the system choose one. Failure ends up as -1 either way.
    port_ = port == 0 ? server_->bind_to_any_port(kLoopback) : server_->bind_to_port(kLoopback, port) ? port : -1;
    if (port_ < 0) Fail("cannot listen on port {}", port);
    static_cast<RoomyServer&>(*server_).WidenBacklog();
    // The wait after this lets callers connect as soon as the constructor returns, and makes sure
    // that a quick destruction finds a running server to stop.
    listener_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
}

DevServer::~DevServer() {
    {
        const std::lock_guard lock(mutex_);
        // Stalled requests must be woken before the join, which waits for the threads they hold.
        // Setting the flag under the lock keeps a thread about to sleep from missing the call.
        stopping_ = true;
    }
    troubleChanged_.notify_all();
    server_->stop();
    listener_.join();
}

void DevServer::Route(std::string path, Handler handler) {
    const std::lock_guard lock(mutex_);
    // Goes in at the front, and the first fit wins, so a later route overrides an earlier one for
    // the same path.
    routes_.emplace(routes_.begin(), std::move(path), std::move(handler));
}

std::string ServiceSetting(const DevServer& server, std::string_view name) {
    // Read afresh on each call, so edits to the file show up without a restart. A missing file
    // counts as an empty object.
    const Json settings =
        Json::Parse(ReadFile(server.DataFolder() / "Quorix/common/service_settings.json").value_or("{}"));
    return settings[name].TextOr("");
}

void DevServer::Serve(std::string path, std::string body) {
    Route(std::move(path), [body = std::move(body)](const ServerRequest&) { return ServerReply{body}; });
}

void DevServer::Misbehave(const std::string& prefix, Trouble trouble) {
    const std::lock_guard lock(mutex_);
    // Erasing first moves a known prefix to the end, where TroubleFor takes it as the newest. The
    // notification lets stalled requests look again, so setting None releases them.
    troubles_.erase(prefix);
    troubles_.Set(prefix, trouble);
    troubleChanged_.notify_all();
}

void DevServer::Set(const std::string& name, std::string value) {
    const std::lock_guard lock(mutex_);
    facts_.Set(name, std::move(value));
}

std::string DevServer::Get(const std::string& name, std::string fallback) const {
    const std::lock_guard lock(mutex_);
    return facts_.GetOr(name, std::move(fallback));
}

std::vector<ServerRequest> DevServer::Requests(std::string_view prefix) const {
    const std::lock_guard lock(mutex_);
    std::vector<ServerRequest> found = requests_;
    std::erase_if(found, [&](const ServerRequest& request) { return !request.path.starts_with(prefix); });
    return found;
}

void DevServer::Watch(std::function<void(const ServerRequest&)> watcher) {
    const std::lock_guard lock(mutex_);
    watcher_ = std::move(watcher);
}

Trouble DevServer::TroubleFor(std::string_view path) const {
    Trouble newest = Trouble::None;
    // The last fitting entry wins, not the longest prefix: Fail for "/" followed by None for
    // "/ads" spares "/ads/x" alone. Call it with the mutex held, as Answer does.
    for (const auto& [prefix, trouble] : troubles_) newest = path.starts_with(prefix) ? trouble : newest;
    return newest;
}

ServerReply DevServer::Answer(const ServerRequest& request) {
    std::unique_lock lock(mutex_);
    // Logged before any trouble applies, so failed and stalled requests show up in Requests too.
    requests_.push_back(request);
    if (watcher_) watcher_(request);
    // Waiting gives up the lock, so other requests go on meanwhile. Otherwise it is held through
    // the watcher and the handler, which makes requests take turns.
    troubleChanged_.wait(lock, [&] { return stopping_ || TroubleFor(request.path) != Trouble::Stall; });

    // Looked up again because it may have changed during the wait. It can still be Stall only when
    // the server is stopping, and the request then fails.
    const Trouble trouble = TroubleFor(request.path);
    if (trouble == Trouble::Fail || trouble == Trouble::Stall)
        return {"<html><body>Service unavailable</body></html>", 503, "text/html"};
    if (trouble == Trouble::Garbage) return {"\x89\xff<{[\"\x01 this is nothing that anybody can read"};
    ServerReply reply = AnswerSoundly(request);
    // Cut before the length header is worked out, so the client sees a complete reply with half a
    // body.
    if (trouble == Trouble::Truncate) reply.body.resize(reply.body.size() / 2);
    return reply;
}

ServerReply DevServer::AnswerSoundly(const ServerRequest& request) const {
    for (const auto& [route, handler] : routes_) {
        if (Fits(route, request.path)) return handler(request);
    }
    // A file in the first folder hides one of the same name in the second.
    for (const char* folder : {"DevServer", "Bundled"}) {
        const auto file = SafeJoin(dataFolder_ / folder, TrimStart(request.path, "/"));
        if (auto bytes = file ? ReadFile(*file) : std::nullopt)
            return {std::move(*bytes), 200, "application/octet-stream"};
    }
    return {"Not found", 404};
}

REGISTER_ENUM(Trouble, None, Stall, Fail, Garbage, Truncate);

}  // namespace tools
