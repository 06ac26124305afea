#pragma once

#include "game/audio_performance/performance/device_performance.h"

namespace platform {
class Camera;
class PostProcessProfile;
}  // namespace platform

namespace game {

/// Shortens the camera's view, and the level of detail, while the frame rate is low, and lengthens them while it is
/// high, by small steps, for as long as the player drives.
class ChangeCameraDistanceRealtime : public Component {
public:
    float MinFPSThreshold = 25, MaxFPSThreshold = 50;  ///< Below the first the view shrinks, above the second it grows.
    float MinDistance = 100, MaxDistance = 400;        ///< Metres, the bounds of the far clip distance.
    float SpeedFactor = 2;                             ///< Metres that the distance moves at most in a frame.
    float MinLODBias = 0.5f, MaxLODBias = 1.5f;
    float BiasStep = 0.01f;  ///< How far the bias moves at most in a frame.
    bool biasChangeEnabled = false;

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnFrame() override;
    Routine SetInit();
    void HandleGameStarted();
    void HandleGameRestart();
    void HandleGameFinished();

    Ref<Camera> camera;
    float baseFPS = 0;  ///< The frame rate, smoothed.
    float distFactor = 1;
    bool notInitialized = true;
};

struct PreformanceClassProfile {
    DevicePerformanceClass devicePerformanceClass = DevicePerformanceClass::Slow;
    std::shared_ptr<PostProcessProfile> postProcessProfile;
};

/// Gives the post-processing volume on its object the profile of the device's class.
class PostProcessingProfilesManager : public Component {
public:
    std::shared_ptr<PostProcessProfile> defaultProfile;  ///< For a class with no entry of its own.
    std::vector<PreformanceClassProfile> performanceClassProfiles;

    void SetProstProcessProfile();

private:
    void OnFirstFrame() override;
};

/// Merges the static meshes below its object when it first runs.
class StaticBatching : public Component {
private:
    void OnFirstFrame() override;
};

/// Merges them once the level has loaded.
class StaticBatchingAfterLevelLoaded : public Component {
private:
    void OnCreate() override { StartRoutine(WaitForGameManager()); }
    Routine WaitForGameManager();
    Routine WaitForload();
};

/// Merges them after each load of the level, for obstacles that the level puts in place.
class StaticBatchingAfterLevelLoadedObstacles : public Component {
private:
    void OnFirstFrame() override;
    void Combine();
};

}  // namespace game
