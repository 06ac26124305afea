#pragma once

#include <deque>
#include <set>
#include <string>
#include <utility>

#include "platform/core/date_time.h"
#include "platform/core/json.h"
#include "platform/engine.h"
#include "sdk/ads/provider_contracts.h"

namespace platform {
class IExponea;
}

namespace sdk {

/// How much of the event stream an install sends; drawn once per install.
enum class ExponeaSampling { full_tracking, essential_tracking, not_tracking };

namespace QX {

/// The face through which the game and the SDK send events to the analytics service and hear of its sessions.
class Exponea {
public:
    static inline StaticEvent<> SessionStartEvent;
    static inline StaticEvent<> SessionEndEvent;
    static inline StaticEvent<> FirstRunEvent;
    static inline StaticEvent<> UpdateExponeaParametersEvent;
    static inline StaticEvent<> ExponeaReadyEvent;
    /// Purchase key, price, currency and base cost.
    static inline StaticEvent<const std::string&, const std::string&, const std::string&, const std::string&>
        PurchaseSuccsefullEvent;

    void OnSessionStart() { SessionStartEvent->Raise(); }
    void OnSessionEnd() { SessionEndEvent->Raise(); }
    void OnFirstRun() { FirstRunEvent->Raise(); }
    void OnUpdateExponeaParameters() { UpdateExponeaParametersEvent->Raise(); }
    void OnExponeaReady() { ExponeaReadyEvent->Raise(); }
    void OnPurchaseSuccesfull(const std::string& purchaseKey, const std::string& price, const std::string& currency,
                              const std::string& baseCost) {
        PurchaseSuccsefullEvent->Raise(purchaseKey, price, currency, baseCost);
    }

    static void TrackEvent(const std::string& name);
    /// `properties` is an object; its members win over the standard properties of the same key.
    static void TrackEvent(const std::string& name, const platform::Json& properties);
    static void Identify(const std::string& identity);
    static void UpdateExponeaParemeter(const std::string& key, const platform::Json& value);
    static void UpdateExponeaParemeters(const platform::Json& parameters);
    static int GetSessionNumber();
    /// Empty without a running provider.
    static std::string GetBaseCost(const std::string& purchaseKey);
};

}  // namespace QX

/// Reports sessions, the first run and the game's events to the analytics service, with standard properties on every
/// event. Events wait in a queue while they may not be sent: while the game's own identity is awaited, and while the
/// player refuses analytics.
class ExponeaProvider : public Component, public IProvider {
public:
    /// The running provider; absent while switched off.
    static Ref<ExponeaProvider> Instance();

    void Initialize(Ref<Object> parent, const StringList& ids) override;

    static void TrackEvent(const std::string& name);
    static void TrackEvent(const std::string& name, const platform::Json& properties);
    static void Identify(const std::string& identity);
    static void UpdateExponeaParemeter(const std::string& key, const platform::Json& value);
    static void UpdateExponeaParemeters(const platform::Json& parameters);
    static void AnyParametersWasSet();
    static bool ShouldSentEvent(const std::string& eventName);
    static int GetSessionNumber();
    static std::string Country();
    /// False while the game's own identity is awaited or analytics consent is refused.
    static bool CanSendingEvent();
    static const platform::Json& StandardParameters();

    std::string GetBaseCost(const std::string& purchaseKey) const;
    void OnPurchaseSuccesfull(const std::string& purchaseKey, const std::string& price, const std::string& currency,
                              const std::string& baseCost);

    ExponeaSampling Sampling() const { return sampling; }
    bool IsSessionActive() const { return isSessionActive; }
    /// Seconds of the current session; counted up to `until` (seconds since 1970) when given.
    float GetActualDuration(double until = std::nan("")) const;
    double GetActualTimeInGame() const;

private:
    void OnApplicationPause(bool paused) override;

    static void CheckCountry();
    /// The game supplies the identity and has not yet.
    static bool AwaitsIdentity();
    static void PutEventToWaitingQueue(const std::string& name, const platform::Json& properties);
    void SetSampling();
    void CheckKeyEvents();
    void trackEvent(const std::string& name, const platform::Json* properties);
    void IdentifyInstance(const std::string& identity);
    void OnConsentsReady();
    /// Tells the client whether a session start carries the advertising id, and the id only when it does.
    void HandAdvertisingId();
    /// Puts the maker's id that the answer allows in place of the one made before it.
    void RefreshKorvaneId();
    Routine CatchUpAfterConsent();
    void UpdateSessionParameters();
    void LogParameters() const;
    Routine ResolveWaitingQueue();
    void OnSessionStart();
    void OnSessionEnd();
    void OnFirstRun();
    platform::IExponea& Client() const;

    ExponeaSampling sampling = ExponeaSampling::full_tracking;
    std::set<std::string> keyEvents{"session_start", "session_end", "purchase", "gems_payment", "payment", "first_run"};
    double sessionThreshold = 20;
    platform::DateTime startSessionTime;
    bool isSessionActive = false;
    bool isExponeaReady = false;
    bool analyticsAllowed = true;  ///< The analytics consent at the last consent answer.
    QX::Exponea exponea;
};

}  // namespace sdk
