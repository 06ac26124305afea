#pragma once

#include <memory>
#include <optional>

#include "platform/net/web_message.h"

namespace platform {

/// Runs HTTP transfers side by side without a thread of its own. It knows no clock: time-outs are its user's job.
class HttpClient {
public:
    /// One request under way. Dropping it closes the connection; it must not outlive its client.
    class Transfer {
    public:
        virtual ~Transfer() = default;

        /// The outcome, once there is one.
        virtual std::optional<WebResponse>& Result() = 0;
        /// Bytes sent and received so far.
        virtual size_t BytesMoved() const = 0;
        /// The share of the answer that has arrived, 0..1; 0 while its length is unknown.
        virtual float Progress() const = 0;
    };

    HttpClient();
    HttpClient(const HttpClient&) = delete;
    ~HttpClient();

    std::unique_ptr<Transfer> Start(const WebRequestSettings& settings);

    /// Moves every transfer on as far as it can go without waiting.
    void Poll();
    /// Sleeps until a transfer can move, for `milliseconds` at most.
    void Wait(int milliseconds);

private:
    void* multi_;
};

}  // namespace platform
