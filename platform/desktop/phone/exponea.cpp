// The event service's analytics client: sessions as the client keeps them, and each command sent at once as a bulk of
// one, which the call log shows.

#include "platform/services/exponea.h"

#include <cmath>

#include "platform/desktop/phone/phone.h"
#include "platform/scene/time.h"
#include "platform/services/service.h"

namespace platform::desktop {
namespace {

constexpr const char* kService = "Exponea";
constexpr double kSessionTimeout = 60;
const double kAbsent = std::nan("");

class SimulatedExponea final : public IExponea {
public:
    void Configure(const std::string& projectToken, const std::string& appVersion) override {
        projectToken_ = projectToken;
        Phone::Instance().Record(kService, "Configure", {appVersion});
    }
    void SetSending(bool proxy, const std::string& bulkUrl, const std::string& projectId) override {
        Phone::Instance().Record(kService, "SetSending", {proxy ? "True" : "False", bulkUrl, projectId});
        proxy_ = proxy;
        bulkUrl_ = bulkUrl;
        projectId_ = projectId;
    }
    void SetSampler(Sampler sampler) override { sampler_ = std::move(sampler); }
    void SetSessionListeners(Notification started, Notification ended) override {
        started_ = std::move(started);
        ended_ = std::move(ended);
    }
    void SetAdvertisingIdSent(bool sent, const std::string& advertisingId) override {
        Phone::Instance().Record(kService, "SetAdvertisingIdSent", {sent ? "True" : "False", advertisingId});
        advertisingId_ = sent ? advertisingId : "";
    }

    void Track(const std::string& type, const Json& properties) override { Send("crm/events", type, properties); }
    void TrackSessionStart(const Json& properties) override { StartOrResume(properties); }
    void Identify(const std::string& registeredId, const Json& properties) override {
        Json command = properties;
        command["registered"] = registeredId;
        Send("crm/customers", "", command);
    }
    void TrackSessionStatus(bool paused, const Json& properties) override {
        if (!paused) return StartOrResume(properties);
        sessionEnd_ = CurrentTimestamp();
    }

    double SessionStartTimestamp() const override { return sessionStart_; }
    double SessionEndTimestamp() const override { return sessionEnd_; }
    double CurrentTimestamp() const override {
        return static_cast<double>(Calendar::UtcNow().UnixMilliseconds()) / 1000.0;
    }

private:
    void StartOrResume(const Json& properties) {
        const double now = CurrentTimestamp();
        const bool ended = !std::isnan(sessionEnd_);
        const double since = ended ? sessionEnd_ : sessionStart_;
        if (!std::isnan(sessionStart_) && now - since <= kSessionTimeout) {
            sessionEnd_ = kAbsent;  // resumed within the timeout: the same session goes on
            return;
        }
        if (!std::isnan(sessionStart_) && ended && ended_) ended_();
        sessionStart_ = now;
        sessionEnd_ = kAbsent;
        Json start = properties;
        if (!advertisingId_.empty()) start["advertising_id"] = advertisingId_;
        Send("crm/events", "session_start", start);
        if (started_) started_();
    }

    /// One bulk of one command. Only event commands are sampled.
    void Send(const std::string& command, const std::string& type, const Json& properties) {
        const bool sampled = command != "crm/events" || !sampler_ || sampler_(type);
        if (!proxy_ || sampled) Phone::Instance().Record(kService, "Send", {command, type, properties.Dump()});
        if (proxy_) Phone::Instance().Record(kService, "Bulk", {bulkUrl_, projectId_, command, type});
    }

    std::string projectToken_, bulkUrl_, projectId_, advertisingId_;
    bool proxy_ = false;
    Sampler sampler_;
    Notification started_, ended_;
    double sessionStart_ = kAbsent;
    double sessionEnd_ = kAbsent;
};

const StandIn kExponea("exponea", [](Phone&) { Service<IExponea>::Provide(std::make_shared<SimulatedExponea>()); });

}  // namespace
}  // namespace platform::desktop
