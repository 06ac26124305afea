/*
 * Decides how each web request is answered and ends it in a later frame. `Start` lets `Route`
 * answer locally, refuse, or rewrite the address, and opens a transfer only when no answer came
 * back. All requests then wait in one queue, which `Deliver` walks once per delivery phase: it
 * polls the client, finishes what has a result or has run out of time, and drops what is done.
 * Under a stepped clock it first blocks for running transfers, within `stallPatience`.
 */
#include "platform/net/web_service.h"

#include <algorithm>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/net/web_address.h"
#include "platform/scene/engine_loop.h"
#include "platform/scene/time.h"
#include "platform/services/device.h"

namespace platform {
namespace {

constexpr std::string_view kBundledHost = "bundled.invalid";
constexpr std::string_view kBundledFolder = "Bundled";
constexpr const char* kUnresolvedError = "Cannot resolve destination host";
constexpr int kWaitSliceMs = 20;

/// A line break in any of these would let outside text add headers, or a whole second request.
bool IsWellFormed(const WebRequestSettings& settings) {
    const auto isOneLine = [](std::string_view text) {
        // The length is given because the zero byte would otherwise end the set after two
        // characters.
        return text.find_first_of(std::string_view("\r\n\0", 3)) == text.npos;
    };
    return isOneLine(settings.url) && isOneLine(settings.method) &&
           std::ranges::all_of(settings.headers, [&](const auto& h) { return isOneLine(h.first + h.second); });
}

WebResponse AnswerFromBundle(const WebAddress& address, size_t sizeLimit) {
    // Query and fragment are cut off before unescaping, so an escaped "?" stays part of the file
    // name.
    const std::string path = UrlUnescape(address.rest.substr(0, address.rest.find_first_of("?#")), UrlSpace::Percent);
    // Strips leading slashes to get a relative path. The `min` covers a path that is empty or all
    // slashes, where the search finds nothing and the result is empty.
    const std::string_view relative = std::string_view(path).substr(std::min(path.find_first_not_of('/'), path.size()));
    const std::optional<Path> file = SafeJoin(Engine::Options().dataFolder / kBundledFolder, relative);
    std::optional<std::string> content = file && FileExists(*file) ? ReadFile(*file) : std::nullopt;
    if (!content) return {.status = 404};
    if (content->size() > sizeLimit) return {.error = kAnswerTooLargeError};
    return {.status = 200, .body = std::move(*content)};
}

}  // namespace

WebService& WebService::Instance() {
    static RunLocal<WebService> instance;
    return *instance;
}

WebService::WebService() { Engine::On(Phase::Deliver).Subscribe(this, &WebService::Deliver); }

WebService::~WebService() {
    // Callers may still hold these requests. Aborting ends their wait and releases the transfers
    // while `client_` is alive, as a transfer must not outlive its client.
    for (const Pending& pending : pending_) pending.request->Abort();
}

std::shared_ptr<WebRequest> WebService::Start(WebRequestSettings settings, std::optional<WebResponse> answer) {
    // Written as a negation so that NaN gets the default as well as 0 and negative values.
    if (!(settings.timeout > 0)) settings.timeout = WebRequestSettings().timeout;
    auto request = std::make_shared<WebRequest>();
    // Must run before the address is copied below, because it may rewrite `settings.url`.
    if (!answer) answer = Route(settings);
    // The address in use, so that what a caller logs of it names the server that was asked.
    request->url_ = settings.url;
    if (!answer) {
        if (!client_) client_ = std::make_unique<HttpClient>();
        request->transfer_ = client_->Start(settings);
    }
    pending_.push_back({request, std::move(answer), Time::FrameCount(), settings.timeout});
    return request;
}

std::optional<WebResponse> WebService::Route(WebRequestSettings& settings) const {
    settings.url = Trim(settings.url);
    const std::optional<WebAddress> address = WebAddress::Parse(settings.url);
    if (!address) return WebResponse{.error = "Not an http or https address"};
    if (!IsWellFormed(settings)) return WebResponse{.error = "Malformed request"};
    // Rewritten first, so that a request that fails offline names the server that it was meant for.
    const std::string& server = Engine::Options().server;
    const bool isForServer = address->IsPlaceholder() && !server.empty();
    // `address` owns its strings, so it stays valid after this. A server "host/" and a rest of
    // "/a?b=1" give "host/a?b=1".
    if (isForServer) settings.url = TrimEnd(server, "/") + address->rest;
    // Comes before the bundled files, so requests for those fail too while the device is offline.
    if (!Device::IsOnline()) return WebResponse{.error = kUnresolvedError};
    if (!address->IsPlaceholder() || isForServer) return std::nullopt;
    if (address->host == kBundledHost) return AnswerFromBundle(*address, settings.sizeLimit);
    return WebResponse{.error = kUnresolvedError};
}

void WebService::Deliver() {
    if (pending_.empty()) return;
    // Done before the loop, so that answers arriving now are delivered in this same frame.
    if (client_) KeepUpWithTheWire();
    for (Pending& pending : pending_) {
        WebRequest& request = *pending.request;
        // Keeps a request from ending in the frame that started it, even when its answer was known
        // at once.
        if (request.IsDone() || pending.startFrame == Time::FrameCount()) continue;
        pending.secondsLeft -= Time::RealDelta();
        // The result is tested before the time, so an answer that arrives in the frame the time
        // runs out still counts.
        if (std::optional<WebResponse>& answer = request.transfer_ ? request.transfer_->Result() : pending.answer) {
            request.Finish(std::move(*answer));
        } else if (pending.secondsLeft <= 0) {
            request.Finish({.error = kTimeoutError});
        }
    }
    std::erase_if(pending_, [](const Pending& pending) { return pending.request->IsDone(); });
}

void WebService::KeepUpWithTheWire() {
    client_->Poll();
    if (!Engine::Options().steppedClock) return;
    // `count_if` rather than `any_of`, because the test also updates each transfer's progress
    // times, and stopping at the first hit would leave later ones stale.
    while (std::ranges::count_if(pending_, [this](Pending& pending) { return IsWorthWaitingFor(pending); }) > 0) {
        client_->Wait(kWaitSliceMs);
        client_->Poll();
    }
}

bool WebService::IsWorthWaitingFor(Pending& pending) const {
    HttpClient::Transfer* transfer = pending.request->transfer_.get();
    if (!transfer || transfer->Result()) return false;
    const WallClock::time_point now = WallClock::now();
    // Both times start at the first call, but only this one restarts when bytes move. With a
    // patience of 3, a transfer that moves a byte every second is still let go 3 seconds after its
    // first wait.
    if (!pending.lastProgress || transfer->BytesMoved() != pending.bytesMoved) pending.lastProgress = now;
    pending.bytesMoved = transfer->BytesMoved();
    if (!pending.firstWait) pending.firstWait = now;

    // A server that trickles must not hold the frame loop for the request's whole time-out: past the patience, in all,
    // the request goes on without being waited for, as under a measured clock.
    using Seconds = std::chrono::duration<float>;
    return now - *pending.lastProgress < Seconds(stallPatience) && now - *pending.firstWait < Seconds(stallPatience);
}

}  // namespace platform
