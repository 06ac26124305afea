#pragma once

namespace sdk {

/// From 15 to 100 milliseconds of vibration.
enum class VibrationLevel { Lowest, Low, Medium, High, Highest };

/// Drives the Android vibrator.
class Vibration {
public:
    /// It starts enabled.
    static bool VibrationEnabled();
    static void EnableVibration();
    static void DisableVibration();

    /// Does nothing in the editor, or while vibration is disabled.
    static void Vibrate(VibrationLevel vibrationLevel);
    /// The level of the last vibration.
    static VibrationLevel SelectedLevel();

    // Another platform's haptics.
    static bool HaveTapEngine() { return false; }
    static bool HaveHaptic() { return false; }
};

}  // namespace sdk
