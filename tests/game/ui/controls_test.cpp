/*
 * Checks buttons, switches, tabs, state controls and sliders by touching them as a finger would,
 * and follows the result into commands, stored settings and the audio volume. Tap is a whole
 * press, while Place and Lift split it up so that a case can look at a held or moved finger.
 * Stored values are set before a control is spawned, because the control reads them as it starts
 * and may write them back.
 */
#include "game/audio_performance/audio_manager.h"
#include "game/ui/controls/button_command.h"
#include "game/ui/controls/control_commands.h"
#include "game/ui/controls/disable_buttons_on_drag.h"
#include "game/ui/controls/menu_buttons.h"
#include "game/ui/lists/slide_list.h"
#include "platform/storage/stored_settings.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Counts how often a button lets its command through.
class CountingCommand : public ButtonCommand {
public:
    int count = 0;

private:
    void HandlePressed(Button&) override { ++count; }
};

// Registration lets the spawned records below name this command as a component.
REGISTER(CountingCommand, ButtonCommand) {}

using ControlsTest = GuiTest;

// The second tap comes while the first one's tween is still running and is dropped. Time is
// stopped, so the tween has to run on real time to end within the 0.2 s.
TEST_F(ControlsTest, ACommandRunsOncePerTweenLengthAndNeverForACancelledOrDisabledButton) {
    Object& object = SpawnKit("Button", R"("components": {"CountingCommand": {}})");
    // A reference, so each check reads the command's current count.
    const int& count = object.Get<CountingCommand>()->count;
    Time::SetScale(0);
    Tap(object);
    Tap(object);
    EXPECT_EQ(count, 1);
    RunSeconds(0.2);
    EXPECT_EQ(object.FindChild("Face")->LocalScale(), Vector3::One());

    Place({0, 0});
    RunSeconds(0.2);
    EXPECT_LT(object.FindChild("Face")->LocalScale().x, 1);
    // The finger slides off the button before lifting, which cancels the press: the face is back
    // at full size with no frame in between, and the command does not run.
    Place({0, 30});
    Lift();
    EXPECT_EQ(object.FindChild("Face")->LocalScale(), Vector3::One());
    object.Get<Button>()->SetInteractable(false);
    Tap(object);
    EXPECT_EQ(count, 1);

    // Neither the cancelled press nor the tap on the disabled button may leave the button blocked
    // for this one.
    object.Get<Button>()->SetInteractable(true);
    Tap(object);
    EXPECT_EQ(count, 2);
}

// The tap is over before the 0.1 s turn to 10 degrees is, so the button must still find its way
// back to 0, and the window named in the message must have arrived at y = 0.
TEST_F(ControlsTest, AButtonWithActionsSpringsBackFromAQuickTap) {
    Object& object = SpawnKit("Touch", R"("components": {
        "ButtonUI": {"onClick": [{"message": "OpenWindow", "argument": "Settings"}]},
        "ObjectAnimation": {"animationTime": 0.1, "rotate": {"rotationTo": [0, 0, 10]}}})");
    Tap(object);
    RunSeconds(0.5);
    EXPECT_EQ(object.LocalEulerAngles(), Vector3::Zero());
    EXPECT_NEAR(Find::Named("Settings")->Position().y, 0, 1e-3);
}

// Both switches ask to be on, and the group settles on the first. The test subscribes after that,
// so the settling is not in the heard list.
TEST_F(ControlsTest, AGroupKeepsOneSwitchOnAndReportsItOnAgainFromInsideTheOffReport) {
    Object& group = Spawn(R"({"layer": "GUI", "components": {"SwitchButtonGroup": {}}, "children": [
        {"name": "A", "include": "Prefabs/Gui/Choice", "position": [-20, 0], "params": {"on": true}},
        {"name": "B", "include": "Prefabs/Gui/Choice", "position": [20, 0], "params": {"on": true}}]})");
    RunFrames();
    const auto switches = group.GetAllInChildren<SwitchButton>();
    for (const auto& each : switches) {
        each->StateChange.Subscribe(
            this, [&](bool on, SwitchButton& from) { heard.push_back(from.Owner().Name() + (on ? " on" : " off")); });
    }
    const auto looks = [&] {
        return std::pair(group.FindChild("A/On")->IsActive(), group.FindChild("B/On")->IsActive());
    };
    EXPECT_EQ(looks(), std::pair(true, false));

    // Heard after the group, the report that turns it on again comes first.
    Tap(switches[0]->Owner());
    // Tapping the lit switch turns it off. The group, which listens earlier, turns it on again
    // inside that report, so the nested "on" reaches the test before the outer "off".
    EXPECT_THAT(TakeHeard(), ElementsAre("A on", "A off"));
    EXPECT_TRUE(switches[0]->State());
    Tap(switches[1]->Owner());
    // A goes off here too, but without a report of its own.
    EXPECT_THAT(TakeHeard(), ElementsAre("B on"));
    // Not interactable, a switch still turns; it only raises no ButtonUp.
    int releases = 0;
    switches[0]->ButtonUp.Subscribe(this, [&] { ++releases; });
    switches[0]->SetInteractable(false);
    Tap(switches[0]->Owner());
    EXPECT_THAT(TakeHeard(), ElementsAre("A on"));
    EXPECT_EQ(looks(), std::pair(true, false));
    EXPECT_EQ(releases, 0);
}

// A stored value wins over the switch's own starting state: 5 is not zero, so the first switch
// starts on despite its false and stores 1. The other two have nothing set here, so their
// parameter decides, giving 1 and 0.
TEST_F(ControlsTest, AStoredSwitchStoresTheStateItStartsInAsOneOrZeroAndAppliesIt) {
    Templates::Require("Prefabs/Audio/AudioManager").Clone();
    StoredSettings::SetInt("GearBoxState", 5);
    StoredSettings::SetFloat("Music", 0.25f);
    for (const auto& [pref, on] :
         {std::pair("GearBoxState", false), std::pair("ManualGearBox", true), std::pair("PenalizeCollisions", false)}) {
        SpawnKit("Choice",
                 fmt::format(R"("params": {{"on": {}}}, "components": {{"PrefSwitchButtonCommand": {{"pref": "{}"}}}})",
                             on, pref));
    }
    SpawnKit("Choice", R"("components": {"AudioSwitchButtonCommand": {"pref": "Music", "valueOn": 0.6}})");
    EXPECT_EQ(StoredSettings::GetInt("GearBoxState", -1), 1);
    EXPECT_EQ(StoredSettings::GetInt("ManualGearBox", -1), 1);
    EXPECT_EQ(StoredSettings::GetInt("PenalizeCollisions", -1), 0);
    // The stored 0.25 counts as on and is rewritten as 1, while the volume takes valueOn, 0.6. The
    // store holds the state, not the loudness.
    EXPECT_EQ(StoredSettings::GetFloat("Music", -1), 1);
    EXPECT_FLOAT_EQ(AudioManager::Instance()->MusicVolume(), 0.6f);
}

TEST_F(ControlsTest, TabsSwitchAsTheFingerLands) {
    Object& tabs = Spawn(R"({"layer": "GUI", "components": {"TabPanel": {"panelButtons": ["A", "B"]}}, "children": [
        {"name": "A", "include": "Prefabs/Gui/Tab", "position": [-20, 0], "params": {"page": "PageA"}},
        {"name": "B", "include": "Prefabs/Gui/Tab", "position": [20, 0], "params": {"page": "PageB"}},
        {"name": "PageA"}, {"name": "PageB"}]})");
    // Adds two flags, the page and the tab's lit look: 2 means both are active, 0 neither. A sum
    // of 1 would mean that they disagree.
    const auto shown = [&](const std::string& tab) {
        return tabs.FindChild("Page" + tab)->IsActive() + tabs.FindChild(tab + "/On")->IsActive();
    };
    RunFrames();
    EXPECT_EQ(std::pair(shown("A"), shown("B")), std::pair(2, 0));
    // The finger is not lifted, so the change has to come from the touch landing.
    Place({20, 0});
    EXPECT_EQ(std::pair(shown("A"), shown("B")), std::pair(0, 2));
}

// States run from 0 to 2, and each row starts from the state the row before it left. A touch above
// the centre steps up and one below it steps down, stopping at the ends unless wrapping is
// allowed.
TEST_F(ControlsTest, AStateControlStepsOncePerGestureAndIsStored) {
    StoredSettings::SetInt("GearBoxState", 1);
    StateControll& control = *SpawnKit("Touch", R"("params": {"size": [200, 200]}, "components": {
        "StateControll": {"maxState": 2, "axis": "y"}, "PrefStateControlCommand": {"pref": "GearBoxState"}})")
                                  .Get<StateControll>();
    struct Gesture {
        float from, to;
        bool wraps;
        int state;
    };
    // From 1, the first touch gives 2 and the second stays there. Moving from 8 down to 7 steps
    // back to 1. The small move from -5 to -4.6 still counts as a touch below the centre and gives
    // 0. In the last row wrapping is on, so a step down from 0 lands on 2.
    for (const Gesture& each : {Gesture{5, 5, false, 2}, Gesture{5, 5, false, 2}, Gesture{8, 7, false, 1},
                                Gesture{-5, -4.6f, false, 0}, Gesture{-5, 30, false, 0}, Gesture{-5, -5, true, 2}}) {
        control.allowRotateState = each.wraps;
        Place({0, each.from});
        Place({0, each.to});
        Lift();
        EXPECT_EQ(control.State(), each.state) << each.from << " to " << each.to;
        EXPECT_EQ(StoredSettings::GetInt("GearBoxState"), each.state);
    }
}

// The list is inactive, so the test plays its part: it raises the events and sets the position
// itself.
TEST_F(ControlsTest, ADraggedListDisablesItsButtonsAndEnablesEveryOneWhenTheDragEnds) {
    Object& root = Spawn(
        R"({"layer": "GUI", "components": {"DisableButtonsOnDrag": {"slideList": "List", "buttons": ["Open", "Locked"]}},
        "children": [
            {"name": "List", "active": false, "components": {"SlideList": {"movementBounds": "Rotation"}}},
            {"name": "Open", "include": "Prefabs/Gui/Button"},
            {"name": "Locked", "include": "Prefabs/Gui/Button", "components": {"Button": {"enabled": false}}}]})");
    RunFrames();
    const auto& guard = *root.Get<DisableButtonsOnDrag>();
    guard.slideList->BeginMove.Raise();
    // The limit is exclusive: a travel of exactly 3.75 leaves the buttons enabled, 3.76 disables
    // them.
    for (const auto& [travel, enabled] : {std::pair(3.75f, true), std::pair(3.76f, false)}) {
        guard.slideList->SetDesiredPosition({travel, 0, 0});
        RunFrames();
        EXPECT_EQ(guard.buttons[0]->Interactable(), enabled);
    }
    EXPECT_FALSE(guard.buttons[1]->Interactable());
    guard.slideList->EndDrag.Raise();
    EXPECT_TRUE(guard.buttons[0]->Interactable());
    // The end of a drag does not restore earlier states. Locked was disabled from the start and is
    // enabled now like the other.
    EXPECT_TRUE(guard.buttons[1]->Interactable());
}

// The stored 1.7 is clamped to 1 and written back. The volume is that value times maxSensitivity:
// 1 * 0.8 = 0.8. The audio manager is cloned first so that it is there when the slider starts.
TEST_F(ControlsTest, ASliderClampsWhatWasStoredAndMapsItToTheVolume) {
    Templates::Require("Prefabs/Audio/AudioManager").Clone();
    StoredSettings::SetFloat("Music", 1.7f);
    SpawnKit("SliderRow",
             R"("overrides": {"Bar": {"components": {"AudioSlider": {"pref": "Music", "maxSensitivity": 0.8}}}})");
    EXPECT_EQ(StoredSettings::GetFloat("Music"), 1);
    EXPECT_FLOAT_EQ(AudioManager::Instance()->MusicVolume(), 0.8f);
}

}  // namespace
}  // namespace game
