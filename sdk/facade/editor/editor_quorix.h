#pragma once

#include "platform/debug_gui/debug_gui.h"
#include "sdk/facade/platform_quorix.h"

namespace sdk {

/// The platform manager in the editor. The configuration and the mediation run as on a device; house banners play
/// every ad network, and what only a device can do answers with a line in the log.
class EditorQuorix : public PlatformQuorix {
    using Text = const std::string&;

public:
    void Initialize() override;

    /// Answered by `PopupButtonClickEvent`. A new dialog takes the texts of the one before.
    void ShowNativePopup(Text title, Text message, const StringList& buttons);
    /// With one or two fields, which start with these texts. Answered by one of the prompt events.
    void ShowNativePrompt(Text title, Text message, const StringList& placeholders);

    bool IsSocialGamingSignedIn() override { return true; }
    std::string GetGameCenterPlayerName() override;
    void ShowLeaderboard(Text leaderboardId, LeaderboardTimeScope timeScope) override;
    void ShowLeaderboards(LeaderboardTimeScope timeScope) override;
    void ReportScore(int score, Text leaderboardId) override;
    /// Answers the rank "100" inside the call.
    void GetWorldRank(Text leaderboard) override;
    void ShowAchievements() override;
    bool IsAchievementReached(Text achievementId) override;
    void ReportAchievement(Text achievementId, float percent) override;
    void ResetAchievements() override;

    using PlatformQuorix::DisplayAppInStore;
    void DisplayAppInStore(Text appId) override;
    void DisplayAppInStore(Text appId, Text campaignId, Text affiliateId) override;
    std::string GetAppLink() override;
    void BlockBackFromBackground() override;

private:
    void InitUtilityProviders() override;
    void InitAdProviders() override;
    bool TryShowAd(const AdPtr& ad) override;
    bool TryShowMoreGames(const AdPtr& ad) override;
    void OnAppPauseChanged(bool pause) override;
    void OnDebugGui() override;

    void InitParams();
    /// A house banner that plays the network of a tag.
    void InitProvider(const std::string& tag);
    bool TryShow(const AdPtr& ad, bool isMoreGames);
    /// The dialog or the prompt, in the middle half of the screen.
    void DrawDialog();

    AdPtr actualAd_;
    bool alertActive_ = false;
    bool promptActive_ = false;
    std::string title_;
    std::string message_;
    StringList buttons_;
    StringList placeholders_;  ///< One text per prompt field, edited in place.
};

}  // namespace sdk
