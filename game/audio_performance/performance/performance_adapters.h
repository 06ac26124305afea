#pragma once

#include "game/audio_performance/performance/device_performance.h"

// Components that set rendering values by the device's class and type. Each takes its values from its scene data, one
// entry per class and per device, unless the remote setting of its functionality gives entries of that kind.

namespace game {

/// Looks up the entry that applies, device first and class second, whenever the class is known or changes.
class ChangeParametersOnTargetPerformanceBaseClass : public Component {
public:
    PerformanceFunctionality functionality = PerformanceFunctionality::NONE;
    DisabledFunctionalityParams localParameters;  ///< Built from the scene data before each lookup.

    void ChangeParameters(PerformanceFunctionality whose);
    void HandlePerformanceInitializedEvent() { ChangeParameters(functionality); }
    void HandlePerformanceClassChanged() { ChangeParameters(functionality); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    /// Applies one entry's values; true when they count as applied and the lookup may stop.
    virtual bool SetParameters(const std::optional<PerformanceParameters>& parameters) = 0;
    virtual void InitFunctionalityParams(PerformanceFunctionality whose) = 0;
};

struct CameraParams {
    float distance = 1000;  ///< Metres to the far clip plane.
    bool allowLayerCulling = false;
};
struct CameraClassParams : CameraParams {
    DevicePerformanceClass performanceClass = DevicePerformanceClass::Slow;
};
struct CameraDeviceParams : CameraParams {
    iOSDeviceType device = iOSDeviceType::Undefined;
};
struct LayerCullDistance {
    std::string layer;
    float frustumDistance = 1;  ///< A share of the far clip distance, scaled by the level-of-detail bias.
};

/// The far clip distance of the camera on its object, and how far each layer is drawn.
class ChangeCameraParamsOnTargetPerformance : public ChangeParametersOnTargetPerformanceBaseClass {
public:
    std::vector<CameraClassParams> classParams;
    std::vector<CameraDeviceParams> deviceParams;
    std::vector<LayerCullDistance> layerCullDistances;

    void SetLayerCulling(Camera& cam) const;

private:
    void OnCreate() override;
    bool SetParameters(const std::optional<PerformanceParameters>& parameters) override;
    void InitFunctionalityParams(PerformanceFunctionality whose) override;
};

struct FogParams {
    float minDistance = 40, maxDistance = 420;
};
struct FogClassParams : FogParams {
    DevicePerformanceClass performanceClass = DevicePerformanceClass::Slow;
};
struct FogDeviceParams : FogParams {
    iOSDeviceType device = iOSDeviceType::Undefined;
};

/// Where the scene's haze begins and where it is complete: that of the settings on its object, or else of the scene
/// in force.
class ChangeFogParamsOnTargetPerformance : public ChangeParametersOnTargetPerformanceBaseClass {
public:
    std::vector<FogClassParams> classParams;
    std::vector<FogDeviceParams> deviceParams;

private:
    void OnCreate() override;
    bool SetParameters(const std::optional<PerformanceParameters>& parameters) override;
    void InitFunctionalityParams(PerformanceFunctionality whose) override;
};

struct ClassEffects {
    DevicePerformanceClass performanceClass = DevicePerformanceClass::Slow;
    std::vector<std::string> TurnOffEffects;  ///< Class names of components on the same object.
};
struct DeviceEffects {
    iOSDeviceType device = iOSDeviceType::Undefined;
    std::vector<std::string> TurnOffEffects;
};

/// Switches off costly effect components of its object.
class ChangeEffectsTargetPerformance : public ChangeParametersOnTargetPerformanceBaseClass {
public:
    std::vector<ClassEffects> classParams;
    std::vector<DeviceEffects> deviceParams;
    /// Switch off the Slow entry's effects once, on every device, and follow no class.
    bool forceSlowOnPhones = true;

    void TrunOffComponents(const ClassEffects* tempClassEffect);

private:
    void OnCreate() override;
    bool SetParameters(const std::optional<PerformanceParameters>& parameters) override;
    void InitFunctionalityParams(PerformanceFunctionality whose) override;

    std::vector<Ref<Component>> components_;
};

enum class LightingType { NONE, STATIC, DYNAMIC };

struct PerClassLighting {
    DevicePerformanceClass performanceClass = DevicePerformanceClass::Slow;
    LightingType lighting = LightingType::NONE;
};
struct PerDeviceLighting {
    iOSDeviceType device = iOSDeviceType::Undefined;
    LightingType lighting = LightingType::NONE;
};
struct LightingObject {
    LightingType lighting = LightingType::NONE;
    Ref<Object> target;
};

/// Shows the lighting set of one kind and hides the others.
class ChangeLightingOnTargetPerformance : public ChangeParametersOnTargetPerformanceBaseClass {
public:
    std::vector<PerClassLighting> classParams;
    std::vector<PerDeviceLighting> deviceParams;
    std::vector<LightingObject> lightingObjects;

private:
    bool SetParameters(const std::optional<PerformanceParameters>& parameters) override;
    void InitFunctionalityParams(PerformanceFunctionality whose) override;
};

struct ClassQuality {
    DevicePerformanceClass performanceClass = DevicePerformanceClass::Slow;
    std::string quality;  ///< The name of a level of Settings/Quality.
};
struct DeviceQuality {
    iOSDeviceType device = iOSDeviceType::Undefined;
    std::string quality;
};

/// Base of the two that pick the engine's quality level by name.
class QualityLevelAdapter : public ChangeParametersOnTargetPerformanceBaseClass {
public:
    std::vector<DeviceQuality> deviceParams;

protected:
    bool SetParameters(const std::optional<PerformanceParameters>& parameters) override;
    void InitFunctionalityParams(PerformanceFunctionality whose) override;
    virtual void AddClassParams() {}
};

/// The engine's quality level by class, once start-up is done.
class ChangeQualitySettings : public QualityLevelAdapter {
public:
    std::vector<ClassQuality> classParams;

private:
    void OnCreate() override;
    void HandleInitialized();
    void AddClassParams() override;
};

/// The engine's quality level on named devices only.
class HookBehaviour : public QualityLevelAdapter {};

}  // namespace game
