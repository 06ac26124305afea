#pragma once

#include <functional>
#include <string>

#include "platform/core/json.h"

namespace platform {

/// The analytics client of the event service. It opens and ends sessions by itself: a start or resume more than
/// 60 seconds after the last end (or, with no end, the last start) ends the old session and opens a new one.
class IExponea {
public:
    using Notification = std::function<void()>;
    /// Whether a tracked event of this type may leave with the next bulk.
    using Sampler = std::function<bool(const std::string& eventType)>;

    virtual ~IExponea() = default;

    virtual void Configure(const std::string& projectToken, const std::string& appVersion) = 0;
    /// Where each bulk goes. With `proxy` on, the bulk goes sampled to the service and whole to `bulkUrl`, with
    /// `projectId` beside the commands; otherwise to the service only, unsampled.
    virtual void SetSending(bool proxy, const std::string& bulkUrl, const std::string& projectId) = 0;
    virtual void SetSampler(Sampler sampler) = 0;
    virtual void SetSessionListeners(Notification started, Notification ended) = 0;
    /// At a session start the client adds the device's advertising id unless this is off.
    virtual void SetAdvertisingIdSent(bool sent, const std::string& advertisingId) = 0;

    virtual void Track(const std::string& type, const Json& properties) = 0;
    virtual void TrackSessionStart(const Json& properties) = 0;
    virtual void Identify(const std::string& registeredId, const Json& properties) = 0;
    /// Paused only records the session's end; resumed works as a start or resume.
    virtual void TrackSessionStatus(bool paused, const Json& properties) = 0;

    // Seconds since 1970; not a number when absent.
    virtual double SessionStartTimestamp() const = 0;
    virtual double SessionEndTimestamp() const = 0;
    virtual double CurrentTimestamp() const = 0;
};

}  // namespace platform
