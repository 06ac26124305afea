#pragma once

#include "game/audio_performance/performance/device_performance_class.h"
#include "game/foundation/settings/game_types.h"
#include "game/garage/store/iap_store_data.h"
#include "game/garage/store/shop_data.h"
#include "game/input/pads/input_manager.h"
#include "game/rewind/game_state_recorder.h"
#include "game/sdk_agents/advert_icons.h"
#include "game/sdk_agents/remote_param_name.h"
#include "game/sdk_agents/video_ad_request.h"
#include "platform/engine.h"
#include "platform/render/material.h"

// Components that keep their own object shown or hidden by one condition of the game or of the SDK. Each compares the
// answer with its show-when flag: with the flag true the object shows while the condition holds, with it false while
// the condition fails. Nothing calls them; they act at the moments of their lifecycle and on their services' events.
// Subscribers that are destroyed drop out of the events by themselves.

namespace game {

/// Asks again whenever it is enabled after the start-up, and once when the start-up ends. Before that the object keeps
/// the state that the scene gave it.
class ShowElementWithRateThisAppAvailable : public Component {
public:
    bool stateWithRateThisApp = true;

private:
    void OnCreate() override;
    void OnEnable() override;
    void Evaluate();
};

/// Shows while the installed build is newer than the one in the store, which is under review then.
class ShowElementInReview : public Component {
public:
    bool stateInReview = false;

private:
    void OnCreate() override;
    void OnEnable() override;
    void Evaluate();
};

/// Shows while the SDK offers its app icons and `adScreenVariant` suits the screen's shape. It asks when the start-up
/// ends, and whenever it is enabled after that.
class ShowElementWithAdIconsAvailable : public Component {
public:
    bool stateWithMoreGames = true;
    AdIconScreenVariant adScreenVariant = AdIconScreenVariant::Aspect_Any;

private:
    void OnCreate() override;
    void OnEnable() override;
    void Evaluate();
};

/// Shows while the SDK offers leaderboards. It asks when the start-up ends, and whenever it is enabled after that.
class ShowElementWithGameCenterAvailable : public Component {
public:
    bool stateWithGameCenter = true;

private:
    void OnCreate() override;
    void OnEnable() override;
    void Evaluate();
};

/// Shows while the SDK's more-games switch is on. It asks when the start-up ends, and whenever it is enabled after
/// that.
class ShowElementWithMoreGamesAvailable : public Component {
public:
    bool stateWithMoreGames = true;

private:
    void OnCreate() override;
    void OnEnable() override;
    void Evaluate();
};

/// Follows whether a rewarded video of `videoAdVariant` can be offered. It asks when the start-up ends and whenever it
/// is enabled after that; in between it takes each change of that variant's availability as it is reported.
class ShowElementWithVideoAdAvailable : public Component {
public:
    VideoAdRequest::VideoAdVariant videoAdVariant = VideoAdRequest::VideoAdVariant::CRASH;
    bool stateWithVideoAdSupport = false;

private:
    void OnCreate() override;
    void OnEnable() override;
    void Evaluate();
    void HandleAvailabilityChange(bool available, VideoAdRequest::VideoAdVariant variant);
};

/// Follows whether the remote parameter `paramName` reads exactly `targetValue`: whenever it is enabled, when the
/// start-up ends and at every refresh of the configuration. An empty `targetValue` matches a parameter that is not set.
class ShowElementWithRemoteParameterValue : public Component {
public:
    RemoteParamName paramName = RemoteParamName::MODE_POPUP_INTERVAL;
    std::string targetValue;
    bool stateWithValue = false;

private:
    void OnCreate() override;
    void OnEnable() override;
    void Evaluate();
};

/// Shows while the SDK offers offer walls: from the end of the start-up on, and again at every refresh of the
/// configuration.
class ShowElementWithOfferWall : public Component {
public:
    bool stateWithOfferWall = true;

private:
    void OnCreate() override;
    void OnEnable() override;
    void Evaluate();
};

/// Shows while the player holds at least `requiredCount` of a game item, from the end of the start-up on.
class ShowElementWithGameItemCount : public Component {
public:
    GameItemID itemID = GameItemID::continue_level;
    int requiredCount = 1;
    bool stateWithRequiredCount = true;

private:
    void OnCreate() override;
    void OnEnable() override;
    void Evaluate();
    void HandleItemChanged(GameItemID item);
};

/// Shows while ads may be shown. It asks at once, again when the start-up ends, whenever it is enabled, when the store
/// has started and after every purchase, since one may have taken the ads away.
class ShowElementWithAds : public Component {
public:
    bool stateWithAds = false;

private:
    void OnCreate() override;
    void OnEnable() override;
    void Evaluate();
};

/// Shows while a store item, or one that unlocks it, is owned. It asks at once, again when the start-up ends and
/// whenever it is enabled; a purchase of the item or of one that unlocks it shows it at once, also while it is hidden.
class ShowElementWithIAP : public Component {
public:
    IAPItemID itemID = IAPItemID::iap_unlock_car_0;
    bool stateWithIAP = false;
    bool xmlControlled = false;  ///< Passed to the store's ownership check as its lock flag.

protected:
    void OnCreate() override;
    virtual bool StoreCheck() const;

    void Evaluate();
    void Apply(bool owned);
    /// Whether buying `item` makes `itemID` owned.
    bool Unlocks(IAPItemID item) const;

private:
    void OnEnable() override;
    void HandlePurchase(const std::string& purchasedID);
};

/// As `ShowElementWithIAP`, and the item also counts as owned once the player has the stars that unlock it.
class ShowElementWithIAPAndStars : public ShowElementWithIAP {
protected:
    void OnCreate() override;
    bool StoreCheck() const override;
};

/// Shows while the outside purchase service has started. It looks at once, again when the start-up ends, whenever it
/// is enabled and when the store reports its start.
class ShowElementWithStoreInitialized : public Component {
public:
    bool stateWithStoreInitialized = false;

private:
    void OnCreate() override;
    void OnEnable() override;
    void Evaluate();
};

/// Takes `stateWithFacebookLiked` while the like reward is not offered or has been given, and the opposite while it can
/// still be earned. It looks when the start-up ends, whenever it is enabled, and when the reward is given.
class ShowElementWithFacebookLiked : public Component {
public:
    bool stateWithFacebookLiked = false;

private:
    void OnCreate() override;
    void OnEnable() override { Evaluate(); }
    void Evaluate();
};

/// The same for the reward for following the account.
class ShowElementWithTwitterFollowed : public Component {
public:
    bool stateWithTwitterFollowed = false;

private:
    void OnCreate() override;
    void OnEnable() override { Evaluate(); }
    void Evaluate();
};

/// Looks once, at the first frame, whether a cloud-kept preference store is in use. None is, so the object ends up
/// shown exactly when `stateWithCloudAvailable` is false.
class ShowElementWithCloudAvailable : public Component {
public:
    bool stateWithCloudAvailable = false;

private:
    void OnFirstFrame() override;
};

/// Looks once, at the first frame. In the EU the object shows when the SDK is ready as `showWithInternetReady` says;
/// elsewhere, or without a consent manager, it shows when `showWithInternetReady` is false.
class ShowWithInternetReady : public Component {
public:
    bool showWithInternetReady = false;

private:
    void OnFirstFrame() override;
};

/// Follows whether a game pad is connected; the keyboard is none.
class ShowElementWithPadConnected : public Component {
public:
    bool stateWithPadConnected = false;

private:
    void OnCreate() override;
    void HandleConnected(const InputDevicePtr& device);
    void HandleDisconnected(const InputDevicePtr& device);
};

/// Shows while the chosen difficulty is one of `difficultiesActive`, or while it is not, as `stateWithDifficulty`
/// says. An empty list matches nothing.
class ShowElementWithDifficulty : public Component {
public:
    std::vector<GameDifficulty> difficultiesActive;
    bool stateWithDifficulty = false;

private:
    void OnFirstFrame() override;
    void Apply(GameDifficulty difficulty);
};

/// Shows exactly while the chosen game mode is `gameModeActive`.
class ShowElementWithMode : public Component {
public:
    GameMode gameModeActive = GameMode::Template;

private:
    void OnFirstFrame() override;
    void Apply(GameMode mode);
};

/// Shows exactly while the chosen vehicle is `gameModeActive`.
class ShowElementWithVehicle : public Component {
public:
    VehicleType gameModeActive = VehicleType::Car0;

private:
    void OnFirstFrame() override;
    void Apply(VehicleType type);
};

/// Shows exactly while the chosen gameplay type is `gameplayTypeEnabled`.
class ShowElementWithGameplayType : public Component {
public:
    GameplayType gameplayTypeEnabled = GameplayType::SinglePlayer;

private:
    void OnCreate() override;
    void Apply(GameplayType type);
};

/// Follows whether the level has a rewind and may record, at the first frame and at each load of the level.
class ShowElementWithGameRecorder : public Component {
public:
    bool stateWithGameRecording = true;

private:
    void OnFirstFrame() override;
    void Evaluate();
};

/// Shows exactly while the rewind is in the state `stateEnabled`. Where there is no rewind, it shows only for `Idle`.
/// Otherwise the scene's state stands until the first change of state.
class ShowElementWithGameRecorderState : public Component {
public:
    RecorderState stateEnabled = RecorderState::Idle;

private:
    void OnFirstFrame() override;
    void Apply(RecorderState state);
};

/// Follows whether there is a level after the one loaded, in its mode or as the first of the next mode. It looks at
/// each load of a level, and only then; it belongs in scenes with a level session.
class ShowElementWithNextLevelAvailable : public Component {
public:
    bool stateWithNextLevelAvailable = false;

private:
    void OnCreate() override;
    void Evaluate();
};

/// Hides its object in the listed game modes, when it is made and whenever it is enabled. It never shows it.
class DisableObjectInMode : public Component {
public:
    std::vector<GameMode> gameMode;

private:
    void OnCreate() override;
    void OnEnable() override;
};

/// Dresses its object's renderer in `normalMaterial` once every level of `gameMode` has been opened or `itemID` is
/// owned, and otherwise in `dissabledMaterial`, but only on devices faster than `performanceClass`: slower ones keep
/// what they have.
class ShowElementWithCarrerCompleted : public Component {
public:
    IAPItemID itemID = IAPItemID::iap_unlock_car_0;  ///< Owning it, or one that unlocks it, counts as completed.
    bool xmlControlled = false;
    GameMode gameMode = GameMode::Template;
    std::shared_ptr<Material> normalMaterial;
    std::shared_ptr<Material> dissabledMaterial;
    DevicePerformanceClass performanceClass = DevicePerformanceClass::None;

private:
    void OnCreate() override;
    void OnEnable() override;
    void Evaluate();
    void Apply(bool completed);
    void HandlePurchase(const std::string& purchasedID);
};

/// Has a camera draw one frame, then removes its object: for a picture that is made once, as a scene starts.
class DestroyOnGameManagerAwake : public Component {
public:
    Ref<Camera> rendCamera;  ///< None: the one on this object.

private:
    void OnFirstFrame() override;
    Routine RenderOnce();
};

}  // namespace game
