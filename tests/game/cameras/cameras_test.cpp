#include "game/cameras/cabin/cabin_camera.h"
#include "game/cameras/cabin/view_switches.h"
#include "game/cameras/camera_components.h"
#include "game/cameras/camera_settings_manager.h"
#include "game/cameras/effects/camera_effects_manager.h"
#include "game/cameras/intro/intro_camera_animations.h"
#include "game/cameras/object_transparency_controller.h"
#include "game/cameras/obstacles_check.h"
#include "game/cameras/settings/vehicle_settings_manager.h"
#include "game/cameras/zones/action_camera.h"
#include "game/cameras/zones/camera_zones.h"
#include "game/input/player_input.h"
#include "game/rewind/game_state_recorder.h"
#include "game/session/set_pieces/quick_time_events.h"
#include "game/ui/controls/button.h"
#include "game/ui/controls/switch_button.h"
#include "game/vehicles/vehicle.h"
#include "platform/render/renderer.h"
#include "tests/game/session/session_test.h"

namespace game {
namespace {

using enum GameState;

/// A level whose vehicle stands in the zones of the test, and a driving camera that follows it.
class CamerasTest : public SessionTest {
public:
    void Start() {
        Open();
        driving = Spawn(R"({"components": {"CarCameras": {}}, "children": [{"components": {"Camera": {}}}]})")
                      .Get<CarCameras>();
        ASSERT_TRUE(Reaches(Playing));
    }

    /// A second collider of the vehicle's own, as a car has for its body and its cabin.
    void GiveTheVehicleACabin() {
        Object& cabin = Object::Create("Cabin", Session().GetVehicle()->Owner());
        cabin.SetLayer(Layers::Require("Vehicle"));
        cabin.Add<BoxCollider>();
    }

    /// The driving camera's effects, with what they work on.
    CameraEffectsManager& SpawnEffects() {
        Spawn(R"({"name": "Vignette", "children": [{"components": {"Sprite": {}}}]})");
        Spawn(R"({"name": "DynamicAudio", "components": {"AudioSource": {}}})");
        Spawn(R"({"name": "SpeedEffect"})");
        Spawn(R"({"components": {"CameraEffectsManager": {}}, "children": [{"components": {"Camera": {}}}]})");
        RunFrames();
        return *CameraEffectsManager::Instance();
    }

    Ref<CarCameras> driving;
};

// Without the fallback a missing document answers none; the cameras and the controls, which read the current
// settings, still find the defaults.
TEST_F(CamerasTest, SettingsNotFoundWithoutTheFallbackLeaveTheDefaultsCurrent) {
    Start();
    VehicleSettingsManager& settings = VehicleSettingsManager::Instance();
    EXPECT_FALSE(settings.LoadVehicleSettings(GameDifficulty::Normal, VehicleType(99), false));
    EXPECT_TRUE(settings.CurrentVehicleSettings().cameraSettings.useMirrors);
}

// The body material is shared with the showroom and painted when a level's vehicle loads, which may come after the
// materials were gathered: the paint that comes back is the one the vehicle had when it turned see-through.
TEST_F(CamerasTest, ASeeThroughVehicleGetsBackThePaintItHadWhenItTurned) {
    Object& car = Spawn(R"({"components": {"ObjectTransparencyController": {}},
        "children": [{"components": {"MeshRenderer": {"mesh": "Builtin/Cube"}}}]})");
    const auto body = std::make_shared<Material>("Unlit");
    body->SetColor(Color(1, 0, 0, 1));
    car.Child(0).Get<Renderer>()->materials = {body};
    ObjectTransparencyController& transparency = *car.Get<ObjectTransparencyController>();
    transparency.Init({car});
    body->SetColor(Color(0, 0, 1, 1));
    transparency.SetTransparency(true);
    EXPECT_EQ(body->GetColor().a, 0.3f);
    transparency.SetTransparency(false);
    EXPECT_EQ(body->GetColor(), Color(0, 0, 1, 1));
}

TEST_F(CamerasTest, TheTrailerTargetIsTheLastOfTheTrainOrElseTheVehicle) {
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    Start();
    EXPECT_EQ(cameras.SelectCameraTarget(CameraTarget::Trailer), &Session().GetVehicle()->Owner());

    Spawn(R"({"name": "Last", "components": {"Trailer": {"index": 2}}})");
    Spawn(R"({"name": "First", "components": {"Trailer": {"index": 1}}})");
    Session().RestartLevel();
    ASSERT_TRUE(Reaches(Playing));
    EXPECT_EQ(cameras.SelectCameraTarget(CameraTarget::Trailer)->Name(), "Last");
    EXPECT_EQ(cameras.SelectCameraTarget(CameraTarget::Cabin), &Session().GetVehicle()->Owner());
}

TEST_F(CamerasTest, ATypeThatIsNeitherViewIsRecordedButSwitchesNoCamera) {
    Start();
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    const Ref<Camera> cabin = Spawn(R"({"components": {"Camera": {}}})").Get<Camera>();
    cameras.RegisterCabinCam(cabin);
    std::vector<CameraType> announced;
    cameras.cameraTypeChange.Subscribe(driving.Get(), [&](CameraType type) { announced.push_back(type); });

    cameras.SetCameraType(CameraType::Cabin);
    EXPECT_FALSE(driving->camera->IsEnabled());
    EXPECT_TRUE(cabin->IsEnabled());
    const CameraType neither = CameraType(7);
    cameras.SetCameraType(neither);
    EXPECT_FALSE(driving->camera->IsEnabled());
    EXPECT_TRUE(cabin->IsEnabled());
    EXPECT_EQ(cameras.CurrentCamType(), neither);
    EXPECT_FALSE(cameras.GetCurrentCamera());
    cameras.SetCameraType(CameraType::Outside);
    EXPECT_TRUE(driving->camera->IsEnabled());
    EXPECT_FALSE(cabin->IsEnabled());
    EXPECT_EQ(announced, (std::vector<CameraType>{CameraType::Cabin, neither, CameraType::Outside}));
}

// By half the distance that the camera is set to, not the one it has reached on its way there.
TEST_F(CamerasTest, AWiderViewBringsTheCameraForwardByHalfItsDistance) {
    Start();
    SpawnEffects().GetCamera()->fieldOfView = 90;
    driving->distance = 4;
    driving->SetInPlaceImmediately();
    driving->distance = 10;

    DynamicFOV effect;
    effect.fovClamp = {60, 90};
    effect.dampening = 1000;  // So that the view is still almost as wide as it was.
    const float offset = effect.Effect().position.z;
    const float widening = CameraEffectsManager::Instance()->GetCamera()->fieldOfView / 60 - 1;
    ASSERT_GT(widening, 0.4f);
    EXPECT_NEAR(offset, driving->distance * widening / 2, 1e-4f);
    EXPECT_NEAR(driving->CurrentDistance(), 4, 0.5f);
}

TEST_F(CamerasTest, DuringAQuickTimeEventTheViewTurnsAndZoomsToItsObjectAloneAndThenTheOtherEffectsComeBack) {
    Start();
    CameraEffectsManager& effects = SpawnEffects();
    Camera& camera = *effects.GetCamera();
    const CameraEffectsSettings& settings = effects.Settings();
    ASSERT_TRUE(settings.qteEffect->isEnabled && settings.dynamicFOV->isEnabled);
    RunFrames(2);
    EXPECT_GE(camera.fieldOfView, settings.dynamicFOV->fovClamp.x);

    // Behind the rig, which looks along +z.
    const Ref<Object> target = Spawn(R"({"name": "Target", "position": [0, 0, -30]})");
    Object& zone = Spawn(R"({"position": [5, 0, 0], "components": {
        "QTEBehaviur": {"forceEnable": true, "duration": 2}, "SphereCollider": {"isTrigger": true, "radius": 3}}})");
    zone.Get<QTEBehaviur>()->obstacle = target;
    ASSERT_TRUE(RunUntil([&] { return bool(effects.singleEffect); }, 1));
    EXPECT_EQ(effects.singleEffect.Get(), settings.qteEffect.get());

    const auto facing = [&] {
        return Dot(camera.Owner().Forward(), (target->Position() - camera.Owner().Position()).Normalized());
    };
    const float facingAtStart = facing();
    RunSeconds(1);
    EXPECT_LT(camera.fieldOfView, settings.dynamicFOV->fovClamp.x);
    EXPECT_GT(facing(), facingAtStart + 0.3f);

    ASSERT_TRUE(RunUntil([&] { return !effects.singleEffect; }, 3));
    RunFrames(2);
    EXPECT_GE(camera.fieldOfView, settings.dynamicFOV->fovClamp.x);
    EXPECT_GT(Dot(camera.Owner().LocalRotation() * Vector3::Forward(), Vector3::Forward()), 0.99f);
}

TEST_F(CamerasTest, ACabinMirrorShowsOnlyInTheCabinAndIsLeftAsItIsWhileSwitchedOff) {
    Start();
    Object& mirror = Spawn(R"({"components": {"EnableInCabView": {}}})");
    Event<RelativeCameraPosition, CameraType>& changed = CameraSettingsManager::Instance().CameraPositionChanged;
    changed.Raise(RelativeCameraPosition::Back, CameraType::Cabin);
    EXPECT_TRUE(mirror.IsActiveSelf());
    changed.Raise(RelativeCameraPosition::Back, CameraType::Outside);
    EXPECT_FALSE(mirror.IsActiveSelf());

    // Whoever switches the mirrors off decides whether the object shows, whatever the view does.
    mirror.Get<EnableInCabView>()->SetForceMirrorOff(true);
    for (const bool shown : {true, false}) {
        mirror.SetActive(shown);
        for (const CameraType type : {CameraType::Cabin, CameraType::Outside}) {
            changed.Raise(RelativeCameraPosition::Back, type);
            EXPECT_EQ(mirror.IsActiveSelf(), shown) << EnumName(type);
        }
    }
}

// The steering stays reversed for the run while each scene and vehicle brings cameras of its own: one that joins a
// mirrored view, at once or later, starts mirrored, and a second press puts every picture and the steering back.
TEST_F(CamerasTest, TheMirroredViewFlipsThePictureAndTheSteeringAndCamerasThatComeLaterJoinIt) {
    Start();
    const char* const lens = R"({"components": {"Camera": {}, "InvertCamera": {}}})";
    Object& first = Spawn(lens);
    Object& hidden = Spawn(lens);
    hidden.SetActive(false);
    Object& menu = Spawn(R"({"components": {"ObserverCollider": {}, "Button": {}, "InverseCameraCommand": {}}})");
    Button& mirror = *menu.Get<Button>();
    int raised = 0;
    InverseCameraCommand::OnInvert->Subscribe(&menu, [&raised] { ++raised; });
    PlayerInput& input = PlayerInput::Instance();

    mirror.Release();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(input.ReverseSteering());
    EXPECT_TRUE(first.Get<Camera>()->mirrored);
    hidden.SetActive(true);
    Object& later = Spawn(lens);
    for (Object* camera : {&hidden, &later}) EXPECT_TRUE(camera->Get<Camera>()->mirrored) << camera->Name();

    RunFrames(60);
    mirror.Release();
    EXPECT_FALSE(input.ReverseSteering());
    for (Object* camera : {&first, &hidden}) EXPECT_FALSE(camera->Get<Camera>()->mirrored) << camera->Name();
}

TEST_F(CamerasTest, ARewindTakesTheViewBackFromTheActionCameraAndLeavesTheTimeToIt) {
    Start();
    if (!GameStateRecorder::Instance()) Spawn(R"({"components": {"GameStateRecorder": {}}})");
    GameStateRecorder& recorder = *GameStateRecorder::Instance();
    ActionCameraController& action =
        *Spawn(R"({"components": {"Camera": {"enabled": false}, "ActionCameraController": {}}})")
             .Get<ActionCameraController>();
    RunFrames();

    recorder.SetState(RecorderState::Recording);
    action.ActivateActionCam();
    ASSERT_TRUE(action.IsOn());
    Time::SetScale(0);  // As the rewind sets it.
    recorder.SetState(RecorderState::Rewinding);
    EXPECT_FALSE(action.IsOn());
    EXPECT_TRUE(driving->camera->IsEnabled());
    EXPECT_EQ(Time::Scale(), 0);
}

// A restart lowers the count of a vehicle of two colliders by both and leaves the mode; the end of the zone, with the
// vehicle inside again, then gives the default mode back.
TEST_F(CamerasTest, ARestartLeavesTheModeAndTheEndOfAModeZoneGivesTheDefaultModeBack) {
    Start();
    GiveTheVehicleACabin();
    Object& zone = Spawn(R"({"position": [5, 0, 0], "components": {
        "VehicleCameraModeTrigger": {}, "BoxCollider": {"isTrigger": true, "size": [6, 6, 6]}}})");
    RunFrames(3);
    EXPECT_EQ(driving->cameraMode, CameraMode::TargetRelative);

    Session().RestartLevel();
    EXPECT_EQ(driving->cameraMode, CameraMode::TargetRelative);
    ASSERT_TRUE(Reaches(Playing));
    GiveTheVehicleACabin();
    RunFrames(3);
    EXPECT_EQ(driving->cameraMode, CameraMode::TargetRelative);

    zone.DestroyNow();
    EXPECT_EQ(driving->cameraMode, CameraMode::WorldRelative);
}

TEST_F(CamerasTest, TheActionCameraTakesOverOnlyFromAnInGateAndALeavingGateOnlyEndsIt) {
    WriteResource("Prefabs/PerLevel/Cameras/Trials_ActionCamInTrigger.json", R"({"components": {
        "ActionCameraTriggerController": {}, "BoxCollider": {"isTrigger": true, "size": [6, 6, 6]}}})");
    // Of the four entries one is too short and one empty, a place at the origin; and there are fewer than it says.
    ParameterMap& gate = Place("Cameras/Trials_ActionCamInTrigger", {40, 0, 0});
    gate.Set("vectorFloats", Array<Array<float>>{{1, 2, 3}, {4, 5}, {}, {7, 8, 9}});
    gate.Set("cameraAmount", 5);
    Start();
    const Ref<Camera> action =
        Spawn(R"({"components": {"Camera": {"enabled": false}, "ActionCameraController": {"maxActiveDuration": 9}}})")
            .Get<Camera>();
    RunFrames();
    ActionCameraController& controller = *action->Owner().Get<ActionCameraController>();
    EXPECT_EQ(controller.maxActiveDuration, 5);   // Set at the start.
    controller.minSpeedForActionCamTrigger = -1;  // The vehicle stands.
    const auto gates = Find::All<ActionCameraTriggerController>();
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_THAT(gates[0]->CamPositions(), testing::ElementsAre(Vector3(1, 2, 3), Vector3::Zero(), Vector3(7, 8, 9)));

    // Leaving while it is off changes neither the view nor the time.
    driving->camera->SetEnabled(false);
    Time::SetScale(0.5f);
    Object& out = Spawn(R"({"name": "Trials_ActionCamOutTrigger", "position": [5, 0, 0], "components": {
        "ActionCameraTriggerController": {}, "BoxCollider": {"isTrigger": true, "size": [6, 6, 6]}}})");
    RunFrames(2);
    EXPECT_FALSE(driving->camera->IsEnabled());
    EXPECT_FALSE(action->IsEnabled());
    EXPECT_EQ(Time::Scale(), 0.5f);
    out.DestroyNow();
    driving->camera->SetEnabled(true);
    Time::SetScale(1);

    // Through the in-gate, and out again.
    Session().GetVehicle()->Owner().SetPosition({40, 0, 0});
    RunFrames(2);
    EXPECT_TRUE(action->IsEnabled());
    EXPECT_FALSE(driving->camera->IsEnabled());
    const std::vector<Vector3> places{{1, 2, 3}, {0, 0, 0}, {7, 8, 9}};
    EXPECT_THAT(places, testing::Contains(action->Owner().Position()));
    Spawn(R"({"name": "Trials_ActionCamOutTrigger", "position": [40, 0, 0], "components": {
        "ActionCameraTriggerController": {}, "BoxCollider": {"isTrigger": true, "size": [6, 6, 6]}}})");
    RunFrames(2);
    EXPECT_FALSE(action->IsEnabled());
    EXPECT_TRUE(driving->camera->IsEnabled());
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(CamerasTest, ALevelWhoseFlightIsMissingStartsAsOneWithout) {
    level.settings->enableIntroCameraAnim = true;
    level.settings->lastSelectedIntroCameraAnimation = "Nowhere";
    Open();
    Templates::Require("Prefabs/Cameras/Cameras").Clone();
    ASSERT_TRUE(Reaches(WaitingForPlayer));
    EXPECT_EQ(CountLogged("Nowhere  is Missing"), 1);
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    const CarCameras& camera = *cameras.CarCamera();
    EXPECT_FALSE(IntroCameraAnimations::Instance()->IsFlying());
    EXPECT_LT(camera.distanceMax, 100);
    EXPECT_GT(camera.distanceMin, 0);

    // The view buttons are wired, once each.
    int changes = 0;
    cameras.CameraPositionChanged.Subscribe(this, [&](RelativeCameraPosition, CameraType) { ++changes; });
    for (const Ref<CameraPositionCommand>& view : Find::All<CameraPositionCommand>()) {
        if (view->cameraPosition == RelativeCameraPosition::Center) view->button->SetState(true);
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(cameras.CurrentCameraPosition(), RelativeCameraPosition::Center);
    EXPECT_GT(camera.pitchAngle, 60);

    // A restart loads the vehicle again and subscribes nothing twice.
    Session().RestartLevel();
    ASSERT_TRUE(Reaches(WaitingForPlayer));
    changes = 0;
    for (const Ref<CameraPositionCommand>& view : Find::All<CameraPositionCommand>()) {
        if (view->cameraPosition == RelativeCameraPosition::Front) view->button->SetState(true);
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(cameras.CurrentCameraPosition(), RelativeCameraPosition::Front);
}

// The flight is marked as flying, and the level as seen, before it announces its start; the slack trailing of the
// flight comes after the announcement.
TEST_F(CamerasTest, AFlightAnnouncesItsStartAsFlyingForALevelAlreadySeenAndBeforeItSlackensTheCamera) {
    level.settings->enableIntroCameraAnim = true;
    level.settings->lastSelectedIntroCameraAnimation = "Swoop";
    Open();
    Templates::Require("Prefabs/Cameras/Cameras").Clone();
    RunFrames();
    IntroCameraAnimations& intro = *IntroCameraAnimations::Instance();
    intro.disableIntroAfterRestart = true;
    const CarCameras& camera = *CameraSettingsManager::Instance().CarCamera();
    const float ownDampening = camera.targetPositionDampening;
    std::vector<std::tuple<bool, bool, float>> starts;
    intro.IntroCameraAnimationStarted.Subscribe(
        this, [&] { starts.emplace_back(intro.IsFlying(), intro.ShouldShowIntro(), camera.targetPositionDampening); });
    ASSERT_TRUE(Reaches(WaitingForPlayer));
    ASSERT_TRUE(RunUntil([&] { return !starts.empty(); }, 2));
    EXPECT_THAT(starts, testing::ElementsAre(std::tuple(true, false, ownDampening)));
    EXPECT_EQ(camera.targetPositionDampening, 0.5f);
}

// Without an offset to take back the return to the view from behind never counts as done: it brings the camera
// round and then holds it there, announcing no change of view, until something stops it.
TEST_F(CamerasTest, TheReturnToTheViewFromBehindHoldsTheViewUntilStoppedWhenThereIsNoOffset) {
    Open();
    Templates::Require("Prefabs/Cameras/Cameras").Clone();
    ASSERT_TRUE(Reaches(WaitingForPlayer));
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    CarCameras& camera = *cameras.CarCamera();
    const float backYaw = camera.yawAngle;
    camera.yawAngle = backYaw + 60;
    int changes = 0;
    cameras.CameraPositionChanged.Subscribe(this, [&](RelativeCameraPosition, CameraType) { ++changes; });
    ASSERT_TRUE(Reaches(Playing));
    RunSeconds(2);
    IntroCameraAnimations& intro = *IntroCameraAnimations::Instance();
    EXPECT_NEAR(camera.yawAngle, backYaw, 1e-3f);
    EXPECT_TRUE(intro.IsRoutineRunning("BackToDefaultAnimation"));
    EXPECT_EQ(changes, 0);

    // The change to the cabin stops the return, which leaves the player in the cabin.
    cameras.ChangeCameraType(CameraType::Cabin);
    EXPECT_FALSE(intro.IsRoutineRunning("BackToDefaultAnimation"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(cameras.CurrentCamType(), CameraType::Cabin);
}

// The left mirror is the right one's mirror image; the middle one takes its place even while it is not used, and
// between levels the rig waits at the top of the scene.
TEST_F(CamerasTest, TheCabinRigPlacesItsMirrorsAndStepsOffTheVehicleToTheTopOfTheScene) {
    Open();
    Templates::Require("Prefabs/Cameras/Cameras").Clone();
    ASSERT_TRUE(Reaches(WaitingForPlayer));
    CabinCamera& rig = *Find::First<CabinCamera>();
    EXPECT_EQ(rig.Owner().Parent().Get(), &Session().GetVehicle()->Owner());

    CarCameraSettings settings;
    settings.useMirrors = true;
    settings.useMiddleMirror = false;
    settings.cabCameraPlacement.mirrorPlacement.SetPosition({1.5f, 0.5f, 2});
    settings.cabCameraPlacement.mirrorPlacement.SetRotation({15, 180, 0});
    settings.cabCameraPlacement.mirrorPlacementMiddle.SetPosition({0, 1.2f, 0.8f});
    rig.PlaceCabinCamera(settings);
    const Object& left = rig.mirrorCameras.leftMirror->Owner();
    EXPECT_EQ(left.LocalPosition(), Vector3(-1.5f, 0.5f, 2));
    EXPECT_LT(Angle(left.LocalRotation(), Quaternion::Euler(15, -180, 0)), 0.01f);
    const Camera& middle = *rig.mirrorCameras.middleMirror;
    EXPECT_FALSE(middle.IsEnabled());
    EXPECT_EQ(middle.Owner().LocalPosition(), Vector3(0, 1.2f, 0.8f));

    bool onTop = false;
    Session().GameRestart.Subscribe(this, [&] { onTop = !rig.Owner().Parent(); });
    Session().RestartLevel();
    EXPECT_TRUE(onTop);
}

// The level starts with the vehicle in the zone; driving out gives the camera its own limits back.
TEST_F(CamerasTest, ALimitZoneThatTheLevelStartsInGivesTheLimitsBackWhenTheVehicleLeavesIt) {
    Open();
    Templates::Require("Prefabs/Cameras/Cameras").Clone();
    Spawn(R"({"position": [5, 0, 0], "components": {"BoxCollider": {"isTrigger": true, "size": [6, 6, 6]},
        "CameraSettingsCollider": {"pitchAngleMin": -2, "pitchAngleMax": 10, "distanceMax": 7}}})");
    ASSERT_TRUE(Reaches(Playing));
    RunFrames(3);
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    const CarCameras& camera = *cameras.CarCamera();
    EXPECT_EQ(camera.pitchAngleMax, 10);
    EXPECT_TRUE(cameras.blockTopView);

    Session().GetVehicle()->Owner().SetPosition({40, 0, 0});
    RunSeconds(1);
    EXPECT_EQ(camera.pitchAngleMax, 88);
    EXPECT_FALSE(cameras.blockTopView);
}

// A wall 4 behind the target, a wished distance of 10, a gap of 0.1 and a margin of 0.6: the camera is sent to 3.3,
// snapping first to the free distance even from nearer. A wall nearer than the camera may come still brings it in
// front of the wall. Switched off, the check lets the camera go, so the limits set meanwhile stay.
TEST_F(CamerasTest, TheObstacleCheckHoldsTheCameraInFrontOfAWallAndLetsItGoWhenSwitchedOff) {
    Object& target = Spawn(R"({"name": "Target"})");
    Object& wall = Spawn(R"({"position": [0, 0, -4.1], "components": {"BoxCollider": {"size": [10, 10, 0.2]}}})");
    Object& rig = Spawn(R"({"components": {
        "CarCameras": {"distance": 10, "distanceMin": 2, "distanceMax": 20},
        "ObstaclesCheck": {"collisionLayerMask": ["Default"], "cameraColliders": ["Probe"], "maxLerpDistance": 2}},
        "children": [{"name": "Probe", "position": [0, 0, -1]}, {"components": {"Camera": {}}}]})");
    CarCameras& camera = *rig.Get<CarCameras>();
    ObstaclesCheck& check = *rig.Get<ObstaclesCheck>();
    camera.target = target;
    camera.SetDistance(2.5f);  // On its way out.
    camera.distance = 10;
    RunFrames();
    ASSERT_TRUE(check.IsForcingDistance());
    EXPECT_NEAR(camera.distance, 3.3f, 1e-4f);
    EXPECT_NEAR(camera.distanceMax, 3.3f, 1e-4f);
    EXPECT_GT(camera.CurrentDistance(), 3.3f);

    wall.SetPosition({0, 0, -1.1f});
    RunFrames();
    EXPECT_NEAR(camera.distance, 0.3f, 1e-4f);
    EXPECT_NEAR(camera.distanceMin, 0.3f, 1e-4f);

    check.SetEnabled(false);
    EXPECT_FALSE(camera.forceDistance);
    EXPECT_EQ(camera.distanceMax, 20);
    camera.distanceMax = 50;  // As the intro flight does.
    wall.SetPosition({0, 0, 40});
    check.SetEnabled(true);
    RunFrames(2);
    EXPECT_FALSE(check.IsForcingDistance());
    EXPECT_EQ(camera.distanceMax, 50);

    // Without the transparency the check leaves the nearest distance alone, also when it lets go.
    check.disableRenderers = false;
    wall.SetPosition({0, 0, -4.1f});
    RunFrames();
    ASSERT_TRUE(check.IsForcingDistance());
    camera.distanceMin = 1;
    wall.SetPosition({0, 0, 40});
    RunFrames();
    EXPECT_FALSE(check.IsForcingDistance());
    EXPECT_EQ(camera.distanceMin, 1);
}

// The view changes to the orbit camera while the action camera shows: the action camera gives the view back to the
// orbit camera alone.
TEST_F(CamerasTest, TheActionCameraGivesTheViewBackToTheCameraOfTheViewAtItsEnd) {
    Start();
    const Ref<Camera> cabin = Spawn(R"({"components": {"Camera": {"enabled": false}}})").Get<Camera>();
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    cameras.RegisterCabinCam(cabin);
    ActionCameraController& action =
        *Spawn(R"({"components": {"Camera": {"enabled": false}, "ActionCameraController": {}}})")
             .Get<ActionCameraController>();
    RunFrames();
    cameras.SetCameraType(CameraType::Cabin);
    action.ActivateActionCam();
    EXPECT_FALSE(cabin->IsEnabled());

    cameras.ChangeCameraType(CameraType::Outside);
    action.DisactivateActionCam(false);
    EXPECT_TRUE(driving->camera->IsEnabled());
    EXPECT_FALSE(cabin->IsEnabled());
    EXPECT_EQ(Time::Scale(), 1);
}

}  // namespace
}  // namespace game
