#include "game/input/driving/gear_stick.h"
#include "game/input/player_input.h"
#include "game/input/steering/steering_controls.h"
#include "game/input/steering/steering_options_manager.h"
#include "game/vehicles/carkit/car_controller.h"
#include "game/vehicles/vehicle.h"
#include "platform/storage/stored_settings.h"
#include "tests/game/session/session_test.h"

namespace game {
namespace {

/// A level of one of the game's own cars, with the driving HUD and the GUI's camera.
class SteeringSessionTest : public SessionTest {
public:
    SteeringSessionTest() {
        for (const GameDifficulty difficulty : EnumValues<GameDifficulty>()) {
            WriteResource("Prefabs/PerLevel/Vehicles/Car0/" + EnumName(difficulty) + "/Car.json",
                          R"({"include": "Prefabs/PerLevel/Vehicles/Car1/Normal/Car"})");
        }
    }

    /// Opens the level with the HUD in place, and runs until the car has been announced.
    SteeringOptionsManager& OpenWithHud() {
        Open();
        Spawn(
            R"({"name": "Gui", "components": {"DragObserver": {"layerMask": ["GUI", "GUIInvisible"], "cam": "Camera"}},
            "children": [{"name": "Camera", "position": [0, 0, -100], "components": {
                "Camera": {"orthographic": true, "orthographicSize": 36, "cullingMask": ["GUI"]}}}]})");
        SteeringOptionsManager& options =
            *Templates::Require("Prefabs/Hud/DrivingHud").Clone().Get<SteeringOptionsManager>();
        PlayerInput::Instance().ActionInputRegistered.Subscribe(&options, [this](InputActions action, auto&) {
            if (action == InputActions::GearUp) ++gearUps;
        });
        EXPECT_TRUE(RunUntil([] { return Session().GetGameState() >= GameState::WaitingForPlayer; }));
        RunFrames(2);
        return options;
    }

    int gearUps = 0;
};

TEST_F(SteeringSessionTest, TheFirstLevelsLayoutTakesTheCarsSteeringAndStartsInAForwardGear) {
    StoredSettings::SetInt("SteeringTypeSteeringOptionsManager+SteeringSetup", 2);  // The steering wheel.
    const SteeringOptionsManager& options = OpenWithHud();
    EXPECT_EQ(gearUps, 1);
    const SteeringWheelGUI& wheel = *options.CurrentSteeringSetupObject()->GetInChildren<SteeringWheelGUI>();
    const float releaseTime = PlayerInput::CurrentVehicle()->Owner().GetInChildren<CarController>()->steerReleaseTime;
    ASSERT_NE(releaseTime, 1);
    EXPECT_EQ(wheel.returnTime, releaseTime);
}

TEST_F(SteeringSessionTest, TheGearSticksShowWheneverTheVehicleDoesNotReverseByItself) {
    SteeringOptionsManager& options = OpenWithHud();
    const auto sticksOn = [&](std::string_view layer) {
        const auto sticks = options.Owner().GetAllInChildren<GearStick>(Include::Inactive);
        return !sticks.empty() && std::ranges::all_of(sticks, [&](const Ref<GearStick>& stick) {
            return stick->Owner().Layer() == Layers::Require(layer);
        });
    };
    // The stored gear switch tells the vehicle as each level loads, after its layout was chosen. A car answers
    // whether it reverses by itself.
    PlayerInput& input = PlayerInput::Instance();
    std::vector<bool> reversesItself;
    for (const bool manual : {false, true, false}) {
        input.SetManualReverse(manual);
        reversesItself.push_back(input.ManualReverse());
        EXPECT_TRUE(sticksOn(input.ManualReverse() ? "GUIInvisible" : "GUI")) << manual;
    }
    EXPECT_NE(reversesItself[0], reversesItself[1]);

    // Another vehicle of the same setup.
    PlayerInput::CurrentVehicle()->SetManualReverse(true);
    ASSERT_NE(input.ManualReverse(), reversesItself.back());
    options.SetSetup(options.CurrentSteeringSetup()->setupName);
    EXPECT_TRUE(sticksOn(input.ManualReverse() ? "GUIInvisible" : "GUI"));
}

}  // namespace
}  // namespace game
