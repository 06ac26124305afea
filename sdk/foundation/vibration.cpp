/*
 * Vibrates an Android device for a duration chosen by level. One shared state holds the switch,
 * the last level and the vibrator service, which is fetched once and kept. Vibrate then calls the
 * plain or the effect-based Java method, depending on the API level.
 */
#include "sdk/foundation/vibration.h"

#include "platform/services/device.h"
#include "platform/services/java.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

/// Milliseconds, by `VibrationLevel`.
constexpr std::array<int64_t, 5> androidVibrationPowerLevels{15, 25, 50, 75, 100};
constexpr int kFirstApiLevelWithEffects = 26;
constexpr int kDefaultAmplitude = -1;

struct VibrationState {
    VibrationState() {
        if (Device::IsEditor()) KVLogger::Info("Vibrations are not supported in editor!");
        KVLogger::Info("Vibration : Initialize");
    }

    VibrationLevel selectedLevel = VibrationLevel::Low;
    bool vibrationEnabled = true;
    JavaObject vibrator;  ///< Asked for by the first vibration.
};

RunLocal<VibrationState> state;

}  // namespace

bool Vibration::VibrationEnabled() { return state->vibrationEnabled; }
void Vibration::EnableVibration() { state->vibrationEnabled = true; }
void Vibration::DisableVibration() { state->vibrationEnabled = false; }
VibrationLevel Vibration::SelectedLevel() { return state->selectedLevel; }

void Vibration::Vibrate(VibrationLevel vibrationLevel) {
    // Leaving here, before any Java call, also keeps SelectedLevel at the last level that got past
    // this check.
    if (!VibrationEnabled() || Device::IsEditor()) return;
    const int number = static_cast<int>(vibrationLevel);
    // The level's number is the index into the table, so the two must keep the same order: Medium
    // is 2 and gives 50 milliseconds. The value has 64 bits because Java's vibrate takes a long.
    const int64_t duration = At(androidVibrationPowerLevels, number);
    state->selectedLevel = vibrationLevel;
    KVLogger::Info(fmt::format("Vibration level: {} ({})", EnumName(vibrationLevel), number));

    const int apiLevel = JavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT");
    KVLogger::Info(fmt::format("Vibration : Android Api level: {}", apiLevel));

    JavaObject& vibrator = state->vibrator;
    if (!vibrator) vibrator = Java::CurrentActivity().Call<JavaObject>("getSystemService", "vibrator");
    // VibrationEffect does not exist below API level 26, so this return must come before the class
    // is looked up.
    if (apiLevel < kFirstApiLevelWithEffects) return vibrator.Call("vibrate", duration);
    const JavaClass effects("android.os.VibrationEffect");
    vibrator.Call("vibrate", effects.CallStatic<JavaObject>("createOneShot", duration, kDefaultAmplitude));
}

REGISTER_ENUM(VibrationLevel, Lowest, Low, Medium, High, Highest);

}  // namespace sdk
