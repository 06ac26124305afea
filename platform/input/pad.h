#pragma once

#include <array>
#include <string>

namespace platform {

// clang-format off
#define KALDER_PAD_CONTROLS(CONTROL)                                                                                   \
    CONTROL(None)                                                                                                      \
    CONTROL(Action1) CONTROL(Action2) CONTROL(Action3) CONTROL(Action4)                                                \
    CONTROL(LeftBumper) CONTROL(RightBumper) CONTROL(LeftTrigger) CONTROL(RightTrigger)                                \
    CONTROL(LeftStickButton) CONTROL(RightStickButton) CONTROL(Command)                                                \
    CONTROL(LeftStickX) CONTROL(LeftStickY) CONTROL(RightStickX) CONTROL(RightStickY) CONTROL(DPadX) CONTROL(DPadY)
// clang-format on

/// The controls of a pad. Actions 1 to 4 are the bottom, right, left and top face buttons. Buttons and triggers read
/// 0 to 1; sticks and the d-pad read -1 to 1, with right and up positive, and exactly 0 at rest.
enum class PadControl {
#define KALDER_PAD_CONTROL(name) name,
    KALDER_PAD_CONTROLS(KALDER_PAD_CONTROL)
#undef KALDER_PAD_CONTROL
};

constexpr int kPadControlCount = static_cast<int>(PadControl::DPadY) + 1;

/// One connected game pad, as it is in this frame. The keyboard is one too, from the first time that a key of it is
/// used.
class Pad {
public:
    /// The id of the pad that the keyboard plays.
    static constexpr int kKeyboardId = -1;

    Pad(int id, std::string name) : id_(id), name_(std::move(name)) {}

    int Id() const { return id_; }
    const std::string& Name() const { return name_; }
    bool IsKeyboard() const { return id_ == kKeyboardId; }

    float Value(PadControl control) const { return values_[static_cast<int>(control)]; }
    /// Whether the control left its rest in this frame.
    bool WasPressed(PadControl control) const { return Value(control) != 0 && Previous(control) == 0; }

private:
    friend class PadSet;

    float Previous(PadControl control) const { return previous_[static_cast<int>(control)]; }

    int id_;
    std::string name_;
    std::array<float, kPadControlCount> values_{};
    std::array<float, kPadControlCount> previous_{};
};

}  // namespace platform
