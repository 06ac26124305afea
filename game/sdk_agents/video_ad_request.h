#pragma once

#include "game/garage/conditions/button_conditions.h"

namespace game {

class MenuWindow;

/// The game's one way to offer and play a rewarded video. Per use it tells whether a video can be offered now, and
/// signals when that changes; a show dims the screen, blocks touches and ends in exactly one of the three cycle
/// events.
class VideoAdRequest : public Referable {
public:
    /// The uses of rewarded video. The member's name is the variant text that the SDK gets.
    enum class VideoAdVariant {
        VIDEO,
        CRASH,
        UNLOCK_LEVEL,
        EXTRA_STAR,
        FREE_ROAM_AUTO_AD,
        CURRENCY_REWARD,
        CURRENCY_REWARD_DOUBLE,
        REWARD_MULTIPLY_1,
        REWARD_MULTIPLY_2,
        REWARD_MULTIPLY_3,
        REWARD_MULTIPLY_4,
        REWARD_MULTIPLY_5,
        GET_FUEL_MENU,
        GET_FUEL_POPUP,
        MORE_TIME,
    };
    static constexpr int kVariantCount = 15;

    /// A window that offers a video of a variant.
    struct VideoAdMenuData {
        std::string menuName;
        VideoAdVariant videoAdVariant = VideoAdVariant::CRASH;
    };

    static inline StaticEvent<VideoAdVariant> VideoAdCycleStarted;
    static inline StaticEvent<VideoAdVariant> VideoAdCycleCompleted;
    static inline StaticEvent<VideoAdVariant> VideoAdCycleFailed;
    static inline StaticEvent<VideoAdVariant> VideoAdCycleCanceled;
    static inline StaticEvent<bool /*available*/, VideoAdVariant> VideoAdAvailabilityChange;

    static VideoAdRequest& Instance();
    VideoAdRequest();

    /// Asks about every variant.
    static void InitVideoAds();
    static bool IsVideoAdAvailable(VideoAdVariant variant);
    static void UpdateAdAvailability(VideoAdVariant variant) { IsVideoAdAvailable(variant); }
    static void RegisterVideoAdMenu(const std::string& menuName, VideoAdVariant variant);
    static void RemoveVideoAdMenu(const std::string& menuName);
    /// Starts a show cycle. The first outcome of the SDK ends every cycle that has started by then.
    static void ShowVideoAdOnly(VideoAdVariant variant);
    static bool IsCycleRunning() { return Instance().cyclesRunning_ > 0; }

    /// Prepaid videos; nothing in the game adds any.
    static int VideoAdCredit() { return Instance().videoAdCredit_; }
    static void SetVideoAdCredit(int credit) { Instance().videoAdCredit_ = credit; }
    static void UseVideoAdCredit() { --Instance().videoAdCredit_; }

private:
    bool CheckAvailability(VideoAdVariant variant);
    void UpdateQuorixState(VideoAdVariant variant);
    void SignalAvailabilityChange(bool available, VideoAdVariant variant);
    void RefreshAll();
    void HandleMenuChange(MenuWindow& window);

    void ShowWait();
    void HideWait();
    void PauseAudioForVideoAd();
    void UnpauseAudioForVideoAd();
    using Raiser = void (*)(VideoAdVariant);
    /// Ends one cycle: lifts the wait and raises the outcome.
    void EndCycle(Raiser outcome);
    void HandleSuccess();
    void HandleFailure();
    void HandleCancel();
    static void OnVideoAdCycleStarted(VideoAdVariant variant) { VideoAdCycleStarted->Raise(variant); }
    static void OnVideoAdCycleCompleted(VideoAdVariant variant) { VideoAdCycleCompleted->Raise(variant); }
    static void OnVideoAdCycleFailed(VideoAdVariant variant) { VideoAdCycleFailed->Raise(variant); }
    static void OnVideoAdCycleCanceled(VideoAdVariant variant) { VideoAdCycleCanceled->Raise(variant); }
    static void OnVideoAdAvailabilityChange(bool available, VideoAdVariant variant) {
        VideoAdAvailabilityChange->Raise(available, variant);
    }
    /// For a request that no outcome can answer.
    Routine FailAtEndOfFrame();

    VideoAdVariant lastVideoAdVariant_ = VideoAdVariant::VIDEO;
    std::vector<VideoAdMenuData> videoAdMenus_;
    std::map<VideoAdVariant, bool> lastVideoAdAvailability_;
    std::map<VideoAdVariant, bool> lastQuorixAdAvailable_;
    int videoAdCredit_ = 0;
    bool audioPauseState_ = false;
    int cyclesRunning_ = 0;  ///< Cycles whose outcome handlers are subscribed.
};

/// Makes a button's press wait for a fully watched video. A cancel or a failure closes the video window and opens
/// the matching pop-up; when the next window to close is that pop-up, the video window comes back, and after the
/// failure pop-up the condition fails too.
class WatchVideoAdCondition : public ButtonConditionAsync {
public:
    std::string videosMenuName = "CrashVideoAdMenu";
    std::string popupCanceledName = "VideoAdCanceledMenu";
    std::string popupFailedName = "VideoAdNotAvailableMenu";
    bool closeMenuWhenFinished = true;
    VideoAdRequest::VideoAdVariant videoAdVariant = VideoAdRequest::VideoAdVariant::CRASH;

    bool IsFullfiled() override;
    void TryFulfilling() override;
    void ChangeAdVariant(VideoAdRequest::VideoAdVariant variant);

private:
    void OnCreate() override;
    void OnDestroy() override;

    void SubscribeCycle();
    void UnsubscribeCycle();
    void HandleCompleted(VideoAdRequest::VideoAdVariant variant);
    void HandleCanceled(VideoAdRequest::VideoAdVariant variant);
    void HandleFailed(VideoAdRequest::VideoAdVariant variant);
    void WaitForPopupClose(const std::string& popup);
    void HandlePopupClose(MenuWindow& window);
};

/// Registers the window that it sits on as one that offers a video.
class RegisterVideoAdMenuWindow : public Component {
public:
    VideoAdRequest::VideoAdVariant videoAdVariant = VideoAdRequest::VideoAdVariant::CRASH;
    Ref<MenuWindow> menu;
    std::string menuName;

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
};

/// Follows the outcome of the wheel's video, which its button's condition starts.
class WatchVideoForWheelRoll : public Component {
public:
    Ref<ConditionalButton> watchVideo;

    /// The remote grind reward for a vehicle type; 0 when the list is missing or too short.
    static int GaveRewardBasedOnVehicleType(int vehicleType);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleButtonDown();
    void Unsubscribe();
};

}  // namespace game
