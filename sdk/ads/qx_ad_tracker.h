#pragma once

#include "sdk/ads/qx_activity_tracker.h"

namespace sdk {

enum class QXAdType { interstitial, banner, interactive_icon, video, moreGames };

/// Reports the install, and every ad requested, displayed and clicked, to the maker's tracking server. Until the SDK
/// and the consents are ready it counts but sends nothing.
class QXAdTracker : public Component {
public:
    // Raised only while tracking is on.
    static inline StaticEvent<const std::string& /*provider*/, QXAdType> RequestWasTrackedEvent;
    static inline StaticEvent<const std::string& /*provider*/, QXAdType> DisplayWasTrackedEvent;
    static inline StaticEvent<const std::string& /*provider*/, QXAdType> ClickedWasTrackedEvent;
    static inline StaticEvent<> InstallWasTrackedEvent;
    static inline StaticEvent<> ShowMGTrackedEvent;
    static inline StaticEvent<const std::string&> SelectMGAppEvent;

    /// Absent before `Initialize`.
    static Ref<QXAdTracker> Instance();
    void Initialize();

    /// Sent once for each installation.
    void TrackInstall();
    void RegisterInstallAfterReceivedPushToken(std::string_view token);

    void TrackRequest(const std::string& provider, QXAdType adType, const std::string& promotedApp,
                      const std::string& variant, const std::string& creative);
    void TrackDisplay(const std::string& provider, QXAdType adType, const std::string& promotedApp,
                      const std::string& variant, const std::string& creative);
    void TrackClick(const std::string& provider, QXAdType adType, const std::string& promotedApp,
                    const std::string& variant, const std::string& creative);
    /// The more-games window was shown; an app was picked in it.
    void TrackShowMG(QXAdType adType);
    void TrackSelectMGApp(QXAdType adType, const std::string& appName);

    static QXImpressionType TranslateQXAdType(QXAdType adType);

private:
    /// What one request says about an ad.
    struct Report {
        std::string provider;
        QXAdType adType;
        std::string promotedApp, variant, creative;
        int repetitions = 0;
    };

    void InitializeWhenPMIsReady();
    void SetAllParams();
    void SetConfigiration();
    void ChooseBestServer(const std::string& list);
    void SetServer(const std::string& server);
    void CheckUniqueAppNameAndQuitIfIncorrect();
    void HandlePopupButtonClickEvent();
    /// Says so in the log when it is not.
    bool IsOn() const;
    int DisplayRepetitions(const std::string& provider, QXAdType adType, const std::string& promotedApp);
    static void TrackFirebaseDisplay(QXAdType adType);

    static std::string AdQuery(const Report& report);
    static std::string ClickQuery(const Report& report);
    std::string GetBaseUrl(std::string_view urlType, std::string_view signature, std::string_view user) const;
    void Send(std::string_view urlType, const std::string& query = {});

    bool adTrackerOn_ = true;
    std::string serverUrl_;
    std::string geoLocalisation_, userId_, appId_;
    std::string magicSecret_;  ///< The signature; empty until the parameters are set.
    OrderedMap<std::string, int> providerRequestsCounter_, providerImpressionCounter_;
    int interCounter_ = 0, bannerCounter_ = 0, iiCounter_ = 0, videoCounter_ = 0, mgCounter_ = 0;
};

}  // namespace sdk
