#pragma once

#include "game/audio_performance/performance/device_performance_class.h"
#include "platform/engine.h"

namespace game {

/// The costly features. The name of each is the key of its setting in the remote configuration.
enum class PerformanceFunctionality {
    NONE,  ///< Followed by the shader swaps. Its setting never moves a class threshold.
    MIRRORS,
    LIGHTMAPS,
    VIDEO_REPLAY,
    CAMERA_SETTINGS,
    QUALITY_SETTINGS,
    SKYBOX,
    TRAFFIC,
    LIGHTING,
    VIDEO_ADS,
};

// clang-format off
/// The models that a setting may name. Only `Undefined` ever matches, and it matches every device.
enum class iOSDeviceType {
    Undefined, iPhone1G, iPhone3G, iPhone3GS, iPhone4, iPhone4S, iPhone5, iPhone5C, iPhone5S, iPhone6, iPhone6Plus,
    iPhoneSE, iPhone7, iPhone7Plus, iPhone8, iPhone8Plus, iPhoneX, iPhoneXS, iPhoneXR, iPod1, iPod2, iPod3, iPod4,
    iPod5, iPod6, iPad1, iPad2, iPad3, iPad4, iPadAir, iPadAir2, iPadMini, iPadMiniRetina, iPadMiniRetina2,
    iPadMiniRetina3, iPadPro,
};
// clang-format on

/// The enumerator with exactly that name. Unlike `TryParseEnum` it takes no numbers.
template <class E>
std::optional<E> EnumByName(std::string_view name) {
    for (const E value : EnumValues<E>()) {
        if (EnumName(value) == name) return value;
    }
    return std::nullopt;
}

/// The values of one entry, by name.
using PerformanceParameters = OrderedMap<std::string, std::string>;

struct DisabledClassParam {
    DevicePerformanceClass performanceClass = DevicePerformanceClass::None;
    std::optional<PerformanceParameters> parameters{};
};

struct DisabledDeviceParam {
    std::string deviceIdentifier;
    std::optional<PerformanceParameters> parameters{};

    std::optional<std::string> GetParam(std::string_view name) const;
};

/// What one feature does on each class of device, and on named devices. As text:
///
///     classes=Slow@distance:300@allowLayerCulling:True;Medium@distance:600|devices=clear
struct DisabledFunctionalityParams {
    PerformanceFunctionality functionalityType = PerformanceFunctionality::NONE;
    /// "clear": the game's own entries of that kind do not count.
    bool clearClassSettings = false;
    bool clearDeviceSettings = false;
    std::vector<DisabledClassParam> classParams;
    std::vector<DisabledDeviceParam> deviceParams;

    /// Drops whatever does not fit the form above, and gives nothing when nothing is left.
    static std::optional<DisabledFunctionalityParams> ParseFromString(std::string_view text);

    bool ClassDefined() const { return clearClassSettings || !classParams.empty(); }
    bool DevicesDefined() const { return clearDeviceSettings || !deviceParams.empty(); }
    /// The first entry that names this device; null when there is none.
    const DisabledDeviceParam* GetParamsForCurrentDevice() const;
};

/// A class and the device types that the remote configuration puts in it.
struct PerformanceClassRecord {
    DevicePerformanceClass performanceClass = DevicePerformanceClass::None;
    std::vector<std::string> deviceTypes;
};

/// Device types listed by class. As text:
///
///     Slow=iPhone4;iPod5|Medium=iPad2;SM-G900F,1
///
/// The table it gives assigns no class: the device type is never known here.
struct PerformanceClassConfig {
    std::vector<PerformanceClassRecord> records;

    /// Drops the sections that do not fit the form above, and gives nothing when none is left.
    static std::optional<PerformanceClassConfig> ParseFromString(std::string_view text);
    /// Each listed device type's class; a type listed twice keeps its last class.
    OrderedMap<std::string, DevicePerformanceClass> ClassesByDeviceType() const;
};

}  // namespace game
