/*
 * Turns the keys of stored settings into text through the enumerators' registered names, so that
 * `PrefNames::Sound` becomes "Sound". The lists below are what the lookup relies on, and a new key
 * has to be entered there as well.
 */
#include "game/foundation/settings/pref_names.h"

#include "platform/engine.h"

namespace game {

// Neither overload adds a prefix, so a name present in both enumerations gives one and the same
// key; `Default` is the only such name.
std::string PrefKey(PrefNames name) { return EnumName(name); }
std::string PrefKey(PrefNamesInt name) { return EnumName(name); }

REGISTER_ENUM(PrefNames, Default, CameraPosition, GridSize, SteeringSensitivity, LevelName, Sound, Music, CameraYaw,
              CameraPitch, CameraHeight, CameraDistance, LastCarSettingsName, AllLevelUnlockedThisVersion,
              AlwaysSkipVideoAdQuestion, LastRateMeDate, Units, FirstAppInit, DailyRewardDateTime);
REGISTER_ENUM(PrefNamesInt, Default, GameMode, GameDifficulty, PenalizeCollisions, GearBoxState, ManualGearBox,
              CameraSetting, CarType, CameraType, WasHelpOpened, DisableAds, RunsCount, DoneVIP, AutoLoadCarSettings,
              StarCount, CrashCountSincePopup, CrashCountSinceAd, RetryCountSinceModePopup, WasPromptDisplayed,
              WasCrossPromoDisplayed, SteeringHand, SteeringType, RateMeCompleted, CrashCountSinceAdPopup,
              UseAdPopupInterval, BannerAdvertIconInterval, OutOfTimeCountSincePopup, OutOfTimeCountSinceAd,
              WasMenuSkipped, FirstModeSelectLogged, WasCloudInfoDisplayed, IsTwitterFollowed, IsFacebookLiked,
              EndGameBuyNextVehiclePopupSkippedCount, WasRatePopupDisplayed, WasAppRated);

}  // namespace game
