/*
 * Fits the rendering load to the device while the game runs. One component follows the smoothed
 * frame rate and moves the camera's far clip, and if enabled the LOD bias, by small steps; it
 * holds still until half a second after a start, when SetInit seeds the rate. Another assigns a
 * post-processing profile by performance class, at first and on each change. The batching
 * components differ only in when they merge the static meshes: on the first frame, once the level
 * is loaded, or on each LevelLoaded event.
 */
#include "game/audio_performance/performance/rendering_adjustments.h"

#include "game/session/game_manager.h"
#include "platform/render/camera.h"
#include "platform/render/post_process.h"
#include "platform/render/quality.h"
#include "platform/render/renderer.h"
#include "sdk/debug/counters.h"

namespace game {
namespace {

constexpr float kSettleSeconds = 0.5f;  ///< Of game time after a start before the rate is trusted.
constexpr float kFpsSmoothing = 1;      ///< Frames a second that the smoothed rate moves at most in a frame.

/// The SDK's counter when there is one; else the engine's own smoothed rate.
float CurrentFps() {
    if (const Ref<sdk::FPSCounter> counter = sdk::FPSCounter::Instance()) return counter->Fps();
    // A zero delta would divide by zero, so it reads as 0 frames a second; a delta of 0.02 gives
    // 50.
    return Time::SmoothDelta() > 0 ? 1 / Time::SmoothDelta() : 0;
}

}  // namespace

// ---- The view distance

void ChangeCameraDistanceRealtime::OnFirstFrame() {
    camera = Owner().Get<Camera>();
    if (const Ref<sdk::FPSCounter> counter = sdk::FPSCounter::Instance()) counter->Reset();
    // Covers a game that is already running; the handlers below begin the same wait again for
    // later starts.
    StartRoutine(SetInit());
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->GameFinished.Subscribe(this, &ChangeCameraDistanceRealtime::HandleGameFinished);
        session->GameStarted.Subscribe(this, &ChangeCameraDistanceRealtime::HandleGameStarted);
        session->GameRestart.Subscribe(this, &ChangeCameraDistanceRealtime::HandleGameRestart);
    }
}

void ChangeCameraDistanceRealtime::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->GameFinished.Unsubscribe(this, &ChangeCameraDistanceRealtime::HandleGameFinished);
        session->GameStarted.Unsubscribe(this, &ChangeCameraDistanceRealtime::HandleGameStarted);
        session->GameRestart.Unsubscribe(this, &ChangeCameraDistanceRealtime::HandleGameRestart);
    }
}

// Seeds baseFPS with a real reading before OnFrame may use it. Left at 0 it would climb by only 1
// a frame, and the view would shrink all that time for no reason.
Routine ChangeCameraDistanceRealtime::SetInit() {
    co_await Seconds(kSettleSeconds);
    baseFPS = CurrentFps();
    notInitialized = false;
}

void ChangeCameraDistanceRealtime::HandleGameStarted() {
    Log::Error("GameManager_Instance_GameStarted");
    notInitialized = true;
    StartRoutine(SetInit());
}

void ChangeCameraDistanceRealtime::HandleGameRestart() {
    Log::Error("GameManager_Instance_GameRestart");
    notInitialized = true;
    StartRoutine(SetInit());
}

void ChangeCameraDistanceRealtime::HandleGameFinished() {
    Log::Error("GameManager_Instance_GameFinished");
    // Starts no SetInit of its own, unlike the other two handlers; the flag makes OnFrame return
    // early.
    notInitialized = true;
}

void ChangeCameraDistanceRealtime::OnFrame() {
    if (notInitialized || !camera) return;
    baseFPS = MoveTowards(baseFPS, CurrentFps(), kFpsSmoothing);
    // The threshold becomes the bound that was crossed. Between the two, bounds included, nothing
    // moves, which keeps the view from swinging back and forth around a single limit.
    float threshold = 0;
    if (baseFPS < MinFPSThreshold) {
        threshold = MinFPSThreshold;
    } else if (baseFPS > MaxFPSThreshold) {
        threshold = MaxFPSThreshold;
    } else {
        return;
    }
    // Below 1 when slow and above 1 when fast: 20 against 25 gives 0.8, 60 against 50 gives 1.2.
    distFactor = baseFPS / threshold;
    // The target comes from the present distance, so it moves on each frame until the rate returns
    // to the band or a bound is reached. At 300 with a factor of 0.8 the target is 240, and a
    // SpeedFactor of 2 takes the clip to 298 in this frame.
    camera->farClip =
        MoveTowards(camera->farClip, std::clamp(camera->farClip * distFactor, MinDistance, MaxDistance), SpeedFactor);
    if (biasChangeEnabled) {
        const float bias = Quality::LodBias();
        Quality::SetLodBias(MoveTowards(bias, std::clamp(bias * distFactor, MinLODBias, MaxLODBias), BiasStep));
    }
}

// ---- The post-processing profile

void PostProcessingProfilesManager::OnFirstFrame() {
    if (!Owner().Get<PostProcessVolume>()) return;
    DevicePerformance::Instance().PerformanceClassChanged.Subscribe(
        this, &PostProcessingProfilesManager::SetProstProcessProfile);
    // The subscription reports only later changes, so the present class is applied here.
    SetProstProcessProfile();
}

void PostProcessingProfilesManager::SetProstProcessProfile() {
    const Ref<PostProcessVolume> volume = Owner().Get<PostProcessVolume>();
    if (!volume) return;
    const DevicePerformanceClass current = DevicePerformance::Instance().PerformanceClass();
    // The first entry for a class wins if the list holds several.
    const auto entry =
        std::ranges::find(performanceClassProfiles, current, &PreformanceClassProfile::devicePerformanceClass);
    // An entry whose profile is empty still counts as found, so null is assigned and
    // defaultProfile is not used.
    volume->sharedProfile = entry == performanceClassProfiles.end() ? defaultProfile : entry->postProcessProfile;
}

// ---- Static batches

void StaticBatching::OnFirstFrame() { CombineStaticMeshes(Owner()); }

Routine StaticBatchingAfterLevelLoaded::WaitForGameManager() {
    while (!GameManager::Instance()) co_await EndOfFrame();
    co_await WaitForload();
}

Routine StaticBatchingAfterLevelLoaded::WaitForload() {
    for (;;) {
        // Looked up again on each pass, since the manager may go away between frames. If the level
        // is already loaded the loop ends without waiting.
        const Ref<GameManager> session = GameManager::Instance();
        if (session && session->IsLevelLoaded()) break;
        co_await EndOfFrame();
    }
    CombineStaticMeshes(Owner());
}

// Needs the GameManager to exist by the first frame, as there is no waiting loop like the one
// above.
void StaticBatchingAfterLevelLoadedObstacles::OnFirstFrame() {
    if (const Ref<GameManager> session = GameManager::Instance())
        session->LevelLoaded.Subscribe(this, &StaticBatchingAfterLevelLoadedObstacles::Combine);
}

void StaticBatchingAfterLevelLoadedObstacles::Combine() { CombineStaticMeshes(Owner()); }

REGISTER(ChangeCameraDistanceRealtime, Component) {
    FIELDS(MinFPSThreshold, MaxFPSThreshold, MinDistance, MaxDistance, SpeedFactor, MinLODBias, MaxLODBias, BiasStep,
           biasChangeEnabled);
}
REGISTER(PreformanceClassProfile) { FIELDS(devicePerformanceClass, postProcessProfile); }
REGISTER(PostProcessingProfilesManager, Component) { FIELDS(defaultProfile, performanceClassProfiles); }
REGISTER(StaticBatching, Component) {}
REGISTER(StaticBatchingAfterLevelLoaded, Component) {}
REGISTER(StaticBatchingAfterLevelLoadedObstacles, Component) {}

}  // namespace game
