#pragma once

#include "game/cameras/car_cameras.h"
#include "game/cameras/intro/intro_camera_anim_data.h"
#include "game/cameras/settings/vehicle_settings_data.h"

namespace game {

/// Flies the outside camera in when a level starts, along the flight that the level names. When the player sets off,
/// a second, short glide brings it from wherever it is to the view from behind.
class IntroCameraAnimations : public Component {
public:
    /// Absent in a scene without flights.
    static Ref<IntroCameraAnimations> Instance();

    bool disableIntroAfterRestart = false;  ///< No flight when the same level is loaded again.
    // The speeds of the glide back, in shares of the way per second.
    float goBackYaw = 4;
    float goBackPitch = 4;
    float goBackDistance = 4;
    float goBackOffset = 4;
    float restorePositionDampeningSpeed = 2;

    Event<> IntroCameraAnimationStarted;
    /// Once for each new vehicle: at the end of the flight, or at once when there is none.
    Event<> IntroCameraAnimationFinished;

    /// False for a restart that is to have no flight. It does not say whether the level has one.
    bool ShouldShowIntro() const;
    bool IsFlying() const { return introCameraAnimationRunning_; }

    /// Loads a flight, with the level's own start values. A missing one is logged, and leaves none loaded.
    void LoadAnimData(const std::string& anim);
    /// Without a loaded flight it only goes to the view from behind.
    void StartIntroCameraAnimation();
    void FinishIntroCameraAnimation();
    void FinishBackToDefaultAnimation();
    /// Ends both glides at once.
    void StopAllAnimations();
    /// Tightens the camera's trailing again, which a flight slackens.
    void RestorePositionDampening();
    static void ResetCamera();

private:
    void OnFirstFrame() override;

    bool LevelHasFlight() const;
    void HandleVehicleLoaded();
    void HandleLevelLoaded();
    void HandleGameStarted();
    void HandleCameraPositionChanged();

    void WidenLimits();
    /// Puts the camera where the flight starts, once it has something to look at.
    Routine LoadAnimation();
    Routine IntroCameraAnimationCor();
    Routine BackToDefaultAnimation();
    Routine RestorePositionDampeningCor();
    void EnableObstaclesCheck(bool enabled);

    Ref<CarCameras> cam_;
    std::shared_ptr<IntroCameraAnimData> introAnim_;  ///< Null when the level's flight could not be loaded.
    OutsideCameraSetting setting_;                    ///< Where both glides end.
    float camPosDampeningDef_ = 15;                   ///< The camera's own `targetPositionDampening`.
    std::optional<std::string> lastLoadedLevel_;
    bool introCameraAnimationRunning_ = false;
    bool backToDefaultAnimationRunning_ = false;
    RoutineHandle loadingAnimation_, restorePositionDampeningCor_;
    float dt_ = 0;  ///< The last step's time.
};

}  // namespace game
