/*
 * Checks how rendering, audio, lighting and shader components respond to the device's performance
 * class and to remote settings. The tests spawn objects from JSON, change the class on the shared
 * DevicePerformance instance and read the result from the platform components. The class lives in
 * that instance and not in the spawned objects, so the order of start-up, spawning and class
 * changes decides what a test proves. Cases that need a fresh start-up call Relaunch first. Where
 * a component waits for start-up or a loaded level, the test raises that event by hand.
 */
#include "game/audio_performance/performance/device_switches.h"
#include "game/audio_performance/performance/performance_adapters.h"
#include "game/audio_performance/performance/rendering_adjustments.h"
#include "game/audio_performance/performance/shader_swaps.h"
#include "game/audio_performance/quality/quality_change.h"
#include "game/cameras/cabin/view_switches.h"
#include "game/foundation/scenes/scene_components.h"
#include "game/foundation/startup/application_initialization.h"
#include "game/session/game_manager.h"
#include "game/ui/controls/switch_button.h"
#include "game/ui/touch/drag_observer.h"
#include "platform/animation/clip_player.h"
#include "platform/audio/audio_listener.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/post_process.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/scenes.h"
#include "platform/storage/stored_settings.h"
#include "sdk/facade/quorix.h"
#include "tests/support/phone_test.h"

namespace game {
namespace {

/// Adapters on a device whose remote configuration is given, at a class chosen by the test.
class AdapterTest : public PhoneTest {
public:
    // Brings up the remote configuration and then the performance class. The remote values go in
    // before InitPerformance, and the class is set last so that the argument decides what the test
    // runs with. A failed ASSERT_TRUE leaves this helper but not the calling test, which would
    // carry on with no class set.
    void Start(sdk::StringMap remote = {}, DevicePerformanceClass performanceClass = DevicePerformanceClass::Fast) {
        sdk::Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&sdk::Quorix::IsQuorixReady));
        sdk::Quorix::RefreshConfig(remote);
        RunFrames(2);
        DevicePerformance::Instance().InitPerformance();
        DevicePerformance::Instance().SetPerformanceClass(performanceClass);
    }

    // Needs an object with a Camera, since the component is dereferenced unchecked.
    float FarClip(const Object& object) { return object.Get<Camera>()->farClip; }

    // The entries have gaps on purpose: the camera has none for Fast, and the fog has one for Fast
    // alone. The layer "Nowhere" stands for a name that matches no layer, which must not disturb
    // the layers listed beside it.
    static constexpr const char* kCamera = R"({"components": {"Camera": {},
        "ChangeCameraParamsOnTargetPerformance": {"classParams": [
            {"performanceClass": "Slow", "distance": 300, "allowLayerCulling": true},
            {"performanceClass": "Medium", "distance": 600}],
          "layerCullDistances": [{"layer": "GUI", "frustumDistance": 0.5}, {"layer": "Default", "frustumDistance": 4},
                                 {"layer": "Nowhere", "frustumDistance": 0.1}]},
        "ChangeFogParamsOnTargetPerformance": {"classParams": [{"performanceClass": "Fast", "minDistance": 15, "maxDistance": 90}]}}})";
};

TEST_F(AdapterTest, TheNearestClassAboveAppliesAndEarlierValuesStayWhenNoneDoes) {
    Start({}, DevicePerformanceClass::Medium_Slow);
    Object& camera = Spawn(kCamera);
    // Medium_Slow has no entry of its own. The search goes upwards, so it takes Medium's 600 and
    // not the 300 of Slow below it.
    EXPECT_EQ(FarClip(camera), 600);
    DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Slow);
    EXPECT_EQ(FarClip(camera), 300);
    // Half of the GUI's distance, all of the default layer's: a share is never more than the whole.
    const std::vector<float>& layers = camera.Get<Camera>()->layerCullDistances;
    // The share is taken of the distance now in force: 300 * 0.5 = 150. For the default layer 300
    // * 4 would be 1200, which is held at 300.
    EXPECT_EQ(layers.at(Layers::Find("GUI")), 150);
    EXPECT_EQ(layers.at(0), 300);
    DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Fast);
    // Nothing is listed for Fast or above, so the 300 from Slow stays. The fog does have a Fast
    // entry and changes in the same step, which shows that each component looks up its own list.
    EXPECT_EQ(FarClip(camera), 300);
    EXPECT_EQ(LightingSettings::Current().fogEnd, 90);
}

TEST_F(AdapterTest, ARemoteDeviceEntryHoldsOverTheClassesForItsOwnKeysOnly) {
    // The entry names the device as "Undefined", which is what the test device matches. Its 250
    // replaces the 300 that the Slow entry would give.
    Start({{"CAMERA_SETTINGS", "devices=Undefined@distance:250"}}, DevicePerformanceClass::Slow);
    Object& camera = Spawn(kCamera);
    EXPECT_EQ(FarClip(camera), 250);
    DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Fast);
    EXPECT_EQ(FarClip(camera), 250);
    // The remote entry sets the camera's distance and says nothing of the fog, so the fog still
    // takes its minimum of 15 from the Fast class entry.
    EXPECT_EQ(LightingSettings::Current().fogStart, 15);
}

TEST_F(AdapterTest, AHazeBesideItsScenesSettingsIsThatScenes) {
    Start({}, DevicePerformanceClass::Slow);
    Object& sun = Spawn(R"({"components": {"LightingSettings": {},
        "ChangeFogParamsOnTargetPerformance": {"classParams": [{"performanceClass": "Slow", "maxDistance": 150},
                                                                {"performanceClass": "Fast", "maxDistance": 520}]}}})");
    // A reference and not a copy, so the later check sees what the class change writes into this
    // component.
    const Atmosphere& own = sun.Get<LightingSettings>()->atmosphere;
    EXPECT_EQ(own.fogEnd, 150);
    // Another scene in force, as while a scenery loads beside the one that is leaving.
    Scenes::Load("empty");
    ASSERT_TRUE(Scenes::SetActive("empty"));
    // Read after the other scene has become active and before the class changes, so that the last
    // check compares the same scene's fog on both sides of the change.
    const float before = LightingSettings::Current().fogEnd;
    DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Fast);
    EXPECT_EQ(own.fogEnd, 520);
    EXPECT_EQ(LightingSettings::Current().fogEnd, before);
}

TEST_F(AdapterTest, EffectsAndLightingFollowTheirEntries) {
    Start({}, DevicePerformanceClass::Slow);
    Object& effects = Spawn(R"({"components": {"AudioListener": {}, "ChangeEffectsTargetPerformance": {
        "classParams": [{"performanceClass": "Slow", "TurnOffEffects": ["AudioListener"]}]}}})");
    // The Slow entry has already switched the listener off at this point. Moving to Fast, which
    // has no entry, must not switch it on again.
    DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Fast);
    EXPECT_FALSE(effects.Get<AudioListener>()->IsEnabled()) << "switched off for good";

    // A device entry with a wrongly written type counts for nothing, and the class entry applies.
    Object& lighting = Spawn(R"({"children": [{"name": "Day"}, {"name": "Night"}],
        "components": {"ChangeLightingOnTargetPerformance": {"functionality": "LIGHTING",
        "classParams": [{"performanceClass": "Fast", "lighting": "DYNAMIC"}],
        "lightingObjects": [{"lighting": "STATIC", "target": "Day"}, {"lighting": "DYNAMIC", "target": "Night"}]}}})");
    // The class is still Fast from the step above, so the entry asks for DYNAMIC: its target Night
    // is shown and the STATIC target Day is hidden.
    EXPECT_FALSE(lighting.FindChild("Day")->IsActive());
    EXPECT_TRUE(lighting.FindChild("Night")->IsActive());
}

TEST_F(AdapterTest, AQualityButtonTakenAwayInItsWaitGivesTheScreenBack) {
    Start();
    Spawn(R"({"include": "Prefabs/Windows/Dimmers"})");
    Object& button = Spawn(R"({"include": "Prefabs/Gui/Switch",
        "components": {"QualityChangeButtonCommand": {"setPerformanceTo": "Slow"}}})");
    RunFrames(2);
    // Pressing the button starts a wait during which touches are blocked. The object is destroyed
    // one frame later, while the wait still runs, so the block has to be lifted by the removal and
    // not by the wait's normal end.
    button.Get<SwitchButton>()->SetState(true);
    RunFrames(1);
    EXPECT_TRUE(DragObserver::BlockTouches());
    button.Destroy();
    RunFrames(1);
    EXPECT_FALSE(DragObserver::BlockTouches());
    // The class asked for was Slow. Still being on Fast shows that the interrupted wait did not
    // apply it.
    EXPECT_EQ(DevicePerformance::Instance().PerformanceClass(), DevicePerformanceClass::Fast);
}

TEST_F(AdapterTest, ASwitchHidesItsObjectOnItsClassAndAsTheRemoteSettingSays) {
    // Each pair holds the remote text and whether the object is hidden on Fast. The component
    // itself names Medium, on which the object is hidden in all three cases. A class list by
    // itself does not add Fast, but together with "devices=clear" it does.
    const std::pair<const char*, bool> cases[] = {
        {"", false}, {"devices=clear|classes=Fast", true}, {"classes=Fast", false}};
    for (const auto& [remote, hiddenOnFast] : cases) {
        Relaunch();
        Start({{"LIGHTMAPS", remote}}, DevicePerformanceClass::Medium);
        Object& object = Spawn(R"({"components": {"DestroyOnSpecifiedDevices": {"functionalityType": "LIGHTMAPS",
            "performanceClass": "Medium"}}})");
        RunFrames(1);
        EXPECT_FALSE(object.IsActiveSelf()) << remote;
        DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Fast);
        // Where Fast is not covered the object must show again, so hiding by this switch can be
        // undone, unlike the removed animation below.
        EXPECT_EQ(object.IsActiveSelf(), !hiddenOnFast) << remote;
    }

    // An animation taken away stays away, whatever the class does later.
    Relaunch();
    Start({}, DevicePerformanceClass::Slow);
    Object& marker =
        Spawn(R"({"components": {"ClipPlayer": {}, "DestroyAnimOnSpecifiedDevices": {"performanceClass": "Slow"}}})");
    RunFrames(1);
    // The component is gone while its object stays active: this variant takes away the animation
    // and leaves the thing it moved in view.
    EXPECT_FALSE(marker.Get<ClipPlayer>());
    EXPECT_TRUE(marker.IsActiveSelf());

    // A cabin mirror is kept off while the switch holds; afterwards it is its own component that shows it, and it is
    // due only in the cabin view.
    Relaunch();
    Start({}, DevicePerformanceClass::Slow);
    Object& mirror = Spawn(R"({"components": {"EnableInCabView": {},
        "DestroyOnSpecifiedDevices": {"functionalityType": "MIRRORS", "performanceClass": "Slow"}}})");
    RunFrames(1);
    EXPECT_FALSE(mirror.IsActiveSelf());
    EXPECT_TRUE(mirror.Get<EnableInCabView>()->ForceMirrorOff());
    DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Fast);
    EXPECT_FALSE(mirror.Get<EnableInCabView>()->ForceMirrorOff());
    EXPECT_FALSE(mirror.IsActiveSelf());
}

TEST_F(AdapterTest, ParticlesScaleAndLightmapsFollowTheDevice) {
    Start({}, DevicePerformanceClass::Medium_Slow);
    Object& sparks = Spawn(R"({"components": {"ParticleSystem": {"maxParticles": 200},
        "ChangeParticleOnSpecifiedDevices": {"particleSystemClassParameters": [
            {"performanceClass": "Slow", "maxParticles": 50}, {"performanceClass": "Medium", "maxParticles": -1},
            {"performanceClass": "Fast", "maxParticles": 120}]}}})");
    RunFrames(1);
    // Medium_Slow looks upwards and meets Medium first, but its -1 is passed over and the search
    // goes on to Fast, giving 120. The system's own 200 would mean that no entry applied, and 50
    // that the search went down.
    EXPECT_EQ(sparks.Get<ParticleSystem>()->maxParticles, 120);

    // The screen gets its size before the spawn because the scale is checked right after it, with
    // no frame in between.
    Screen::Resize(960, 640);
    Object& badge = Spawn(R"({"scale": [2, 2, 2], "components": {"ScaleObjectToDevice": {}}})");
    // Width and height grow by 1.6, from 2 to 3.2. The depth is not scaled but set to 1.
    EXPECT_EQ(badge.LocalScale(), Vector3(3.2f, 3.2f, 1));

    // A "2.0" anywhere in the version text counts, also in a later interface's driver number.
    const std::pair<const char*, int> versions[] = {
        {"OpenGL ES 3.0 V@2.0.1", -1}, {"OpenGL ES 2.0 build 1.9", -1}, {"OpenGL ES 3.2 Mesa 23.1.9", 0}};
    for (const auto& [version, lightmap] : versions) {
        Relaunch();
        // Set after the relaunch and before the start, so that the whole start-up sees this
        // version text. An index of -1 below means the lightmap was taken off, and 0 that it was
        // left as spawned.
        Device::Facts().graphicsVersion = version;
        Start();
        Object& level = Spawn(R"({"components": {"GameManager": {}}, "children": [
            {"name": "House", "components": {"MeshRenderer": {"lightmapIndex": 0}}},
            {"name": "Check", "components": {"RemoveLightMapsOnOpenGLES2": {}}}]})");
        RunFrames(1);
        level.Get<GameManager>()->LevelLoaded.Raise();
        EXPECT_EQ(level.FindChild("House")->Get<MeshRenderer>()->lightmapIndex, lightmap) << version;
    }
}

TEST_F(AdapterTest, AProfileManagerThatCameEarlyKeepsTheSlowProfileUntilTheClassChanges) {
    // Start is held back until later, so the manager goes through its first frame before the
    // performance class has been set up.
    sdk::Quorix::StartQuorix();
    Object& volume = Spawn(R"({"components": {"PostProcessVolume": {}, "PostProcessingProfilesManager": {}}})");
    const auto fast = std::make_shared<PostProcessProfile>(), slow = std::make_shared<PostProcessProfile>();
    PostProcessingProfilesManager& manager = *volume.Get<PostProcessingProfilesManager>();
    // The profiles are filled in before the first frame runs, because the manager makes its first
    // choice in that frame.
    manager.defaultProfile = fast;
    manager.performanceClassProfiles = {{DevicePerformanceClass::Slow, slow}};
    RunFrames(1);
    EXPECT_EQ(volume.Get<PostProcessVolume>()->sharedProfile, slow);
    Start();
    EXPECT_EQ(volume.Get<PostProcessVolume>()->sharedProfile, slow) << "becoming Fast at start-up is no change";
    DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Medium);
    // Medium does not borrow from another class here: a class without an entry of its own gets the
    // default profile.
    EXPECT_EQ(volume.Get<PostProcessVolume>()->sharedProfile, fast) << "no entry: the default";
}

TEST_F(AdapterTest, TheViewShrinksByStepsWhileTheFrameRateIsLow) {
    // The tests run at 60 frames a second.
    Start();
    Object& camera = Spawn(R"({"components": {"Camera": {"farClip": 300}, "ChangeCameraDistanceRealtime": {
        "MinFPSThreshold": 25, "MaxFPSThreshold": 100, "MinDistance": 200, "MaxDistance": 400, "SpeedFactor": 5}}})");
    RunSeconds(1);
    // 60 frames a second lies between 25 and 100, so the distance must neither shrink nor grow.
    EXPECT_EQ(FarClip(camera), 300) << "between the thresholds";
    camera.Get<ChangeCameraDistanceRealtime>()->MinFPSThreshold = 80;
    RunFrames(1);
    // Raising the lower threshold to 80 makes 60 count as low, and one frame takes off one
    // SpeedFactor: 300 - 5 = 295.
    EXPECT_EQ(FarClip(camera), 295);
    RunSeconds(2);
    // From 295 it takes 19 more steps of 5 to reach 200. Two seconds leave far more frames than
    // that, so this also checks that MinDistance stops the shrinking.
    EXPECT_EQ(FarClip(camera), 200);
}

TEST_F(AdapterTest, ShadersSwapByClassAndBackAfterALevelLoads) {
    Start({}, DevicePerformanceClass::Slow);
    Object& level = Spawn(R"({"components": {"GameManager": {}}, "children": [
        {"name": "Car", "components": {"MeshRenderer": {"materials": [{"shader": "CarPaint"}, {"shader": "Glass"}, {"shader": "Unlit", "renderQueue": 2100}]}}},
        {"name": "Swaps", "components": {"ChangeShadersOnTargetPerformance": {"shaderQualityChange": [
            {"baseShader": "CarPaint", "shaderQualityPair": [{"devicePerformance": "Slow", "changeToShader": "Lit"},
                {"devicePerformance": "Fast", "changeToShader": "CarPaint"}, {"devicePerformance": "Slow", "changeToShader": "Unlit"}]},
            {"baseShader": "Unlit", "shaderQualityPair": [{"devicePerformance": "Slow", "changeToShader": "Glass"}]}]}}}]})");
    // Goes through the renderer's list at each call, so it reports the shader in use at that
    // moment.
    const auto shaderOf = [&](int index) {
        return level.FindChild("Car")->Get<MeshRenderer>()->materials.at(index)->GetShader()->name;
    };
    // The swaps wait for the start-up, which a test goes without.
    ApplicationInitialization::InitializedEvent->Raise();
    RunFrames(1);
    level.Get<GameManager>()->LevelLoaded.Raise();
    // "CarPaint" has two pairs for Slow. Were the later one to win, this would be "Unlit".
    EXPECT_EQ(shaderOf(0), "Lit") << "the first pair of a key stays";
    EXPECT_EQ(shaderOf(1), "Glass");
    // The swap from "Unlit" to "Glass" must leave the material's own render queue of 2100 in
    // place, as the next check shows.
    EXPECT_EQ(shaderOf(2), "Glass");
    EXPECT_EQ(level.FindChild("Car")->Get<MeshRenderer>()->materials.at(2)->Queue(), 2100) << "without a mode";
    // The material keeps the key it was first seen with.
    DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Medium);
    // Medium has no pair, so the Fast one above it applies and leads back to "CarPaint". Going to
    // Slow again then finds the "CarPaint" entry, though the material had been showing "Lit" in
    // between.
    EXPECT_EQ(shaderOf(0), "CarPaint");
    DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Slow);
    EXPECT_EQ(shaderOf(0), "Lit");
}

TEST_F(AdapterTest, ALevelsMaterialsAreTakenInWithTheirShadersAlsoWhenNoPairApplies) {
    Start({}, DevicePerformanceClass::Fast);
    Object& level = Spawn(R"({"components": {"GameManager": {}}, "children": [
        {"name": "Car", "components": {"MeshRenderer": {"materials": [{"shader": "CarPaint"}]}}},
        {"name": "Swaps", "components": {"ChangeShadersOnTargetPerformance": {"shaderQualityChange": [
            {"baseShader": "CarPaint", "shaderQualityPair": [{"devicePerformance": "Slow", "changeToShader": "Lit"}]}]}}}]})");
    // Refers to the material itself and not to its slot in the renderer, so the last check holds
    // only if the swap changes this very material.
    Material& paint = *level.FindChild("Car")->Get<MeshRenderer>()->materials.at(0);
    ApplicationInitialization::InitializedEvent->Raise();
    RunFrames(1);
    level.Get<GameManager>()->LevelLoaded.Raise();
    // Changed by something else after the level came: the paint is still known by the shader it came with.
    paint.SetShader(Shader::Find("Glass"));
    DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Slow);
    // "Glass" has no entry in the swaps. The result can be "Lit" only if the material was recorded
    // as "CarPaint" when the level loaded, even though nothing was swapped on Fast.
    EXPECT_EQ(paint.GetShader()->name, "Lit");
}

TEST_F(AdapterTest, AnEnteredScenesHookHasTheSwitcherTakeInItsMaterials) {
    Start({}, DevicePerformanceClass::Slow);
    Spawn(R"({"components": {"ChangeShadersOnTargetPerformance": {"shaderQualityChange": [
        {"baseShader": "CarPaint", "shaderQualityPair": [{"devicePerformance": "Slow", "changeToShader": "Lit"}]}]}}})");
    ApplicationInitialization::InitializedEvent->Raise();
    RunFrames(1);
    Object& entered = Spawn(R"({"components": {"UpdateShadersOnSceneEnter": {}}, "children": [
        {"name": "Car", "components": {"MeshRenderer": {"materials": [{"shader": "CarPaint"}]}}}]})");
    const Material& paint = *entered.FindChild("Car")->Get<MeshRenderer>()->materials.at(0);
    // The hook gets its switcher before its first frame, in which it does its work. No LevelLoaded
    // is raised in this test, so the swap after that frame comes from the hook.
    entered.Get<UpdateShadersOnSceneEnter>()->changeShadersOnTargetPerformance =
        Find::First<ChangeShadersOnTargetPerformance>();
    EXPECT_EQ(paint.GetShader()->name, "CarPaint");
    RunFrames(1);
    EXPECT_EQ(paint.GetShader()->name, "Lit");
}

TEST_F(AdapterTest, TheFirstStartMeasuresTheMemoryAndAStartAfterADeathIsSlow) {
    // One start of the game: the device's memory, the stored state of the tests and the remote
    // force setting go in, and the class and the state expected one frame after the component
    // appears come out.
    struct Case {
        int memoryMb, storedState;
        const char* force;
        DevicePerformanceClass expected;
        int stateAfter;
    };
    const Case cases[] = {
        {1300, 0, "", DevicePerformanceClass::Slow, 0},         // no test armed: every start measures again
        {2000, 0, "", DevicePerformanceClass::Medium_Fast, 1},  // medium, and the tests are armed
        {4000, 0, "", DevicePerformanceClass::Fast, 1},
        {4000, 1, "", DevicePerformanceClass::Slow, 2},  // the last start died in the tests
        {1300, 2, "", DevicePerformanceClass::Fast, 2},  // done: the stored class holds
        {4000, 2, "TRUE", DevicePerformanceClass::Fast, 1},
    };
    for (const Case& each : cases) {
        Relaunch();
        Device::Facts().memoryMb = each.memoryMb;
        if (each.storedState != 0) StoredSettings::SetInt("FirstRunFPSCheck", each.storedState);  // missing is 0
        // Start leaves the class at Fast. That is the class the finished 1300 MB case keeps, where
        // a new measurement would have given Slow.
        Start({{"FORCE_FPS_MEASURE", each.force}});
        Object& tests = Spawn(R"({"components": {"FPSQualityChanger": {}}})");
        RunFrames(1);
        EXPECT_EQ(DevicePerformance::Instance().PerformanceClass(), each.expected)
            << each.memoryMb << " MB, " << each.storedState;
        EXPECT_EQ(StoredSettings::GetInt("FirstRunFPSCheck"), each.stateAfter)
            << each.memoryMb << " MB, " << each.storedState;
        EXPECT_EQ(StoredSettings::GetInt("QualitySelected"), static_cast<int>(each.expected));
        tests.Destroy();
        RunFrames(1);
        // Taken away before the tests are done, they are due again next time.
        EXPECT_EQ(StoredSettings::GetInt("FirstRunFPSCheck", -1), each.stateAfter == 2 ? 2 : 0)
            << each.memoryMb << " MB, " << each.storedState;
        // A case with state 0 writes nothing before its start and relies on the value being
        // missing, so what this case stored has to go first.
        StoredSettings::RemoveAll();
    }
}

}  // namespace
}  // namespace game
