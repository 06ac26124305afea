#pragma once

#include <string>

// The keys of the game's stored settings. A key is the enumerator's name, so renaming one loses what players have
// saved.

namespace game {

/// Keys that switches and sliders keep as decimals, through the preference agent.
enum class PrefNames {
    Default,
    CameraPosition,
    GridSize,
    SteeringSensitivity,
    LevelName,
    Sound,
    Music,
    CameraYaw,
    CameraPitch,
    CameraHeight,
    CameraDistance,
    LastCarSettingsName,
    AllLevelUnlockedThisVersion,
    AlwaysSkipVideoAdQuestion,
    LastRateMeDate,
    Units,
    FirstAppInit,
    DailyRewardDateTime,
};

/// Keys that switches keep as whole numbers, straight in the stored settings.
enum class PrefNamesInt {
    Default,
    GameMode,
    GameDifficulty,
    PenalizeCollisions,
    GearBoxState,
    ManualGearBox,
    CameraSetting,
    CarType,
    CameraType,
    WasHelpOpened,
    DisableAds,
    RunsCount,
    DoneVIP,
    AutoLoadCarSettings,
    StarCount,
    CrashCountSincePopup,
    CrashCountSinceAd,
    RetryCountSinceModePopup,
    WasPromptDisplayed,
    WasCrossPromoDisplayed,
    SteeringHand,
    SteeringType,
    RateMeCompleted,
    CrashCountSinceAdPopup,
    UseAdPopupInterval,
    BannerAdvertIconInterval,
    OutOfTimeCountSincePopup,
    OutOfTimeCountSinceAd,
    WasMenuSkipped,
    FirstModeSelectLogged,
    WasCloudInfoDisplayed,
    IsTwitterFollowed,
    IsFacebookLiked,
    EndGameBuyNextVehiclePopupSkippedCount,
    WasRatePopupDisplayed,
    WasAppRated,
};

std::string PrefKey(PrefNames name);
std::string PrefKey(PrefNamesInt name);

}  // namespace game
