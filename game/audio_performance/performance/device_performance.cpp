/*
 * Keeps the performance class and the parsed remote settings, and answers whether a threshold or a
 * device list takes in this device. InitPerformance comes first: it fills the settings, sets the
 * class and then tells the subscribers. Lookups by functionality fetch the stored setting and hand
 * it to the overload that takes a pointer, where null means that nothing was configured.
 */
#include "game/audio_performance/performance/device_performance.h"

#include "game/sdk_agents/quorix_util.h"
#include "platform/render/screen.h"

namespace game {

DevicePerformance& DevicePerformance::Instance() {
    static RunLocal<DevicePerformance> instance;
    return *instance;
}

void DevicePerformance::InitPerformance() {
    for (const PerformanceFunctionality functionality : EnumValues<PerformanceFunctionality>()) {
        const std::string text = QuorixUtil::GetRemoteParameter(EnumName(functionality));
        // Text that does not parse stores nothing, so GetRemoteSettings later gives null for that
        // functionality.
        if (auto setting = DisabledFunctionalityParams::ParseFromString(text)) {
            // The type comes from the loop, not from the text. ClassSlowerEqual ignores a setting
            // whose type is NONE.
            setting->functionalityType = functionality;
            remotePerformanceSettings_.Set(functionality, std::move(*setting));
        }
    }
    if (const auto redefined = PerformanceClassConfig::ParseFromString(
            QuorixUtil::GetRemoteParameter(RemoteParamName::PERFORMANCE_CLASS_REDEFINE)))
        redefinedClasses_ = redefined->ClassesByDeviceType();
    // Assigned directly, since SetPerformanceClass would also raise PerformanceClassChanged.
    performanceClass_ = DevicePerformanceClass::Fast;
    deviceIndentifier_ = EnumName(DeviceType());
    // Set before the event, so that a handler asking IsInitialized gets true.
    isInitialized_ = true;
    PerformanceInitialized.Raise();
}

void DevicePerformance::SetTargetFramerate(int rate) {
    Instance().targetFramerate_ = rate;
    Screen::SetTargetFrameRate(rate);
}

void DevicePerformance::SetPerformanceClass(DevicePerformanceClass performanceClass) {
    // The new class is stored before the event is raised, so handlers read the new value. Setting
    // the same class again raises nothing.
    if (std::exchange(performanceClass_, performanceClass) == performanceClass) return;
    Log::Warning("-----> Device Performace changed to: {}", EnumName(performanceClass));
    PerformanceClassChanged.Raise();
}

// The setting's class replaces the threshold instead of adding to it. On a Medium device a
// threshold of Medium holds, but a setting whose first entry is Slow makes the answer false.
bool DevicePerformance::ClassSlowerEqual(const DisabledFunctionalityParams* setting,
                                         DevicePerformanceClass threshold) const {
    const bool counts = setting && setting->functionalityType != PerformanceFunctionality::NONE;
    return ClassSlowerEqual(counts ? GetDefaultFunctionalityClass(setting, threshold) : threshold);
}

bool DevicePerformance::ClassSlowerEqual(PerformanceFunctionality functionality, DevicePerformanceClass threshold) {
    return ClassSlowerEqual(GetRemoteSettings(functionality), threshold);
}

DevicePerformanceClass DevicePerformance::GetDefaultFunctionalityClass(const DisabledFunctionalityParams* setting,
                                                                       DevicePerformanceClass fallback) {
    if (!setting) return fallback;
    // None is -1, below Slow, so a setting that clears the classes makes ClassSlowerEqual false
    // from Slow to Fast.
    if (setting->classParams.empty()) return setting->clearClassSettings ? DevicePerformanceClass::None : fallback;
    const DevicePerformanceClass first = setting->classParams.front().performanceClass;
    return first == DevicePerformanceClass::None ? fallback : first;
}

DevicePerformanceClass DevicePerformance::GetDefaultFunctionalityClass(PerformanceFunctionality functionality,
                                                                       DevicePerformanceClass fallback) {
    return GetDefaultFunctionalityClass(GetRemoteSettings(functionality), fallback);
}

const DisabledClassParam* DevicePerformance::GetValueForCurrentClass(DisabledFunctionalityParams* setting) const {
    if (!setting) return nullptr;
    // Ascending order makes the first match the nearest class. For Fast, Slow and Medium on a
    // Medium_Slow device, Slow fails and Medium is returned; unsorted, Fast would win. Equal
    // classes keep their order, so the earlier entry wins. The result points into the setting's
    // own list and lasts only as long as that list is unchanged.
    std::ranges::stable_sort(setting->classParams, {}, &DisabledClassParam::performanceClass);
    for (const DisabledClassParam& entry : setting->classParams) {
        if (!ClassSlowerEqual(entry.performanceClass)) continue;
        Log::Info("!!!!!!!!!!! RETURN FOR {} CURRENT IS {}", EnumName(entry.performanceClass),
                  EnumName(performanceClass_));
        return &entry;
    }
    return nullptr;
}

const DisabledClassParam* DevicePerformance::GetValueForCurrentClass(PerformanceFunctionality functionality) {
    return GetValueForCurrentClass(GetRemoteSettings(functionality));
}

bool DevicePerformance::ContainsCurrentDevice(const DisabledFunctionalityParams& setting) const {
    return setting.GetParamsForCurrentDevice() != nullptr;
}

// No remote setting means not disabled.
bool DevicePerformance::IsFunctionalityDisabledOnDevice(PerformanceFunctionality functionality) {
    const DisabledFunctionalityParams* setting = GetRemoteSettings(functionality);
    return setting && ContainsCurrentDevice(*setting);
}

DisabledFunctionalityParams* DevicePerformance::GetRemoteSettings(PerformanceFunctionality functionality) {
    return remotePerformanceSettings_.Find(functionality);
}

}  // namespace game
