#include "game/audio_performance/performance/performance_adapters.h"
#include "game/audio_performance/quality/quality_change.h"
#include "game/ui/controls/switch_button.h"
#include "game/ui/touch/drag_observer.h"
#include "platform/audio/audio_listener.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "sdk/facade/quorix.h"
#include "tests/support/phone_test.h"

namespace game {
namespace {

/// Adapters on a device whose remote configuration is given, at a class chosen by the test.
class AdapterTest : public PhoneTest {
public:
    void Start(sdk::StringMap remote = {}, DevicePerformanceClass performanceClass = DevicePerformanceClass::Fast) {
        sdk::Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&sdk::Quorix::IsQuorixReady));
        sdk::Quorix::RefreshConfig(remote);
        RunFrames(2);
        DevicePerformance::Instance().InitPerformance();
        DevicePerformance::Instance().SetPerformanceClass(performanceClass);
    }

    float FarClip(const Object& object) { return object.Get<Camera>()->farClip; }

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
    EXPECT_EQ(FarClip(camera), 600);
    DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Slow);
    EXPECT_EQ(FarClip(camera), 300);
    // Half of the GUI's distance, all of the default layer's: a share is never more than the whole.
    const std::vector<float>& layers = camera.Get<Camera>()->layerCullDistances;
    EXPECT_EQ(layers.at(Layers::Find("GUI")), 150);
    EXPECT_EQ(layers.at(0), 300);
    DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Fast);
    EXPECT_EQ(FarClip(camera), 300);
    EXPECT_EQ(LightingSettings::Current().fogEnd, 90);
}

TEST_F(AdapterTest, ARemoteDeviceEntryHoldsOverTheClassesForItsOwnKeysOnly) {
    Start({{"CAMERA_SETTINGS", "devices=Undefined@distance:250"}}, DevicePerformanceClass::Slow);
    Object& camera = Spawn(kCamera);
    EXPECT_EQ(FarClip(camera), 250);
    DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Fast);
    EXPECT_EQ(FarClip(camera), 250);
    EXPECT_EQ(LightingSettings::Current().fogStart, 15);
}

TEST_F(AdapterTest, EffectsAndLightingFollowTheirEntries) {
    Start({}, DevicePerformanceClass::Slow);
    Object& effects = Spawn(R"({"components": {"AudioListener": {}, "ChangeEffectsTargetPerformance": {
        "classParams": [{"performanceClass": "Slow", "TurnOffEffects": ["AudioListener"]}]}}})");
    DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Fast);
    EXPECT_FALSE(effects.Get<AudioListener>()->IsEnabled()) << "switched off for good";

    // A device entry with a wrongly written type counts for nothing, and the class entry applies.
    Object& lighting = Spawn(R"({"children": [{"name": "Day"}, {"name": "Night"}],
        "components": {"ChangeLightingOnTargetPerformance": {"functionality": "LIGHTING",
        "classParams": [{"performanceClass": "Fast", "lighting": "DYNAMIC"}],
        "lightingObjects": [{"lighting": "STATIC", "target": "Day"}, {"lighting": "DYNAMIC", "target": "Night"}]}}})");
    EXPECT_FALSE(lighting.FindChild("Day")->IsActive());
    EXPECT_TRUE(lighting.FindChild("Night")->IsActive());
}

TEST_F(AdapterTest, AQualityButtonTakenAwayInItsWaitGivesTheScreenBack) {
    Start();
    Spawn(R"({"include": "Prefabs/Windows/Dimmers"})");
    Object& button = Spawn(R"({"include": "Prefabs/Gui/Switch",
        "components": {"QualityChangeButtonCommand": {"setPerformanceTo": "Slow"}}})");
    RunFrames(2);
    button.Get<SwitchButton>()->SetState(true);
    RunFrames(1);
    EXPECT_TRUE(DragObserver::BlockTouches());
    button.Destroy();
    RunFrames(1);
    EXPECT_FALSE(DragObserver::BlockTouches());
    EXPECT_EQ(DevicePerformance::Instance().PerformanceClass(), DevicePerformanceClass::Fast);
}

}  // namespace
}  // namespace game
