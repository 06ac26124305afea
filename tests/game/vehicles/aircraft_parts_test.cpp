/*
 * Checks the moving parts of an aircraft: propeller speed, control surfaces, landing gear and the
 * blades drawn. The propeller speed is a plain calculation on a const object, while the others are
 * spawned and watched over frames. They take their input from shared state, namely the
 * FlightManager's stick, the static landing gear state and FlyScript's air speed, so a test sets
 * that first and then lets time pass.
 */
#include "game/vehicles/aircraft/aircraft_parts.h"

#include "game/vehicles/aircraft/flight_manager.h"
#include "game/vehicles/aircraft/fly_script.h"
#include "platform/animation/clip_player.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

using AircraftPartsTest = EngineTest;

TEST_F(AircraftPartsTest, PropellersRunUpWithTheThrottleRunDownWithoutAndReverseOnTheBrake) {
    const RuddersAndPropellersRotation& parts =
        *Spawn(R"({"components": {"RuddersAndPropellersRotation": {}}})").Get<RuddersAndPropellersRotation>();
    struct Case {
        float speed, throttle, brake, expected;
    };
    // Throttle starts a resting propeller at 90 and adds 15 a step up to 720, or 30 while it still
    // turns backwards. With no input it loses 15 and stops at 0 without overshooting. The brake
    // takes 30 off at 300 and 15 at 90; from 45 it jumps to -90 and then builds up to -720.
    for (const Case& c :
         {Case{0, 1, 0, 90}, Case{90, 1, 0, 105}, Case{715, 1, 0, 720}, Case{-300, 1, 0, -270}, Case{90, 0, 0, 75},
          Case{15, 0, 0, 0}, Case{0.05f, 0, 0, 0}, Case{-30, 0, 0, -15}, Case{300, 0, 1, 270}, Case{90, 0, 1, 75},
          Case{45, 0, 1, -90}, Case{-90, 0, 1, -105}, Case{-715, 0, 1, -720}}) {
        EXPECT_EQ(parts.NextPropellerSpeed(c.speed, c.throttle, c.brake), c.expected)
            << c.speed << " " << c.throttle << " " << c.brake;
    }
}

TEST_F(AircraftPartsTest, AControlSurfaceFollowsTheHeldStickAndEasesBackWhenLetGo) {
    FlightManager& flight = *Spawn(R"({"components": {"FlightManager": {}}})").Get<FlightManager>();
    Object& aileron = Spawn(R"({"components": {"ControlSurface": {"modelPivot": "PivotRAileron"}}})");
    const ControlSurface& surface = *aileron.Get<ControlSurface>();
    flight.joystickIsInUse = true;
    flight.axisHorizontal = 0.5f;
    // Long enough for the surface to settle, as it eases towards the stick and does not jump.
    RunSeconds(3);
    EXPECT_NEAR(surface.CurrentDeflection(), 15, 0.1f);
    EXPECT_NEAR(aileron.LocalEulerAngles().x, 345, 0.1f);  // Half of 30 degrees about the left.

    flight.joystickIsInUse = false;
    RunFrames(1);
    // One frame takes off the share Time::Delta() * sensitivity, so the surface must not snap back
    // to 0 on release.
    EXPECT_NEAR(surface.CurrentDeflection(), 15 * (1 - Time::Delta() * surface.sensitivity), 0.1f);
    RunSeconds(3);
    EXPECT_NEAR(surface.CurrentDeflection(), 0, 0.01f);
}

TEST_F(AircraftPartsTest, TheGearPlaysEachChangeOnce) {
    Object& model = Spawn(R"({"components": {"ClipPlayer": {"clips": {
        "HideGear": {"tracks": [{"path": "", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 1, 0]]}]},
        "ShowGear": {"tracks": [{"path": "", "property": "position", "keys": [[0, 0, 1, 0], [1, 0, 0, 0]]}]}}},
        "LandingGearAnimation": {"LandingGearAnim": "."}}})");
    // Lets the component start before the static call, which has no object passed to it and has to
    // find the model by itself.
    RunFrames(1);
    const Ref<ClipPlayer> clips = model.Get<ClipPlayer>();
    LandingGearAnimation::ShowHideLandingGear(LandingGearState::isHide);
    EXPECT_TRUE(clips->IsPlaying("HideGear"));
    RunSeconds(0.5);
    const float halfWay = clips->State("HideGear")->time;
    // Asking for the state already set must not restart the clip. No frame runs in between, so the
    // time can be compared exactly.
    LandingGearAnimation::ShowHideLandingGear(LandingGearState::isHide);
    EXPECT_EQ(clips->State("HideGear")->time, halfWay);
    EXPECT_EQ(LandingGearAnimation::State(), LandingGearState::isHide);
}

TEST_F(AircraftPartsTest, APropellerBlursItsBladesWithSpeed) {
    Object& propeller = Spawn(R"({"components": {"Propeller": {"SlowPropeller": "Slow", "FastPropeller1": "Fast1",
                                   "FastPropeller2": "Fast2", "FastPropeller3": "Fast3"}},
                                  "children": [{"name": "Slow"}, {"name": "Fast1"}, {"name": "Fast2"}, {"name": "Fast3"}]})");
    const auto drawn = [&] {
        std::string shown;
        for (const char* blades : {"Slow", "Fast1", "Fast2", "Fast3"}) {
            // Builds a short code from the active blades: 'S' for Slow, and for the others the
            // digit at index 4 of the name, so Fast1 and Fast2 give "12".
            if (propeller.FindChild(blades)->IsActiveSelf()) shown += blades[0] == 'S' ? 'S' : blades[4];
        }
        return shown;
    };
    // The function returns a reference to the shared speed, so assigning to the call sets it for
    // the propeller.
    FlyScript::speedAirPlane() = 150;
    const Quaternion before = propeller.LocalRotation();
    RunFrames(1);
    EXPECT_EQ(drawn(), "12");
    // Measured over a single frame, since Angle gives the shortest turn between two rotations and
    // a longer run could wrap round.
    EXPECT_NEAR(Angle(before, propeller.LocalRotation()), 15, 0.01f);
    FlyScript::speedAirPlane() = 5;
    RunFrames(1);
    EXPECT_EQ(drawn(), "S");
    FlyScript::speedAirPlane() = 250;
    RunFrames(1);
    EXPECT_EQ(drawn(), "123");
}

}  // namespace
}  // namespace game
