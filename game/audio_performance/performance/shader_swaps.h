#pragma once

#include "game/audio_performance/performance/performance_adapters.h"

namespace platform {
class Material;
class Shader;
}  // namespace platform

namespace game {

/// How a material of the standard shader is blended, from its "_Mode".
enum class StandardShaderMode { Opaque, Cutout, Fade, Transparent };

struct ShaderQualityPair {
    DevicePerformanceClass devicePerformance = DevicePerformanceClass::Slow;
    std::shared_ptr<Shader> changeToShader;
};

struct ShaderDeviceTypePair {
    iOSDeviceType deviceType = iOSDeviceType::Undefined;
    std::shared_ptr<Shader> changeToShader;
};

/// The shaders that replace one base shader, by class and by device.
struct ShaderQualityCahnge {
    std::shared_ptr<Shader> baseShader;
    StandardShaderMode mode = StandardShaderMode::Opaque;
    std::vector<ShaderQualityPair> shaderQualityPair;
    std::vector<ShaderDeviceTypePair> shaderDeviceTypePair;

    /// The base shader's name, with the mode after it for the standard shaders.
    std::string ShaderAndModeName() const;
};

/// Replaces the shaders of the materials in the loaded scenes by the device's class. Each material keeps the key of the
/// shader it had when first seen, so that a later class can swap it again, or back.
class ChangeShadersOnTargetPerformance : public ChangeParametersOnTargetPerformanceBaseClass {
public:
    std::string qualityChagned = "qualityChanged";        ///< The key of the class entries' value.
    std::string deviceTypeChanged = "deviceTypeChanged";  ///< The key of the device entries' value.
    std::vector<ShaderQualityCahnge> shaderQualityChange;

    /// Collects the materials again and applies the current pairs.
    void SceneLoaded() { LevelLoaded(); }
    void LevelLoaded() {
        UpdateMaterialList();
        changeShaders();
    }
    void HandleLevelLoaded() { LevelLoaded(); }

    /// A material's key: its shader's name, with its mode for the standard shaders.
    static std::string ExShaderName(const Material& material);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void InitQuality();
    void HandleLoadSceneFinished(const std::string& obj);
    void UpdateMaterialList();
    bool changeShaders();
    bool SetParameters(const std::optional<PerformanceParameters>& parameters) override;
    void InitFunctionalityParams(PerformanceFunctionality whose) override;

    std::vector<std::pair<std::shared_ptr<Material>, std::string>> materialsBaseShaderList;
    OrderedMap<std::string, std::shared_ptr<Shader>> shadersPair;
};

}  // namespace game
