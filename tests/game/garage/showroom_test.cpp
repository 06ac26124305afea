/*
 * Checks the garage screen on small stands built from JSON text: swatches that paint the vehicle,
 * arrows that change it, the facts shown about a car, the buy and drive buttons and the camera
 * flight. Two fixtures spawn the garage manager, the list of vehicles and their controls, and keep
 * references to them for the tests. A test then presses a button, opens a window or raises an
 * event, and reads the result on the objects and in the list of changes it heard. The current car
 * lives in the shared garage configuration, which several tests set or read beside what the stand
 * shows.
 */
#include "game/garage/cards/car_panel.h"
#include "game/garage/config/garage_config.h"
#include "game/garage/showroom/garage_camera.h"
#include "game/garage/showroom/garage_colors.h"
#include "game/garage/showroom/garage_manager.h"
#include "game/garage/showroom/garage_vehicles_list.h"
#include "game/menus/stack/menu_manager.h"
#include "game/ui/animation/object_animation.h"
#include "game/ui/controls/button.h"
#include "game/ui/widgets/label.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

/// A stand with one vehicle, whose showroom and road bodies are apart, and a picker of three swatches.
class ColorPickerTest : public GuiTest {
public:
    // The manager is spawned first, since its colorPicker setting decides whether the swatches
    // show at all. Doubled braces are how fmt writes a single one, and it prints the bool as true
    // or false, which is valid JSON as it stands.
    void Build(bool colorPicker) {
        Spawn(fmt::format(R"({{"components": {{"GarageManager": {{"colorPicker": {}}}}}}})", colorPicker));
        Object& stand = Spawn(R"({"components": {"GarageVehiclesList": {}},
            "children": [{"name": "Car", "components": {"GarageVehicle": {"defaultColor": "#ff0000"}}}]})");
        vehicle = stand.FindChild("Car")->Get<GarageVehicle>();
        // Two separate materials make it possible to tell a swatch that paints one body from a
        // swatch that paints both. They are set before the frames below let the picker start.
        vehicle->bodyworkGarage = std::make_shared<Material>("Unlit");
        vehicle->bodyworkGameplay = std::make_shared<Material>("Unlit");
        Object& picker =
            Spawn(R"({"layer": "GUI", "components": {"GarageColorsList": {"currentColorIndicatorAnimation": "Marker"}},
            "children": [
                {"name": "Own", "position": [0, 0], "components": {"Sprite": {}, "Button": {}, "GarageColor": {}},
                 "children": [{"include": "Prefabs/Gui/Touch", "params": {"size": [40, 40]}}]},
                {"name": "Blue", "position": [6, 0], "components": {"Sprite": {"color": "#0000ff"}, "Button": {}, "GarageColor": {}},
                 "children": [{"include": "Prefabs/Gui/Touch", "params": {"size": [40, 40]}}]},
                {"name": "Green", "position": [12, 0], "components": {"Sprite": {"color": "#00ff00"}, "Button": {}, "GarageColor": {}},
                 "children": [{"include": "Prefabs/Gui/Touch", "params": {"size": [40, 40]}}]},
                {"name": "Marker", "position": [0, 0, -1], "components": {"ObjectAnimation": {"animationTime": 0.1, "move": {}}}}]})");
        colors = picker.Get<GarageColorsList>();
        RunFrames(3);
    }

    Ref<GarageVehicle> vehicle;
    Ref<GarageColorsList> colors;
};

TEST_F(ColorPickerTest, ASwatchPaintsTheShowroomBodyAndTheFirstIsTheVehiclesOwnColour) {
    Build(true);
    ASSERT_EQ(colors->garageColors.size(), 3u);
    // Swatches are numbered in the order of the children: 0 is Own, 1 is Blue and 2 is Green.
    EXPECT_EQ(GarageColorsList::GetColor(2), Color(0, 1, 0, 1));
    EXPECT_EQ(GarageColorsList::GetColor(3), Color::White()) << "no such swatch";

    std::vector<int> heard;
    colors->GarageVehicleColorChanged.Subscribe(colors.Get(), [&](int index) { heard.push_back(index); });
    // This choice goes through the button as a player's would, while Select(0) further down is
    // called from code. Both paint the body and both are reported, which gives {2, 0}.
    colors->garageColors[2]->Owner().Get<Button>()->Release();
    EXPECT_EQ(vehicle->CurrentColorID(), 2);
    EXPECT_EQ(vehicle->bodyworkGarage->GetColor(), Color(0, 1, 0, 1));
    EXPECT_EQ(vehicle->bodyworkGameplay->GetColor(), Color(1, 0, 0, 1)) << "the road keeps the vehicle's own colour";
    // The marker's move lasts 0.1 s, so after 0.3 s it rests at Green's x of 12, with its own
    // depth of -1 kept.
    RunSeconds(0.3);
    EXPECT_EQ(colors->currentColorIndicatorAnimation->Owner().LocalPosition(), Vector3(12, 0, -1));

    // Own is spawned without a colour, and choosing it gives back the vehicle's defaultColor,
    // #ff0000.
    colors->Select(0);
    EXPECT_EQ(vehicle->bodyworkGarage->GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(heard, (std::vector<int>{2, 0}));
}

TEST_F(ColorPickerTest, WithoutThePickerSwitchedOnInTheGarageItHidesAndPaintsNothing) {
    Build(false);
    EXPECT_FALSE(colors->Owner().IsActive());
    EXPECT_FALSE(colors->currentColorIndicatorAnimation->Owner().IsActive());
    EXPECT_EQ(vehicle->CurrentColorID(), 0);
}

/// Counts how often its object is switched on.
class EnableCounter : public Component {
public:
    int enables = 0;

private:
    void OnEnable() override { ++enables; }
};
REGISTER(EnableCounter, Component) {}

/// A cyclic stand of three vehicles with its two arrow buttons.
class ShowroomTest : public GuiTest {
public:
    // The three vehicles are written as inactive, so the one found on show has been switched on by
    // the list. Build has to run before a test uses the members below, which are empty until then.
    void Build() {
        garage = Spawn(R"({"components": {"GarageManager": {"switchCarNextButton": "Next",
            "switchCarPreviousButton": "Previous"}}, "children": [
            {"name": "Next", "components": {"ObserverCollider": {}, "Button": {}}},
            {"name": "Previous", "components": {"ObserverCollider": {}, "Button": {}}}]})")
                     .Get<GarageManager>();
        Object& stand = Spawn(R"({"components": {"GarageVehiclesList": {}}, "children": [
            {"name": "A", "active": false, "components": {"GarageVehicle": {"vehicleType": "Car0"}}},
            {"name": "B", "active": false, "components": {"GarageVehicle": {"vehicleType": "Car1"}}},
            {"name": "C", "active": false, "components": {"GarageVehicle": {"vehicleType": "Car2"}}}]})");
        list = stand.Get<GarageVehiclesList>();
        RunFrames(2);
        // Subscribed after the first frames, so heard holds only the changes a test brings about
        // itself.
        garage->GarageVehicleChanged.Subscribe(
            garage.Get(), [this](GarageVehicle& vehicle) { heard.push_back(vehicle.Owner().Name()); });
    }

    // The named object has to exist, be active and carry a Button.
    static Button& ButtonNamed(std::string_view name) { return *Find::Named(name)->Get<Button>(); }
    std::string Shown() const { return list->CurrentGarageVehicle()->Owner().Name(); }

    Ref<GarageManager> garage;
    Ref<GarageVehiclesList> list;
    std::vector<std::string> heard;
};

TEST_F(ShowroomTest, EachArrowShowsTheNextVehicleRoundTheStandAndReportsItOnce) {
    Build();
    ASSERT_EQ(Shown(), "A");
    Button& next = ButtonNamed("Next");
    Button& previous = ButtonNamed("Previous");
    // The four steps go from A to B, to C, round to A and back to C. Each is reported once, so
    // heard has four entries, and the configuration follows the stand: Car2 after the second step
    // is C.
    next.Release();
    next.Release();
    EXPECT_EQ(Shown(), "C");
    EXPECT_EQ(GarageConfigDataManager::Instance().Config().CurrentVehicleType(), VehicleType::Car2);
    next.Release();
    EXPECT_EQ(Shown(), "A") << "past the last comes the first";
    // The event is raised directly here, while the other arrow is worked through Release.
    previous.ButtonDown.Raise(previous);
    EXPECT_EQ(Shown(), "C") << "before the first comes the last";
    EXPECT_EQ(heard, (std::vector<std::string>{"B", "C", "A", "C"}));
    // A has been hidden again, and a hidden object is found by name only with Include::Inactive.
    EXPECT_EQ(Find::Named("A", Include::Inactive)->IsActive(), false);
}

// The current vehicle made the one already on show from outside: it is hidden and shown again, and reported.
TEST_F(ShowroomTest, TheVehicleOnShowMadeCurrentFromOutsideIsShownAgain) {
    Build();
    Object& shown = *Find::Named("A");
    // A is active when the counter is added, so the counter is switched on right away and starts
    // at 1.
    EnableCounter& counter = shown.Add<EnableCounter>();
    ASSERT_EQ(counter.enables, 1);
    // The event is raised by hand with Car0, the type of A, which is already on show. Hiding and
    // showing A takes the count from 1 to 2; a stand that skipped a vehicle already shown would
    // leave it at 1.
    GarageConfigDataManager::Instance().Config().CurrentGarageVehicleTypeChanged.Raise(VehicleType::Car0);
    EXPECT_EQ(counter.enables, 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"A"}));
}

TEST_F(ShowroomTest, LeavingThePlayWindowChoosesTheVehicleOnShowAndBringsTheBackgroundBackAfterTheNextWindow) {
    Build();
    Object& background = Spawn(R"({"name": "Backgrounds"})");
    garage->backgroundObject = background;
    MenuManager& menus = MenuManager::Instance();
    SpawnKit("Page", R"("name": "Play")");
    SpawnKit("Page", R"("name": "Levels")");
    RunFrames(2);
    // Moves the stand from A to B, the Car1 looked for in the configuration below. Leaving Play
    // reports that same vehicle a second time.
    ButtonNamed("Next").Release();

    menus.OpenMenu("Play");
    EXPECT_FALSE(background.IsActiveSelf());
    // The first window change has to be over, so that Levels is opened from a Play window at rest.
    ASSERT_TRUE(RunUntil([&] { return !menus.IsAnimating(); }));
    menus.OpenMenu("Levels");
    EXPECT_EQ(GarageConfigDataManager::Instance().Config().CurrentVehicleType(), VehicleType::Car1);
    EXPECT_EQ(heard, (std::vector<std::string>{"B", "B"})) << "browsed to, and settled on";
    EXPECT_FALSE(background.IsActiveSelf()) << "while the next window comes in";
    ASSERT_TRUE(RunUntil([&] { return !menus.IsAnimating(); }));
    EXPECT_TRUE(background.IsActiveSelf());
}

TEST_F(GuiTest, ACarsFactsAreItsTableFiguresEachFollowedByItsUnit) {
    // The Fun row comes first and has a speed of 99, so a result of 120.5 shows that rows are
    // matched by difficulty as well as by car. The label is bound under the key lenght while the
    // table says length; each spelling is the one the panel reads, so changing either here would
    // lose the figure.
    InfoPanel& facts = *Spawn(R"({"components": {"InfoPanel": {"followCurrentCar": false,
        "inputFields": {"speed": "Speed", "weight": "Weight", "lenght": "Length", "axles": "Axles"},
        "vehicleInfos": [{"gameMode": "Fun", "carType": "Car4", "speed": 99},
                         {"gameMode": "Normal", "carType": "Car4", "speed": 120.5, "weight": 1.5, "length": 4, "axles": 2}]}},
        "children": [{"name": "Speed", "components": {"SpriteFont": {}, "Label": {}}},
                     {"name": "Weight", "components": {"SpriteFont": {}, "Label": {}}},
                     {"name": "Length", "components": {"SpriteFont": {}, "Label": {}}},
                     {"name": "Axles", "components": {"SpriteFont": {}, "Label": {}}}]})")
                            .Get<InfoPanel>();
    RunFrames();
    const auto text = [&](std::string_view name) { return facts.Owner().FindChild(name)->Get<Label>()->Text(); };
    // Whichever unit the speedometer uses.
    for (const int units : {VehicleUtils::kKilometres, VehicleUtils::kMiles}) {
        // The speed reads mph under both settings, as the table's figure is shown without
        // conversion.
        VehicleUtils::SetUnits(units);
        facts.LoadCarInfo(VehicleType::Car4, GameDifficulty::Normal);
        EXPECT_EQ(text("Speed"), "120.5mph") << units;
    }
    // Whole figures are shown without decimals, and axles are a bare count with no unit.
    EXPECT_EQ(text("Weight"), "1.5tn");
    EXPECT_EQ(text("Length"), "4m");
    EXPECT_EQ(text("Axles"), "2");
    // The table has no row for Car5: this is logged once, and the labels keep the figures of the
    // car loaded before.
    facts.LoadCarInfo(VehicleType::Car5, GameDifficulty::Normal);
    EXPECT_EQ(CountLogged("INFO NOT FOUND"), 1);
    EXPECT_EQ(text("Speed"), "120.5mph");
}

// The car on show when the garage opens is never announced as a change, so the buttons are set when they start: the
// window is written with both of them on, one above the other.
TEST_F(GuiTest, TheBuyAndDriveButtonsFollowTheCarOnShowFromTheStart) {
    // Written straight to the field before the buttons are spawned, so they have to read it at
    // their start. The car is not owned here, which leaves Buy on and Select off.
    GarageConfigDataManager::Instance().Config().currentVehicleType = VehicleType::Car5;
    Object& actions = Spawn(R"({"components": {"GarageVehicleSelectionButton": {"buyButtonObject": "Buy",
        "selectButtonObject": "Select"}}, "children": [{"name": "Buy"}, {"name": "Select"}]})");
    RunFrames(2);
    EXPECT_TRUE(actions.FindChild("Buy")->IsActiveSelf());
    EXPECT_FALSE(actions.FindChild("Select")->IsActiveSelf());
}

TEST_F(GuiTest, AGarageFlightWithAnEaseThatTurnsBackPastItsEndStillEndsOnItsTarget) {
    // Read past their end, the out curves turn back: the flight must not follow them.
    for (const common::Ease ease :
         {common::Ease::EaseOutQuad, common::Ease::EaseOutSine, common::Ease::EaseInOutCubic}) {
        // At sixty frames a second 0.26 s is 15.6 frames, so the last step would read the curve
        // past its end: at 16 / 15.6 = 1.026 EaseOutQuad gives about 0.9993, already falling back
        // from 1.
        Object& rig = Spawn(R"({"components": {"GarageCamera": {"animationTime": 0.26}},
            "children": [{"name": "View", "components": {"Camera": {}}}]})");
        GarageCamera& flight = *rig.Get<GarageCamera>();
        flight.AnimateMovement({0, 0, 10}, Quaternion::Euler(0, 90, 0), ease);
        RunFrames(60);
        EXPECT_FALSE(flight.IsAnimatingCamera()) << EnumName(ease);
        // Compared exactly, because progress has to be held at 1 and not left wherever the last
        // frame put it.
        EXPECT_EQ(flight.AnimationProgress(), 1) << EnumName(ease);
        EXPECT_LT(Distance(flight.CameraTransform()->Position(), Vector3(0, 0, 10)), 0.01f) << EnumName(ease);
        // Removed at once, so that each ease flies a rig of its own and no two cameras are there
        // together.
        rig.DestroyNow();
    }
}

}  // namespace
}  // namespace game
