/*
 * Feeds SDL events to WindowInput and checks what the engine's Input reports after a frame. Keys
 * and clicks are handed to Handle directly, while the pad is a virtual SDL joystick whose changes
 * pass through SDL's own queue and Deliver.
 */
#include "platform/desktop/window_input_internal.h"
#include "platform/input/input.h"
#include "tests/support/engine_test.h"

namespace platform::desktop {
namespace {

class WindowInputTest : public EngineTest {
public:
    static constexpr Vector2 kWindowSize{640, 360};  // Half the screen's pixels, as on a dense display.

    void Deliver() {
        for (SDL_Event event; SDL_PollEvent(&event);) input.Handle(event, kWindowSize);
        RunFrames();
    }

    WindowInput input;
};

TEST_F(WindowInputTest, KeysAndClicksArriveInTheEnginesTerms) {
    // SDL places 0 after 9, both in the digit row and on the keypad, so digits cannot be mapped by
    // a plain offset from zero.
    const std::pair<SDL_Scancode, Key> keys[] = {{SDL_SCANCODE_Z, Key::Z},
                                                 {SDL_SCANCODE_0, Key::Digit0},
                                                 {SDL_SCANCODE_KP_6, Key::Keypad6},
                                                 {SDL_SCANCODE_RETURN, Key::Return}};
    for (const auto& [place, key] : keys) {
        input.Handle({.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = place}}}, kWindowSize);
        RunFrames();
        EXPECT_TRUE(Input::WentDown(key)) << EnumName(key);
    }

    input.Handle({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 100, .y = 0}}, kWindowSize);
    RunFrames();
    ASSERT_EQ(Input::Touches().size(), 1u);
    // The window point's centre is doubled and y flipped: (100 + 0.5) * 2 = 201 and 720 - 0.5 * 2
    // = 719.
    EXPECT_LT(Distance(Input::Touches()[0].position, {201, 719}), 0.01f);
}

TEST_F(WindowInputTest, APadComesReportsAndGoes) {
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    Deliver();
    const std::shared_ptr<const Pad> pad = Input::ActivePad();
    ASSERT_TRUE(pad);

    // SDL finds only opened joysticks by instance id, which is not the device index returned
    // above.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(pad->Id());
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 2000);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_Y, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
    Deliver();
    // 2000 of 32767 is about 0.06, close enough to rest to read as 0.
    EXPECT_EQ(pad->Value(PadControl::LeftStickX), 0) << "inside the dead zone";
    EXPECT_EQ(pad->Value(PadControl::LeftStickY), 1) << "up is positive";
    EXPECT_EQ(pad->Value(PadControl::DPadX), -1);
    EXPECT_TRUE(pad->WasPressed(PadControl::Action4));

    SDL_JoystickDetachVirtual(device);
    Deliver();
    // The shared pointer keeps the pad object alive after the device has gone, so it can still be
    // looked for.
    EXPECT_THAT(Input::Pads(), testing::Not(testing::Contains(pad)));
}

}  // namespace
}  // namespace platform::desktop
