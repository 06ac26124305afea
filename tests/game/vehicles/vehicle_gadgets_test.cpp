/*
 * Checks small helpers fitted to vehicles: objects shown by vehicle type, a rotation copied by
 * axis, objects hidden in the cabin view, and the whoosh of passing a roadside post. The first
 * three work on bare objects and settings, while the last drives a real car past a collider.
 * Settings and camera type live in shared singletons, so a test sets the value it needs before it
 * looks at the result.
 */
#include "game/vehicles/gadgets/vehicle_gadgets.h"

#include "game/audio_performance/engine_sound/awesome_sound_controller.h"
#include "game/cameras/cabin/view_switches.h"
#include "game/cameras/camera_settings_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "platform/audio/audio_source.h"
#include "tests/game/vehicles/driving_test.h"

namespace game {
namespace {

using VehicleGadgetsTest = DrivingTest;

TEST_F(VehicleGadgetsTest, ObjectsShowForTheirVehiclesOnly) {
    const struct {
        std::vector<VehicleType> vehicles;
        bool disableForSelected;
        VehicleType played;
        bool shown;
    } cases[] = {{{VehicleType::Car5, VehicleType::Car8}, false, VehicleType::Car8, true},
                 {{VehicleType::Car5, VehicleType::Car8}, false, VehicleType::Car0, false},
                 {{VehicleType::Car5}, true, VehicleType::Car5, false},
                 {{VehicleType::Car5}, true, VehicleType::Car0, true},
                 {{}, false, VehicleType::Car3, false}};
    // An object shows when being listed differs from disableForSelected. Car5 listed with the flag
    // set gives hidden, Car0 with the same rule gives shown, and an empty list without the flag
    // hides the object for Car3.
    for (const auto& each : cases) {
        GameSettings::Instance().levelSettings.SetVehicleType(each.played);
        Object& object = Object::Create("Switched");
        // The object stays inactive while the rule is filled in, so the rule first wakes with its
        // list and flag already set.
        object.SetActive(false);
        auto& rule = object.Add<EnableObjectForVehicle>();
        rule.vehicles = each.vehicles;
        rule.disableForSelected = each.disableForSelected;
        object.SetActive(true);
        EXPECT_EQ(object.IsActive(), each.shown) << EnumName(each.played) << each.disableForSelected;
        object.DestroyNow();
    }
}

TEST_F(VehicleGadgetsTest, ARotationFollowsOnlyTheChosenAxes) {
    Object& anchor = Object::Create("Anchor");
    anchor.SetLocalEulerAngles({10, 20, 30});
    Object& follower = Object::Create("Follower");
    follower.SetLocalEulerAngles({40, 50, 60});
    auto& follow = follower.Add<FolowObjectRotation>();
    follow.anchor = anchor;
    follow.axisY = true;
    RunFrames();
    // Only y comes from the anchor, 20 in place of 50; x and z keep the follower's own 40 and 60.
    EXPECT_EQ(follower.LocalEulerAngles(), Vector3(40, 20, 60));
}

TEST_F(VehicleGadgetsTest, WhatTheCabinHidesComesBackOutside) {
    Object& smoke = Object::Create("Smoke");
    smoke.Add<DisableInCabin>();
    CameraSettingsManager::Instance().SetCurrentCamType(CameraType::Cabin);
    EXPECT_FALSE(smoke.IsActive());
    // The object is inactive by now, so its component has to hear of the camera change without
    // being active itself. No frame runs in between: the change takes effect within the call.
    CameraSettingsManager::Instance().SetCurrentCamType(CameraType::Outside);
    EXPECT_TRUE(smoke.IsActive());
}

TEST_F(VehicleGadgetsTest, APassedLampWhooshesByTheCarsSpeed) {
    Park(5);  // The banded engine sound.
    const Ref<AwesomeSoundController> sound = car->Owner().GetInChildren<AwesomeSoundController>();
    ASSERT_TRUE(sound && sound->ObjectPassingSource());
    sound->objectPassingThreshold = 120;
    sound->objectPassingVolume = 1;
    // A post two metres to the right of the car's line; the car coasts at 60 km/h.
    Spawn(R"({"name": "Post", "position": [2, 1, 8], "components": {"BoxCollider": {"size": [0.2, 2, 0.2]}}})");
    car->Rigidbody()->SetVelocity(car->Owner().Forward() * (60 / 3.6f));
    const Ref<AudioSource> whoosh = sound->ObjectPassingSource();
    // Stops as soon as the whoosh starts, or after one second. At 60 km/h, about 16.7 m/s, the
    // post 8 metres ahead is reached in roughly half a second.
    Drive({}, 1, [&] { return whoosh->IsPlaying(); });
    ASSERT_TRUE(whoosh->IsPlaying());
    // A post has no body: half the speed over 120 km/h, at full nearness.
    const float strength = Kmh() / 120 * 0.5f;
    // Speed is read after the coasting, so losses on the way are counted. At a full 60 km/h the
    // strength would be 60 / 120 * 0.5 = 0.25 and the pitch 0.45; this bound keeps a nearly
    // stopped car from passing.
    EXPECT_GT(strength, 0.1f);
    EXPECT_NEAR(whoosh->Volume(), strength, 0.01f);
    EXPECT_NEAR(whoosh->Pitch(), strength + 0.2f, 0.01f);

    Park(3);  // The layered engine sound has no pass-by: the same pass is silent, and nothing fails.
    car->Rigidbody()->SetVelocity(car->Owner().Forward() * (60 / 3.6f));
    Drive({}, 1);
    // The post stands at z = 8, so beyond 10 the car has gone by it.
    EXPECT_GT(Position().z, 10);
    EXPECT_TRUE(car->Owner().GetInChildren<CarObjectPassing>()->IsEnabled());
}

}  // namespace
}  // namespace game
