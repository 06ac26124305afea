#pragma once

#include "game/audio_performance/performance/disabled_functionality_params.h"

namespace game {

/// How fast this device is taken to be, and what the remote configuration says about each costly feature. The class is
/// `Slow` until the start-up initialises it, then `Fast`, until the quality choice or the player says otherwise.
class DevicePerformance {
public:
    static DevicePerformance& Instance();

    Event<> PerformanceInitialized;
    /// After each change of class, but for that of `InitPerformance`.
    Event<> PerformanceClassChanged;

    /// Reads the remote settings, which then hold for the run. The SDK must be ready.
    void InitPerformance();
    bool IsInitialized() const { return isInitialized_; }

    /// Calls a member function now if the class is known, or else as soon as it is, and again after each change.
    template <class T, class Member>
    void FollowClass(T* subscriber, Member member) {
        PerformanceInitialized.Subscribe(subscriber, member);
        PerformanceClassChanged.Subscribe(subscriber, member);
        if (isInitialized_) (subscriber->*member)();
    }

    /// The device's shaders need no setting up here: every device takes the same ones.
    void SetShaders(bool /*isForced*/ = false) {}

    /// No device that runs the game draws with OpenGL ES 1.
    bool IsOpenGL1() const { return false; }

    static int TargetFramerate() { return Instance().targetFramerate_; }
    /// Also sets the screen's.
    static void SetTargetFramerate(int rate);

    // ---- The class

    DevicePerformanceClass PerformanceClass() const { return performanceClass_; }
    void SetPerformanceClass(DevicePerformanceClass performanceClass);

    /// Whether the device is of that class or a slower one. A setting may put another class in its place.
    bool ClassSlowerEqual(DevicePerformanceClass threshold) const { return performanceClass_ <= threshold; }
    bool ClassSlowerEqual(const DisabledFunctionalityParams* setting, DevicePerformanceClass threshold) const;
    bool ClassSlowerEqual(PerformanceFunctionality functionality, DevicePerformanceClass threshold);

    /// The class of the setting's first entry; `None` when it clears the classes; `fallback` when it says nothing.
    static DevicePerformanceClass GetDefaultFunctionalityClass(const DisabledFunctionalityParams* setting,
                                                               DevicePerformanceClass fallback);
    DevicePerformanceClass GetDefaultFunctionalityClass(PerformanceFunctionality functionality,
                                                        DevicePerformanceClass fallback);

    /// The entry of the nearest class at or above the device's; null when there is none. It sorts the entries.
    const DisabledClassParam* GetValueForCurrentClass(DisabledFunctionalityParams* setting) const;
    const DisabledClassParam* GetValueForCurrentClass(PerformanceFunctionality functionality);

    // ---- The device. Models are not told apart: every device is "Undefined" once initialised.

    iOSDeviceType DeviceType() const { return iOSDeviceType::Undefined; }
    const std::optional<std::string>& DeviceIndentifier() const { return deviceIndentifier_; }
    const std::optional<std::string>& GetCurrentStringIdentifier() const { return deviceIndentifier_; }
    bool ContainsCurrentDevice(const DisabledFunctionalityParams& setting) const;
    bool IsFunctionalityDisabledOnDevice(PerformanceFunctionality functionality);

    /// Null when the remote configuration has no usable text for it.
    DisabledFunctionalityParams* GetRemoteSettings(PerformanceFunctionality functionality);
    /// The classes that the remote configuration gives device types. They change nothing: the type is never known.
    const OrderedMap<std::string, DevicePerformanceClass>& RedefinedClasses() const { return redefinedClasses_; }

private:
    OrderedMap<PerformanceFunctionality, DisabledFunctionalityParams> remotePerformanceSettings_;
    OrderedMap<std::string, DevicePerformanceClass> redefinedClasses_;
    DevicePerformanceClass performanceClass_ = DevicePerformanceClass::Slow;
    std::optional<std::string> deviceIndentifier_;
    int targetFramerate_ = 60;
    bool isInitialized_ = false;
};

}  // namespace game
