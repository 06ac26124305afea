/*
 * Checks the lamps, cabin instruments, sport mode and siren of vehicles. The pure functions behind
 * flare brightness, camera distance and the gauges are tested with plain numbers, without a scene.
 * The blinker and front light tests call CarLights::Step by hand with a time and a camera
 * distance, so the blink's phase is exact, while the siren runs on engine frames. Several tests
 * write private-looking state such as _time or _axles directly to start from a known point.
 */
#include <cmath>
#include <limits>

#include "game/vehicles/effects/lights.h"
#include "game/vehicles/gadgets/cabin_gadgets.h"
#include "game/vehicles/gadgets/car_sport_mode.h"
#include "platform/render/lens_flare.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "tests/game/vehicles/driving_test.h"

namespace game {
namespace {

TEST(BrakeLightsTest, AFlareShowsOnlyWhereItFacesTheCameraEnough) {
    struct Case {
        float intensity, minimum, facing, brightness;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The expected brightness is ln(2.8 * facing) times the intensity, or times the minimum where
    // the intensity is lower. Facing 1 gives about 1.03 and facing 0.5 about 0.34. At 1 / 2.8 the
    // logarithm is 0; below that it would be negative, infinite or NaN, and those must come out as
    // 0.
    for (const Case& each :
         {Case{1, 0.2f, 1, std::log(2.8f)}, Case{0, 0.2f, 1, 0.2f * std::log(2.8f)}, Case{1, 0, 0.5f, std::log(1.4f)},
          Case{1, 0, 1 / 2.8f, 0}, Case{1, 0, 0.2f, 0}, Case{1, 0.5f, 0, 0}, Case{1, 0, -1, 0}, Case{1, 0, nan, 0}}) {
        const float brightness = BrakeLights::FlareBrightness(each.intensity, each.minimum, each.facing);
        EXPECT_NEAR(brightness, each.brightness, 1e-5f) << each.facing;
        EXPECT_FALSE(std::isnan(brightness)) << each.facing;
    }
}

TEST(CarLightsTest, FlaresFadeWithTheFollowCamerasDistance) {
    EXPECT_FLOAT_EQ(CarLights::CameraFactor(2), 1);
    EXPECT_FLOAT_EQ(CarLights::CameraFactor(5), 1);
    // The factor falls in a straight line from 1 at distance 5 to 0 at 60: at 30, 25 of the 55 are
    // used up, which leaves about 0.55.
    EXPECT_NEAR(CarLights::CameraFactor(30), 1 - 25.0f / 55, 1e-5f);
    EXPECT_FLOAT_EQ(CarLights::CameraFactor(60), 0);
    EXPECT_FLOAT_EQ(CarLights::CameraFactor(200), 0);
}

TEST(CabinGadgetsTest, WheelNeedleAndBarFollowTheCar) {
    EXPECT_FLOAT_EQ(CabinWheel::TargetAngle(0, false, 180), 0);
    // Full steer to the right turns the wheel by the whole 180, and the flag in the middle only
    // flips the sign.
    EXPECT_FLOAT_EQ(CabinWheel::TargetAngle(1, false, 180), -180);
    EXPECT_FLOAT_EQ(CabinWheel::TargetAngle(1, true, 180), 180);

    // A segment lights once its full step is reached: 7999 / 1000 gives 7, 8000 gives 8, and 20000
    // is held at the 8 there are.
    EXPECT_EQ(RPMCounter::LitSegments(7999, 1000, 8), 7);
    EXPECT_EQ(RPMCounter::LitSegments(8000, 1000, 8), 8);
    EXPECT_EQ(RPMCounter::LitSegments(20000, 1000, 8), 8);
    EXPECT_EQ(RPMCounter::LitSegments(999, 1000, 8), 0);
    // A step of zero must give no segments instead of a division by zero.
    EXPECT_EQ(RPMCounter::LitSegments(5000, 0, 0), 0);

    // The needle rests at 0.01 and not at 0, for no revolutions as well as for negative ones; past
    // the maximum it stays at 180.
    EXPECT_FLOAT_EQ(RPMarrow::NeedleAngle(0, 6000), 0.01f);
    EXPECT_FLOAT_EQ(RPMarrow::NeedleAngle(6000, 6000), 180);
    EXPECT_FLOAT_EQ(RPMarrow::NeedleAngle(9000, 6000), 180);
    EXPECT_FLOAT_EQ(RPMarrow::NeedleAngle(-50, 6000), 0.01f);
}

class CarLightsOnTheCarTest : public DrivingTest {
public:
    void SetUp() override {
        DrivingTest::SetUp();
        Park(0);
        lights = car->Owner().Get<CarLights>();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests may use
        // lights and materialLeft without checking them again.
        ASSERT_TRUE(lights);
        ASSERT_TRUE(lights->materialLeft);
    }

    float LeftIntensity() const { return lights->materialLeft->OwnMaterial()->GetFloat("_Intensity"); }

    Ref<CarLights> lights;
};

TEST_F(CarLightsOnTheCarTest, ABlinkerSwitchedOnMidBlinkStartsWithTheNextBlink) {
    Object& flareObject = Spawn(R"({"components": {"LensFlare": {"brightness": 2}}})");
    lights->leftFlares = {flareObject.Get<LensFlare>()};
    lights->_maxLeftFlareIntensity = 2;
    // Puts the blink halfway up and rising, with no pause pending. A switch made now must wait, or
    // the lamp would jump on at half brightness.
    lights->_time = 0.5f, lights->_timeDir = 1, lights->_timeOffset = 0;
    car->LeftBlinkers = true;
    lights->Step(0.1f, 0);
    EXPECT_FALSE(lights->_leftOn);
    EXPECT_FLOAT_EQ(lights->leftFlares[0]->brightness, 0);

    // Up to full, a pause, and down to none: there the blink takes up the switch.
    for (int step = 0; step < 30 && !lights->_leftOn; ++step) lights->Step(0.05f, 0);
    ASSERT_TRUE(lights->_leftOn);
    lights->Step(0.2f, 0);  // The pause at none.
    lights->Step(0.25f, 0);
    EXPECT_NEAR(LeftIntensity(), lights->_time, 1e-5f);
    EXPECT_GT(lights->_time, 0);
    // The flare is scaled by its own maximum of 2, while the lamp takes the blink's value as it
    // is.
    EXPECT_NEAR(lights->leftFlares[0]->brightness, 2 * lights->_time, 1e-4f);
    // Far from the camera the flare is gone while the lamp still blinks.
    lights->Step(0.05f, 80);
    // The distance of 80 lies past the 60 at which the camera factor reaches zero.
    EXPECT_FLOAT_EQ(lights->leftFlares[0]->brightness, 0);
}

TEST_F(CarLightsOnTheCarTest, FrontFlaresFollowTheFrontLightLevel) {
    Object& flareObject = Spawn(R"({"components": {"LensFlare": {"brightness": 2}}})");
    lights->frontFlares = {flareObject.Get<LensFlare>()};
    lights->_maxFrontFlareIntensity = 2;
    for (const auto& [level, share] : {std::pair{2, 1.0f}, std::pair{1, 0.5f}, std::pair{0, 0.0f}}) {
        car->FrontLights = level;
        // Two seconds at 60 steps a second give the flare time to settle from the level before;
        // only the settled value is checked.
        for (int step = 0; step < 120; ++step) lights->Step(1 / 60.0f, 0);
        EXPECT_NEAR(lights->frontFlares[0]->brightness, 2 * share, 0.01f) << level;
    }
}

TEST_F(CarLightsOnTheCarTest, SportModeRetunesTheCarAndGivesItsTuningBack) {
    CarSportMode& sport = *car->Owner().Get<CarSportMode>();
    Drivetrain& drivetrain = *car->GetDrivetrain();
    // A known power makes the doubling to 300 visible. The steer time is taken as the car has it,
    // since only its halving and return matter.
    drivetrain.maxPower = 150;
    const float steerTime = car->GetCarController()->steerTime;
    sport.ChangeMode();
    EXPECT_TRUE(sport.sportMode);
    EXPECT_FLOAT_EQ(drivetrain.maxPower, 300);
    EXPECT_FLOAT_EQ(car->GetCarController()->steerTime, steerTime / 2);
    sport.ChangeMode();
    EXPECT_FALSE(sport.sportMode);
    EXPECT_FLOAT_EQ(drivetrain.maxPower, 150);
    EXPECT_FLOAT_EQ(car->GetCarController()->steerTime, steerTime);

    // Without all of the car's parts it only warns.
    sport._axles = nullptr;
    sport.ChangeMode();
    EXPECT_FALSE(sport.sportMode);
    EXPECT_FLOAT_EQ(drivetrain.maxPower, 150);
}

class SirenTest : public EngineTest {};

TEST_F(SirenTest, FlashesBetweenItsColoursAndGoesOutAtOnce) {
    Object& beacon = Spawn(R"({"components": {"Siren": {"light": "Glow", "signalLightMat": "Lens"}}, "children": [
        {"name": "Lens", "components": {"MeshRenderer": {"mesh": "Builtin/Sphere", "materials": [{"shader": "Lamp"}]}}},
        {"name": "Glow", "active": false}]})");
    Siren& siren = *beacon.Get<Siren>();
    ASSERT_EQ(Siren::Instance().Get(), &siren);
    // A reference to the siren's own material, so the later checks read its colour and intensity
    // as they change.
    const Material& lens = *siren.signalLightMat->OwnMaterial();
    const Object& glow = *beacon.FindChild("Glow");
    EXPECT_FLOAT_EQ(lens.GetFloat("_Intensity"), 0);

    siren.Play();
    RunFrames(2);
    EXPECT_TRUE(glow.IsActiveSelf());
    EXPECT_FLOAT_EQ(lens.GetFloat("_Intensity"), 0.4f);
    // With a half second per colour, 0.3 seconds and the two frames before are past the first
    // colour's hold and the fade.
    RunSeconds(0.3);                             // Into the second colour's hold.
    EXPECT_GT(lens.GetColor("_Color").b, 0.9f);  // The cross-fade ends a frame short of the colour.

    // Off within a flash: dark at once, and back to the first colour.
    siren.Stop();
    RunFrames(1);
    EXPECT_FALSE(glow.IsActiveSelf());
    EXPECT_FLOAT_EQ(lens.GetFloat("_Intensity"), 0);
    EXPECT_NEAR(lens.GetColor("_Color").r, 1, 1e-4f);
    EXPECT_NEAR(lens.GetColor("_Color").b, 0, 1e-4f);

    // Without a lens only the light changes.
    siren.signalLightMat = nullptr;
    siren.Play();
    // No frame is run between the call and the check here: the light must switch within Play and
    // Stop themselves.
    EXPECT_TRUE(glow.IsActiveSelf());
    siren.Stop();
    EXPECT_FALSE(glow.IsActiveSelf());
}

// Each colour holds for its half second and no more: a red-and-blue cycle takes one second, however many have gone.
TEST_F(SirenTest, EachCycleTakesOneSecond) {
    Object& beacon = Spawn(R"({"components": {"Siren": {"signalLightMat": "Lens"}}, "children": [
        {"name": "Lens", "components": {"MeshRenderer": {"mesh": "Builtin/Sphere", "materials": [{"shader": "Lamp"}]}}}]})");
    Siren& siren = *beacon.Get<Siren>();
    const Material& lens = *siren.signalLightMat->OwnMaterial();
    siren.Play();
    std::vector<int> turnsBlue;
    bool blue = false;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        RunFrames(1);
        const bool nowBlue = lens.GetColor("_Color").b > 0.5f;
        // Counts only the frame at which blue rises past one half, so a held blue is recorded once
        // per cycle.
        if (nowBlue && !blue) turnsBlue.push_back(frame);
        blue = nowBlue;
    }
    // The first flash starts halfway through its cross-fade; from the second on they are alike.
    ASSERT_GE(turnsBlue.size(), 5u);
    // Starts at the second gap, leaving out the one after the odd first flash. Exact equality at
    // 60 frames catches even a single extra frame in a cycle.
    for (size_t i = 2; i < turnsBlue.size(); ++i)
        EXPECT_EQ(turnsBlue[i] - turnsBlue[i - 1], 60) << i << " at " << turnsBlue[i];
}

}  // namespace
}  // namespace game
