/*
 * Feeds setup texts to a parked car and checks which values arrive in its axles, drivetrain, body
 * and aerodynamics. Load is the common path: it runs one text through a short-lived Setup
 * component, after which the tests read the car's own components. Since a refused value leaves the
 * old one in place, tests first store or set a known value to compare with. Errors are checked
 * through the log, which is cleared between the cases of a loop so that each count starts at zero.
 */
#include "game/vehicles/carkit/setup.h"

#include "game/vehicles/carkit/aerodynamics.h"
#include "game/vehicles/carkit/car_dynamics.h"
#include "tests/game/vehicles/driving_test.h"

namespace game {
namespace {

class SetupTest : public DrivingTest {
public:
    void SetUp() override {
        DrivingTest::SetUp();
        Park(0);
    }

    void Load(std::string_view text, std::string file = "") {
        // The game:: is needed here, because gtest's Test class has a member function named Setup
        // that hides the type inside a fixture.
        game::Setup& setup = car->Owner().Add<game::Setup>();
        setup.filePath = std::move(file);
        setup.LoadSetup(text);
        // Removed at once, so that repeated loads on one car do not pile up Setup components.
        setup.DestroyComponentNow();
    }

    Axles& axles() const { return *car->Owner().Get<Axles>(); }
    Drivetrain& drivetrain() const { return *car->GetDrivetrain(); }
};

TEST_F(SetupTest, AKeyIsLookedForFromItsSectionOnAndNeverInAComment) {
    // Copies, not references: they keep the values from before the load for the keys that must
    // stay untouched.
    const Axle front = axles().frontAxle, rear = axles().rearAxle;
    Load(R"(
[suspensions-frontAxle]
suspensionRate = 31000   # stiffer at the front
# camber = 5
[suspensions-rearAxle]
 #maxSteeringAngle = 6
camber = -1.5
[suspensions-otherAxle1]
suspensionRate = 99999
[engine]
torque-curve = 1000, 150
torque-curve = 4000, 250
# torque-curve = 5000, 999
torque-curve = 7000, 0
)");
    EXPECT_EQ(axles().frontAxle.suspensionRate, 31000);
    // Commented out, with or without a blank after the "#".
    EXPECT_EQ(axles().frontAxle.camber, front.camber);
    EXPECT_EQ(axles().frontAxle.maxSteeringAngle, front.maxSteeringAngle);
    EXPECT_EQ(axles().rearAxle.maxSteeringAngle, rear.maxSteeringAngle);
    EXPECT_EQ(axles().rearAxle.camber, -1.5f);
    // The rear section lacks it, so the next section's is taken.
    EXPECT_EQ(axles().rearAxle.suspensionRate, 99999);
    // The commented point is left out and the other three keep the order of the text.
    ASSERT_EQ(drivetrain().torqueRPMValues.size(), 3u);
    EXPECT_EQ(drivetrain().torqueRPMValues[1], Vector2(4000, 250));
}

TEST_F(SetupTest, OnlyTheNamesOfTheTextAreTakenForKinds) {
    drivetrain().transmission = Transmissions::FWD;
    Load("[transmission]\ntransmissionType = XWD\n");
    EXPECT_EQ(drivetrain().transmission, Transmissions::FWD);
    // A number is refused even where it might match an enumerator's value, so FWD from the start
    // of the test still stands.
    Load("[transmission]\ntransmissionType = 2\n");
    EXPECT_EQ(drivetrain().transmission, Transmissions::FWD);
    Load("[transmission]\ntransmissionType = AWD\n");
    EXPECT_EQ(drivetrain().transmission, Transmissions::AWD);

    CarDynamics& dynamics = *car->Owner().Get<CarDynamics>();
    const CarDynamics::Controller kind = dynamics.controller;
    Load("[controllerType]\ncontroller = 1\n");
    EXPECT_EQ(dynamics.controller, kind);
    Load("[controllerType]\ncontroller = Mouse\n");
    EXPECT_EQ(dynamics.controller, CarDynamics::Controller::mouse);
}

TEST_F(SetupTest, GearsMakeANewBoxAndTheCurrentGearStaysInIt) {
    drivetrain().gear = drivetrain().nextGear = 6;
    Load("[transmission]\ngears = 4\ngear-ratio-r = -3\ngear-ratio-1 = 3.1\ngear-ratio-4 = 1.1\ngear-ratio-5 = 0.8\n");
    // Index 0 is reverse, 1 is neutral and gear n sits at n + 1, so four gears make six entries.
    // Gears 2 and 3 have no ratio in the text and get 0; the fifth ratio lies outside the box and
    // is dropped. Gear 6 is past the last index and is brought down to 5.
    EXPECT_THAT(drivetrain().gearRatios, testing::ElementsAre(-3, 0, 3.1f, 0, 0, 1.1f));
    EXPECT_EQ(drivetrain().gear, 5);
    EXPECT_EQ(drivetrain().nextGear, 5);

    // No forward gear is a box too. Past the twentieth the text names no ratio, and the gears stay in neutral.
    Load("[transmission]\ngears = 0\ngear-ratio-r = -2\n");
    EXPECT_THAT(drivetrain().gearRatios, testing::ElementsAre(-2, 0));
    std::string many = "[transmission]\ngears = 22\n";
    // Gear n gets the ratio 30 - n, so each entry can be told apart: gear 20 at index 21 holds 10,
    // while gears 21 and 22 hold 0 despite their lines in the text.
    for (int gear = 1; gear <= 22; ++gear) many += fmt::format("gear-ratio-{} = {}\n", gear, 30 - gear);
    Load(many);
    ASSERT_EQ(drivetrain().gearRatios.size(), 24u);
    EXPECT_EQ(drivetrain().gearRatios[21], 10);
    EXPECT_EQ(drivetrain().gearRatios[22], 0);
    EXPECT_EQ(drivetrain().gearRatios[23], 0);
    EXPECT_EQ(CountLogged("KalderCar: error"), 0);
}

TEST_F(SetupTest, ABadValueIsLoggedAndKeepsWhatWasReadBeforeIt) {
    const std::vector<float> ratios = drivetrain().gearRatios;
    struct Case {
        const char* text;
        const char* error;
    };
    // Except for the empty one, each text has a good weight ahead of its bad line, to show that
    // loading stops at the error without undoing what came before.
    for (const Case& bad :
         {Case{"[body]\nweight = 1300\n[transmission]\ngears = -1\n", "gears must be 0 to 1000"},
          Case{"[body]\nweight = 1300\n[transmission]\ngears = 2000000000\n", "gears must be 0 to 1000"},
          Case{"[body]\nweight = 1300\n[transmission]\ngears = many\n", "\"many\" is no value for gears"},
          Case{"[body]\nweight = 1300\n[engine]\nengineOrientation = (0, 1)\n", "engineOrientation"},
          Case{"[body]\nweight = 1300\n[engine]\nminRPM 800\n", "minRPM 800\" is no value for minRPM"},
          Case{"", "(file data empty)"}}) {
        SCOPED_TRACE(bad.text);
        // Reset for each case, or the 1300 from the case before would hide a weight that was not
        // read.
        car->Rigidbody()->SetMass(1000);
        Load(bad.text);
        EXPECT_EQ(CountLogged("KalderCar: error during setup loading"), 1);
        EXPECT_EQ(CountLogged(bad.error), 1);
        // The first character is zero only for the empty text, which must leave the mass at 1000.
        EXPECT_EQ(car->Rigidbody()->Mass(), *bad.text ? 1300 : 1000);
        EXPECT_EQ(drivetrain().gearRatios, ratios);
        log.clear();
    }
    // The car still drives on what it has.
    EXPECT_GT(AccelerateTo(30), 0);
    EXPECT_GE(Kmh(), 30);
}

TEST_F(SetupTest, WhatNoCarCanHaveIsRefusedWithItsFileAndKey) {
    const Ref<AerodynamicResistance> air = car->Owner().Get<AerodynamicResistance>();
    ASSERT_TRUE(air);
    const float area = air->Area;
    for (const auto& [name, key] : {std::pair{"weight_too_high.txt", "weight = 1e+30"},
                                    {"weight_too_low.txt", "weight = 1e-30"},
                                    {"drag_area_negative.txt", "dragArea = -1e+30"}}) {
        SCOPED_TRACE(name);
        const std::string file = fmt::format("fuzz/regressions/setup/{}", name);
        car->Rigidbody()->SetMass(1000);
        // The file name goes in with the text because the logged error has to name both the file
        // and the section.
        Load(*ReadFile(Path(KALDER_TESTS_FOLDER) / file), file);
        EXPECT_EQ(CountLogged(fmt::format("{} in {} [body]", key, file)), 1);
        EXPECT_EQ(car->Rigidbody()->Mass(), 1000);
        EXPECT_EQ(air->Area, area);
        log.clear();
    }
    EXPECT_GT(AccelerateTo(30), 0);  // And it drives, which every test checks is without a fault.
}

// A car lighter than the bound is thrown apart by its own suspension: its forces turn to NaN, or it leaves the road at
// thousands of kilometres an hour. From the bound up, with the lightest and the bounciest of the shipped cars, it
// drives.
TEST_F(SetupTest, EveryWeightThatASetupMayGiveStepsToFiniteForces) {
    for (const int slot : {0, 15}) {
        // From the 10 that the message below names, the steps run 10, 15, 22.5 and so on to about
        // 384, the last under 400.
        for (float mass = Setup::kLightestCar; mass < 400; mass *= 1.5f) {
            SCOPED_TRACE(fmt::format("Car{} at {} kg", slot, mass));
            Park(slot);
            Load(fmt::format("[body]\nweight = {}\n", mass));
            ASSERT_EQ(car->Rigidbody()->Mass(), mass);
            // Full throttle together with full steer loads the suspension unevenly, which is
            // harder on a light car than driving straight.
            Drive({.throttle = 1, .steer = 1}, 1);
            EXPECT_THAT(TakeFaults(), testing::IsEmpty());
            // Finite forces alone are not enough: a car flung off the road would be far beyond 100
            // after this short drive.
            EXPECT_LT(Position().Length(), 100);
        }
    }
    for (const float mass : {0.01f, 0.5f, 2.2f, 9.9f}) {
        car->Rigidbody()->SetMass(1000);
        Load(fmt::format("[body]\nweight = {}\n", mass));
        EXPECT_EQ(car->Rigidbody()->Mass(), 1000) << mass;
    }
    // One refusal for each of the four weights; the log is not cleared within the loop, so they
    // add up.
    EXPECT_EQ(CountLogged("is no value a car can have: 10 to"), 4);
}

}  // namespace
}  // namespace game
