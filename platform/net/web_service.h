#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/net/http_client.h"
#include "platform/net/web_request.h"

namespace platform {

/// Routes the run's web requests and ends them, in the order they were started, in each frame's delivery phase.
class WebService : public Referable {
public:
    static constexpr const char* kTimeoutError = "Request timeout";

    static WebService& Instance();

    WebService();
    ~WebService() override;

    /// Starts a request. With an `answer` nothing is sent, and that is delivered in the next frame.
    std::shared_ptr<WebRequest> Start(WebRequestSettings settings, std::optional<WebResponse> answer = {});

    float stallPatience = 3;  ///< See `WebRequest::SetStallPatience`.

private:
    using WallClock = std::chrono::steady_clock;

    struct Pending {
        std::shared_ptr<WebRequest> request;
        std::optional<WebResponse> answer;  ///< Known from the start for what never goes on the wire.
        int startFrame = 0;
        float secondsLeft = 0;
        size_t bytesMoved = 0;
        std::optional<WallClock::time_point> firstWait, lastProgress;
    };

    /// Answers a request on the spot, or gives nothing and leaves in `settings` the address to contact.
    std::optional<WebResponse> Route(WebRequestSettings& settings) const;
    void Deliver();
    void KeepUpWithTheWire();
    bool IsWorthWaitingFor(Pending& pending) const;

    std::unique_ptr<HttpClient> client_;  ///< Made by the first request that needs the wire.
    std::vector<Pending> pending_;
};

}  // namespace platform
