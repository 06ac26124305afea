#pragma once

#include <bitset>
#include <deque>

#include "platform/input/input.h"
#include "platform/input/input_settings.h"
#include "platform/input/internal/finger_set.h"
#include "platform/input/internal/pad_set.h"

namespace platform {

/// What `InputFeed` writes and `Input` reads.
class InputState : public Referable {
public:
    using Keys = std::bitset<kKeyCount>;
    /// Applies one report from a device. False when it has to wait for the next frame, and all later ones with it.
    using Report = std::function<bool(InputState&)>;

    /// Finger sources below 0 are the input layer's own.
    static constexpr int64_t kMouseFinger = -1;
    static constexpr int64_t kPinchFingers[] = {-2, -3};
    static constexpr int64_t kFirstKeyFinger = -4;

    static InputState& Instance();
    InputState();

    bool SetKey(Key key, bool down);
    bool MoveMouse(Vector2 position);
    bool PlaceFinger(int64_t source, Vector2 position);
    bool ReleaseAll();

    bool IsHeld(Key key) const { return held[static_cast<int>(key)]; }
    bool WasHeld(Key key) const { return wasHeld[static_cast<int>(key)]; }
    int AxisIndex(std::string_view name) const;

    std::deque<Report> reports;
    std::shared_ptr<const InputSettings> settings;
    FingerSet fingers;
    PadSet pads;
    Keys held, wasHeld;
    std::vector<KeyChange> keyChanges;
    std::string typedText;
    Vector2 mousePosition, mouseMovement;
    float wheelSteps = 0;
    Vector3 acceleration{0, 0, -1};
    std::vector<float> axes, previousAxes;
    bool keysTaken = false;
    std::function<bool(Vector2)> covers;

private:
    /// Two fingers that the wheel moves apart or together.
    struct Pinch {
        bool running = false;
        Vector2 centre;
        float spread = 0, wantedSpread = 0;  ///< Pixels between the fingers.
        float idleSeconds = 0;
    };

    void ReadFrame();
    void BeginFrame();
    bool AnyHeld(const std::vector<Key>& keys) const;
    void ReadPadButtons();
    void ReadAxes();

    // What stands in for the phone's own controls: stand_ins.cpp
    void PlayKeyboardPad();
    void PlayFingerKeys();
    void PlayWheelPinch();
    bool CanPinchAt(Vector2 centre) const;

    Pinch pinch_;
    bool mouseSeen_ = false;
};

}  // namespace platform
