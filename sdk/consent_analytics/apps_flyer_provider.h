#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine.h"
#include "sdk/ads/provider_contracts.h"
#include "sdk/ads/qx_ad_tracker.h"

namespace platform {
class IAppsFlyer;
}

namespace sdk {

class FacebookProvider;

/// Hears the attribution plugin's messages; its object is named "AppsFlyerTrackerCallbacks".
class AppsFlyerTrackerCallbacks : public Component {
public:
    Event<const std::string&> ConversionDataEvent;

    void didReceiveConversionData(const std::string& json) { ConversionDataEvent.Raise(json); }
};

/// Reports installs, events, ad counts, purchases and returns to the attribution service. Events sent before launch
/// tracking has started wait for it; most other reports are dropped until then.
class AppsFlyerProvider : public Component, public IProvider, public IConsent {
public:
    using Values = std::map<std::string, std::string>;

    static inline StaticEvent<int> LevelReachedEvent;
    static inline StaticEvent<int, QXAdType> AdsWachedEvent;
    static inline StaticEvent<> ShowIapInGameEvent;
    static inline StaticEvent<> PurchaseEvent;
    static inline StaticEvent<bool> FBAccountConnectedEvent;
    static inline StaticEvent<> FBInviteCompleteEvent;
    static inline StaticEvent<const std::string&> JoinToClanEvent;
    /// Status, media source and campaign.
    static inline StaticEvent<const std::string&, const std::string&, const std::string&> ReceivedConversionDataEvent;

    /// The ad counts whose arrival is reported once.
    static constexpr int reportNumberOfWatchedAd[] = {10, 50, 75, 100, 200, 500};

    void Initialize(Ref<Object> parent, const StringList& ids) override;
    void SetConsent(bool hasConsent) override { consent = hasConsent; }
    void ChangeConsent(bool hasConsent) override;

    static bool IsInitialized();
    static bool DidReciveConversionData();
    static std::string GetValueFromRecivedConversionData(const std::string& key);

    static void StartTrackLaunch();
    static void SetCustomerUserId(const std::string& userId);
    static void LogEvent(const std::string& name, const std::string& value);
    static void LogEvent(const std::string& name, const std::optional<Values>& values);
    static void TrackPurchaseEvent(const std::string& purchaseId, const std::string& price, int quantity,
                                   const std::string& currency, bool isValidated = false);
    static void TrackSubscriptionEvent(const std::string& purchaseId, const std::string& price,
                                       const std::string& currency, bool sandbox);
    static void TrackLevelReached(int level, const std::vector<int>* levelsToTrack);
    static void TrackWatchedAds(QXAdType adType);
    static void TrackShowIapInGame();
    /// Tells whether the player is logged in to the social network, by the provider found at the start.
    static void TrackFacebookAccountConnect();
    static void TrackJoinToClan(const std::string& clanName);
    static void TrackTutorial(bool success, const std::string& contentId);
    static void TrackRate();
    static void TrackShare();
    static bool TryTrackEventOncePerUser(const std::string& name, const Values& values = {});

private:
    void OnDestroy() override;

    static platform::IAppsFlyer& Plugin();
    static void SendEvent(const std::string& name, const Values& values);
    static void ReceivedConversionData(const std::string& json);
    void OnFacebookIsReady();
    /// Follows the Facebook provider's invites, when there is one.
    void ConnectToFacebook();
    static void trackFbInviteFriend();

    std::string id;
    bool consent = false;
    Ref<FacebookProvider> fbProvider;
    static constexpr int fastPayment[] = {1, 2, 3};
    static constexpr int returns[] = {1, 3, 7, 14, 30, 50, 90, 180, 360, 540, 720};
};

}  // namespace sdk
