/*
 * Feeds pad controls and keys in through InputFeed and checks what comes out: the steering,
 * throttle and brakes of PlayerInput, the chosen steering layout, the gear stick and the frame
 * that highlights a button. PadTest works on the HUD and HighlightTest on menus. A change in the
 * feed is seen only after frames have run, so most steps run some before they read anything.
 */
#include "game/input/driving/gear_stick.h"
#include "game/input/pads/button_highlight_controller.h"
#include "game/input/pads/input_manager.h"
#include "game/input/pads/pad_input.h"
#include "game/input/steering/steering_options_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "platform/audio/sound_stage.h"
#include "platform/render/screen.h"
#include "platform/sprites/sprite.h"
#include "platform/storage/stored_settings.h"
#include "tests/game/input/input_test.h"
#include "tests/support/gui_test.h"
#include "tests/support/sound_measures.h"

namespace game {
namespace {

class PadTest : public InputTest {
public:
    void Set(PadControl control, float value) {
        // The control keeps this value until it is set again, so several controls can be held at
        // once.
        InputFeed::SetPadControl(0, control, value);
        RunFrames(2);
    }
};

TEST_F(PadTest, TheHighlightJumpsOnlyOnItsFirstPlacementAndGlidesAfterTheButtonsWereLetGo) {
    ButtonHighlightController& frame =
        *Spawn(R"({"include": "Prefabs/Hud/ButtonHighlight"})").Get<ButtonHighlightController>();
    const SpriteBorder& border = *frame.Owner().Get<SpriteBorder>();
    // Kept from before the first placement, to compare with both after the jump and after the
    // glide.
    const Color resting = border.color;
    frame.UpdateHighlight(Bounds({-20, 0, 0}, {2, 1, 0}));
    EXPECT_EQ(frame.Owner().Position().XY(), Vector2(-20, 0));
    EXPECT_EQ(border.color, resting);

    frame.HandleAllButtonsDeactivate();
    EXPECT_FALSE(frame.Owner().IsActiveSelf());
    frame.UpdateHighlight(Bounds({20, 0, 0}, {2, 1, 0}));
    EXPECT_TRUE(frame.Owner().IsActiveSelf());
    // The frame is shown again at its old place, without a jump, and in the colour of movement.
    EXPECT_EQ(frame.Owner().Position().XY(), Vector2(-20, 0));
    EXPECT_EQ(border.color, frame.movingColor);
    // Stops at the first frame that has moved, so the two checks after it catch the frame on its
    // way between the ends.
    RunUntil([&] { return frame.Owner().Position().XY() != Vector2(-20, 0); }, 1);
    EXPECT_GT(frame.Owner().Position().x, -20);
    EXPECT_LT(frame.Owner().Position().x, 20);
    RunSeconds(1);
    EXPECT_EQ(frame.Owner().Position().XY(), Vector2(20, 0));
    EXPECT_EQ(border.color, resting);
}

using HighlightTest = GuiTest;

TEST_F(HighlightTest, TheFrameComesBackWithTheNextMenuAndWithTheMenuUnderAClosedPopup) {
    ButtonHighlightController& frame =
        *Spawn(R"({"include": "Prefabs/Hud/ButtonHighlight"})").Get<ButtonHighlightController>();
    SpawnKit("Page", R"("name": "Main", "tag": "")");
    SpawnKit("Popup", R"("name": "Ask", "tag": "")");
    MenuManager& menus = MenuManager::Instance();
    menus.OpenMenu("Main", false);
    menus.OpenMenu("Ask", false);
    RunSeconds(0.5);
    // Gives the frame a first placement while the popup is on top.
    frame.UpdateHighlight(Bounds({0, 0, 0}, {2, 1, 0}));

    menus.CloseMenu("Ask", false);
    RunSeconds(0.5);
    EXPECT_TRUE(frame.Owner().IsActiveSelf());
    // Hidden by hand first, so that its being active afterwards is due to the menu that opens.
    frame.HandleAllButtonsDeactivate();
    menus.OpenMenu("Ask", false);
    RunSeconds(0.5);
    EXPECT_TRUE(frame.Owner().IsActiveSelf());
}

// The menus that stop the game's clock still hear the frame move.
TEST_F(HighlightTest, TheSwitchSoundKeepsPlayingWhileTheGameIsStopped) {
    Templates::Require("Prefabs/Audio/AudioManager").Clone();
    ButtonHighlightController& frame =
        *Spawn(R"({"include": "Prefabs/Hud/ButtonHighlight"})").Get<ButtonHighlightController>();
    RunFrames();
    Time::SetScale(0);
    // The first placement jumps, so it is made before the capture and the loop hears glides only.
    frame.UpdateHighlight(Bounds({-20, 0, 0}, {2, 1, 0}));
    SoundStage::Instance().StartCapture();
    for (const float x : {20.0f, -20.0f}) {
        // Drops what was captured so far, so that each peak belongs to the move that follows it.
        SoundStage::Instance().TakeCapture();
        frame.UpdateHighlight(Bounds({x, 0, 0}, {2, 1, 0}));
        RunSeconds(1);
        EXPECT_GT(Peak(SoundStage::Instance().TakeCapture()), 0) << x;
    }
}

TEST_F(PadTest, SticksAndTriggersWinOverButtonsAndUnpluggingLetsGo) {
    Place("Layouts/PadLayout").SetActive(true);
    InputFeed::ConnectPad(0, "Pad");
    Set(PadControl::DPadX, -1);
    Set(PadControl::Action1, 1);
    Set(PadControl::LeftBumper, 1);
    const auto driven = [&] { return Vector3(input.Steer(), input.Throttle(), input.Brakes()); };
    // The d-pad steers, the first action button gives throttle and the left bumper brakes.
    EXPECT_EQ(driven(), Vector3(-1, 1, 1));

    Set(PadControl::LeftStickX, 0.3f);
    Set(PadControl::RightTrigger, 0.5f);
    // The buttons are still held, yet the stick's 0.3 replaces the d-pad's -1 and the trigger's
    // 0.5 replaces the button's 1. The left trigger is untouched, so the bumper goes on braking.
    EXPECT_EQ(driven(), Vector3(0.3f, 0.5f, 1));

    InputFeed::DisconnectPad(0);
    RunFrames(2);
    // None of the controls was released, so the zeros come from the unplugging alone.
    EXPECT_EQ(driven(), Vector3::Zero());
}

TEST_F(PadTest, ActionFourFlipsOnlyAGearStickThatIsShown) {
    Object& layout = Place("Layouts/PadLayout");
    layout.SetActive(true);
    InputFeed::ConnectPad(0, "Pad");
    RunFrames(2);
    GearStick& stick = *layout.GetInChildren<GearStick>();
    const auto flips = [&] {
        const int before = stick.State();
        Set(PadControl::Action4, 1);
        // Let go again, so that the next call makes a new press.
        Set(PadControl::Action4, 0);
        return stick.State() != before;
    };
    EXPECT_TRUE(flips());
    stick.SetShown(false);  // As for a vehicle that reverses by itself, whose camera must not swing at each brake.
    EXPECT_FALSE(flips());
}

TEST_F(PadTest, ThePadLayoutStaysUntilTheLastDeviceHasGone) {
    SteeringOptionsManager& options = *Place("DrivingHud").Get<SteeringOptionsManager>();
    options.SetSetup(SteeringSetupName::Car);
    InputFeed::ConnectPad(0, "Pad");
    // Brings the keyboard into use beside the pad, so that one device is left when the pad goes.
    InputFeed::SetKey(Key::Up, true);
    RunFrames(2);
    InputFeed::DisconnectPad(0);
    RunFrames(2);
    EXPECT_EQ(options.CurrentType(), SteeringOptionsManager::kPadType);
    EXPECT_EQ(input.Throttle(), 1);

    InputManager::PutKeyboardAside();
    // The keyboard was the last device, so the layout returns to the touch type that was chosen
    // before.
    EXPECT_EQ(options.CurrentType(), 0);
    InputFeed::SetKey(Key::Left, true);
    RunFrames(3);
    EXPECT_EQ(input.Steer(), -1);
}

TEST_F(PadTest, ASetupChosenWithAPadInUseStoresAndAnnouncesTheTypeThatComesBackWithoutIt) {
    SteeringOptionsManager& options = *Place("DrivingHud").Get<SteeringOptionsManager>();
    // Differs from type 0, so that the setup's own default can be told from a plain fallback.
    options.steeringSetups[0].defaultType = 2;
    std::vector<int> announced;
    SteeringButtonsControll::Instance()->SteeringTypeChanged.Subscribe(&options,
                                                                       [&](int type) { announced.push_back(type); });
    InputFeed::ConnectPad(0, "Pad");
    RunFrames(2);
    options.SetSetup(SteeringSetupName::Car);
    // The pad's layout stays on screen, while the type announced and stored is the one to return
    // to.
    EXPECT_EQ(options.CurrentType(), SteeringOptionsManager::kPadType);
    EXPECT_THAT(announced, testing::ElementsAre(2));
    // The fallback of -1 is no type expected here, so a value that was never stored would fail the
    // check.
    EXPECT_EQ(StoredSettings::GetInt("SteeringTypeSteeringOptionsManager+SteeringSetup", -1), 2);

    InputFeed::DisconnectPad(0);
    RunFrames(2);
    EXPECT_EQ(options.CurrentType(), 2);
}

TEST_F(PadTest, ReturnIsAMenuKeyOnly) {
    InputManager::Instance();
    InputFeed::SetKey(Key::Return, true);
    RunFrames(2);
    EXPECT_EQ(InputManager::ActiveDevice()->Action1(), 1);
    // Return is still held down, so the change to 0 comes from the profile and not from the key.
    InputManager::SetProfileState(ProfileState::Gameplay);
    EXPECT_EQ(InputManager::ActiveDevice()->Action1(), 0);
}

TEST_F(PadTest, TheDirectReaderMapsAPadByItsName) {
    Spawn(R"({"components": {"PadInput": {}}})");
    InputFeed::ConnectPad(0, "my asus gamepad 2");
    // The reader may take about a second to notice a pad that comes or goes, so the test waits a
    // little longer than that, here and after the unplugging.
    RunSeconds(1.1);
    const PadInputData& data = *PadInput::padInputData;
    EXPECT_EQ(Screen::SleepTimeoutValue(), SleepTimeout::NeverSleep);
    Set(PadControl::LeftStickX, 0.04f);
    Set(PadControl::LeftStickY, 0.5f);
    // The small 0.04 is treated as rest, while the 0.5 on the other axis arrives unchanged,
    // neither dropped nor rescaled.
    EXPECT_EQ(data.leftStick, Vector2(0, 0.5f));

    InputFeed::SetKey(Key::Escape, true);
    RunFrames();
    EXPECT_TRUE(data.pausePress);
    RunFrames();
    // The key is still down, but the press itself is reported for one frame only.
    EXPECT_TRUE(data.pause && !data.pausePress);

    InputFeed::DisconnectPad(0);
    RunSeconds(1.1);
    EXPECT_FALSE(data.padConnected);
    EXPECT_EQ(Screen::SleepTimeoutValue(), SleepTimeout::SystemSetting);
}

}  // namespace
}  // namespace game
