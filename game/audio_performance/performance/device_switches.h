#pragma once

#include "game/audio_performance/performance/device_performance.h"

// Components that a designer puts on scene objects to drop or simplify them on weak devices or small screens.

namespace game {

/// Base of the switches that apply on a class and slower ones, or on named devices, as the remote setting allows.
class DeviceSwitch : public Component {
protected:
    /// Whether the switch applies on this device now.
    bool Applies(PerformanceFunctionality functionality, DevicePerformanceClass threshold,
                 const std::vector<iOSDeviceType>& listed);

private:
    std::optional<DisabledFunctionalityParams> local_;
};

/// Hides its object on the devices it names and on its class and slower ones, and shows it elsewhere. For the cabin
/// mirrors it only hides, and keeps the mirror off meanwhile; elsewhere the mirror shows itself when it is due.
class DestroyOnSpecifiedDevices : public DeviceSwitch {
public:
    PerformanceFunctionality functionalityType = PerformanceFunctionality::NONE;
    DevicePerformanceClass performanceClass = DevicePerformanceClass::Slow;
    std::vector<iOSDeviceType> devices;

    void CheckDestroy();

private:
    void OnFirstFrame() override {
        DevicePerformance::Instance().FollowClass(this, &DestroyOnSpecifiedDevices::CheckDestroy);
    }
};

/// Removes its object's keyed animation there, for good.
class DestroyAnimOnSpecifiedDevices : public DeviceSwitch {
public:
    PerformanceFunctionality functionalityType = PerformanceFunctionality::NONE;
    DevicePerformanceClass performanceClass = DevicePerformanceClass::Slow;
    std::vector<iOSDeviceType> devices;

    void CheckDestroy();

private:
    void OnFirstFrame() override;
};

/// Clears its camera to a plain colour rather than the sky there.
class DisableSkyboxOnDevices : public DeviceSwitch {
public:
    DevicePerformanceClass disabledPerformanceClass = DevicePerformanceClass::Slow;
    std::vector<iOSDeviceType> disabledDevices;

    void SetSkybox();

private:
    void OnCreate() override;
    void HandleInitialized();
};

struct ParticleClassParameter {
    DevicePerformanceClass performanceClass = DevicePerformanceClass::Slow;
    int maxParticles = -1;  ///< -1: the entry leaves the cap alone.
};

/// Caps the particle system on its object by class.
class ChangeParticleOnSpecifiedDevices : public Component {
public:
    std::vector<ParticleClassParameter> particleSystemClassParameters;

private:
    void OnFirstFrame() override;
    void Check();
};

/// Shows its object only on HD screens, or only on others.
class EnableObjectForDevice : public Component {
public:
    bool enabledInHD = true;

private:
    void OnFirstFrame() override;
};

/// Takes the lightmaps off every renderer where the graphics version text holds "2.0", as OpenGL ES 2.0 draws them
/// wrongly.
class RemoveLightMapsOnOpenGLES2 : public Component {
private:
    void OnFirstFrame() override;
    void HandleLevelLoaded();
};

/// Enlarges its object on small screens.
class ScaleObjectToDevice : public Component {
public:
    float newScale = 1.6f;

private:
    void OnCreate() override;
};

}  // namespace game
