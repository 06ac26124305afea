#pragma once

#include "platform/engine.h"
#include "platform/input/key.h"

namespace game {

/// The named axes and the keys behind the controls of one make of pad.
struct PadInputMapping {
    static constexpr Key KeycodeEmpty = Key::None;

    std::string padName{};  ///< It is for the pads whose names contain this, in any case.
    std::string leftStickHorizontal = "joystickAxis1", leftStickVertical = "joystickAxis2";
    std::string rightStickHorizontal = "joystickAxis3", rightStickVertical = "joystickAxis4";
    std::string dPadHorizontal = "joystickAxis5", dPadVertical = "joystickAxis6";
    std::string R2Analog = "joystickAxis12", L2Analog = "joystickAxis13";
    bool flipHorizontalLeftStick = false, flipHorizontalRightStick = false;
    bool flipVerticalLeftStick = false, flipVerticalRightStick = false;
    Key leftStickButton = Key::PadButton8, rightStickButton = Key::PadButton9;
    Key dPadLeft = Key::Left, dPadRight = Key::Right, dPadUp = Key::Up, dPadDown = Key::Down;
    Key pause = Key::PadButton10;
    Key buttonA = Key::PadButton0, buttonB = Key::PadButton1, buttonX = Key::PadButton2, buttonY = Key::PadButton3;
    Key L1 = Key::PadButton4, L2 = KeycodeEmpty, R1 = Key::PadButton5, R2 = KeycodeEmpty;
    float dPadDeadZone = 0.05f, stickDeadZone = 0.05f;
};

/// The state of the pad that `PadInput` reads.
struct PadInputData {
    static constexpr int kNoDevice = -1;

    explicit PadInputData(int id = kNoDevice) : padConnected(id != kNoDevice), deviceID(id) {}

    /// Reads this frame. The first call for a pad only chooses its mapping.
    void Update();

    bool padConnected;
    std::string padName = "NONE";
    int deviceID;
    std::optional<PadInputMapping> mapping;

    Vector2 leftStick, rightStick, dPadAxis;
    float L2Analog = 0, R2Analog = 0;

    // Each button: whether it is held, and whether it went down in this frame.
    bool dPadLeft = false, dPadLeftPress = false;
    bool dPadRight = false, dPadRightPress = false;
    bool dPadUp = false, dPadUpPress = false;
    bool dPadDown = false, dPadDownPress = false;
    bool leftStickButton = false, leftStickButtonPress = false;
    bool rightStickButton = false, rightStickButtonPress = false;
    bool buttonA = false, buttonAPress = false;
    bool buttonB = false, buttonBPress = false;
    bool buttonX = false, buttonXPress = false;
    bool buttonY = false, buttonYPress = false;
    bool L1 = false, L1Press = false;
    bool L2 = false, L2Press = false;
    bool R1 = false, R1Press = false;
    bool R2 = false, R2Press = false;
    bool pause = false, pausePress = false;

private:
    void ReadAxes(const PadInputMapping& map);
    void ReadDPad(const PadInputMapping& map);
    void ReadButtons(const PadInputMapping& map);
};

/// Reads the first game pad straight from the engine's axes and keys, past the `InputManager`.
class PadInput : public Component {
public:
    static inline StaticEvent<> PadConnected;
    static inline StaticEvent<> PadDisconnected;
    static inline RunLocal<PadInputData> padInputData;

    float padConnectionCheckInterval = 1;  ///< Real seconds.

    bool IsPadConnected() const { return padInputData->padConnected; }
    /// Whether the screen is kept from dimming, as it is while a pad is connected.
    bool KeepsScreenAwake() const;

private:
    void OnFirstFrame() override;
    void OnFrame() override { padInputData->Update(); }

    Routine WatchConnection();
    static void CheckConnection();
};

}  // namespace game
