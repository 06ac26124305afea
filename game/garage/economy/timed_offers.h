#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/garage/store/iap_store_data.h"
#include "game/menus/stack/menu_window.h"
#include "game/sdk_agents/video_ad_request.h"
#include "game/ui/controls/button.h"
#include "game/ui/widgets/label.h"

namespace game {

/// Opens by itself once a calendar day and gives crystals when they are claimed, with a reminder for the next day.
class DailyBonusPopup : public MenuWindow {
public:
    Ref<Button> claimRewardButton;
    Ref<Label> crystalAmountLabel, messageLabel;

    DateTime ClaimTime() const { return claimTime_; }
    void SetClaimTime(DateTime time);
    /// Due when today's date is later than the date of the last claim.
    static bool IsDue(DateTime claimed, DateTime now);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Routine StartUp();
    void HandleClaim(Button&);

    int crystalsAmount_ = 50;
    std::string notificationMessage_;
    DateTime claimTime_;
};

/// In free play, pauses the level every few minutes for a short count-down and a rewarded video. Buying the item that
/// removes adverts stops it.
class AutoAdvertMenu : public Component {
public:
    using VideoAdVariant = VideoAdRequest::VideoAdVariant;

    int defaultIntervalSeconds = 300;
    int advertGameStartDelay = 30;
    std::string autoAdvertPopupName = "AutoAdPopup";
    int autoAdvertPopupDelay = 5;  ///< Seconds of count-down.
    std::string delayCountdownFormat = "{0}...";
    Ref<Label> timeUntilAdLabel;
    IAPItemID removeAdsIAP = IAPItemID::iap_no_ads;
    VideoAdVariant videoAdVariant = VideoAdVariant::FREE_ROAM_AUTO_AD;
    std::vector<GameMode> enabledGameModes;

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void HandleGameStarted();
    void StartRunning();
    Routine Interval();
    Routine CountDown();
    void HandleVideoResult(VideoAdVariant variant, bool completed);
    void HandlePurchaseStarted(const std::string& item);
    void HandlePurchaseFailed(const std::string& item);
    void HandlePurchased(const std::string& item);
    void HandleMenuClosed(MenuWindow& window);
    void UnsubscribeVideo();

    bool adInProgress_ = false;
    bool purchaseInProgress_ = false;
    bool intervalRunning_ = false;
    float lastAdShow_ = 0;
    RoutineHandle interval_, countDown_;
};

}  // namespace game
