#pragma once

#include "platform/engine.h"
#include "sdk/foundation/qx_plugin_activity.h"

namespace sdk {

/// Where a promoted app was shown.
enum class QXImpressionType {
    all,
    interactive_icon,
    cross_promo_interstitial,
    cross_promo_banner,
    more_games_icon,
    more_games_banner,
    screen_ad
};

/// The mediation's diary: what it is busy with now, and how often each promoted app has been asked for and shown in
/// this run. While the SDK is debugging it draws the open activities.
class QXActivityTracker : public Component {
public:
    /// Made on first use; absent once the SDK is gone, and the functions below then do nothing.
    static Ref<QXActivityTracker> Instance();

    /// Also switches the drawing on; it draws only while debug logging is on, so switching that on later shows what
    /// is open.
    static int StartTrackPluginActivityAndGetId(QXActivityType type, const std::string& tag);
    /// Opens an activity whose end nobody reports, and closes it after some seconds of real time.
    static void TrackPluginActivityFor(QXActivityType type, const std::string& tag, float seconds);
    /// Closes the oldest that fits.
    static void StopTrackPluginActivity(QXActivityType type, std::string_view tag);
    static void StopTrackPluginActivity(int id);

    /// Switch the per-frame drawing on or off.
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

    static void TrackAppImpression(std::string_view appId, QXImpressionType type);
    static void TrackAppRequest(std::string_view appId, QXImpressionType type);
    static int CheckImpressionCount(std::string_view appId, QXImpressionType type);
    static int CheckRequestCount(std::string_view appId, QXImpressionType type);

    /// The open activity that was drawn last.
    static std::string LastAdDisplayed();
    /// The last ten activities that were opened, oldest first.
    static std::vector<std::string> Last10AdsDisplayed();

private:
    /// One app's counts, by `QXImpressionType`.
    using QXAppImpression = std::array<int, static_cast<size_t>(QXImpressionType::screen_ad) + 1>;
    using Counts = OrderedMap<std::string, QXAppImpression>;

    static void CountOne(Counts& counts, std::string_view appId, QXImpressionType type);
    /// Notes how often the icons' counts were asked for.
    int Check(const Counts& counts, std::string_view appId, QXImpressionType type);
    void OnDebugGui() override;

    std::vector<QXPluginActivity> activitiesQueue_;
    std::vector<std::string> lastOpened_;
    std::string lastDrawn_ = "NONE";
    Counts appsImpression_, appsRequest_;
    int iiImpressionCount_ = 0, mgImpressionCount_ = 0;
};

}  // namespace sdk
