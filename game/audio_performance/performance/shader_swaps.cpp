/*
 * Swaps the shaders of materials by performance class or device type. InitFunctionalityParams
 * lists one parameter set for each class and device that the configured entries mention;
 * SetParameters takes such a set, turns the matching entries into a map from shader key to
 * replacement, and applies it through changeShaders. Scene and level events gather the materials
 * again and apply the same map to new ones. A material's key is taken before its first swap and
 * kept, so lookups still work once its shader has been replaced.
 */
#include "game/audio_performance/performance/shader_swaps.h"

#include <cmath>

#include "game/audio_performance/after_start_up.h"
#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/utils/util.h"
#include "game/session/game_manager.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

// Only these exact names get a mode suffix, so that one base shader can have a different
// replacement for each blend mode.
bool IsStandard(std::string_view shaderName) {
    return shaderName == "Standard" || shaderName == "Standard (Specular setup)";
}

// The range check comes before the cast, as only 0 to 3 have names: 2 gives "Fade", while 7 gives
// "7", which no entry with a named mode will match.
std::string ModeName(int mode) {
    return mode >= 0 && mode <= 3 ? EnumName(static_cast<StandardShaderMode>(mode)) : std::to_string(mode);
}

}  // namespace

// Must build the same text as ExShaderName, because SetParameters stores replacements under this
// key and changeShaders looks them up by the other. "Standard" with the mode Fade becomes
// "Standard_Fade" in both; a missing shader gives an empty key.
std::string ShaderQualityCahnge::ShaderAndModeName() const {
    const std::string name = baseShader ? baseShader->name : "";
    return IsStandard(name) ? name + "_" + EnumName(mode) : name;
}

std::string ChangeShadersOnTargetPerformance::ExShaderName(const Material& material) {
    const std::string name = material.GetShader() ? material.GetShader()->name : "";
    if (!IsStandard(name)) return name;
    // The mode is kept in the material as a float, so it is cut to a whole number first: 1.0
    // becomes 1, and the suffix "Cutout".
    return name + "_" + ModeName(static_cast<int>(std::trunc(material.GetFloat("_Mode"))));
}

void ChangeShadersOnTargetPerformance::OnCreate() {
    shadersPair.clear();
    // The base class's OnCreate is not called here but at the end of InitQuality, after the scene
    // or level subscription has been set up.
    AfterStartUp(this, &ChangeShadersOnTargetPerformance::InitQuality);
}

void ChangeShadersOnTargetPerformance::InitQuality() {
    ApplicationInitialization::InitializedEvent->Unsubscribe(this, &ChangeShadersOnTargetPerformance::InitQuality);
    functionality = PerformanceFunctionality::NONE;
    if (!GameManager::Instance()) {
        KalderSceneManager::LoadSceneFinished->Subscribe(this,
                                                         &ChangeShadersOnTargetPerformance::HandleLoadSceneFinished);
    } else {
        // With a manager already present, the handler is called by hand rather than left to wait
        // for the next scene event.
        HandleLoadSceneFinished("");
    }
    ChangeParametersOnTargetPerformanceBaseClass::OnCreate();
}

void ChangeShadersOnTargetPerformance::OnDestroy() {
    ChangeParametersOnTargetPerformanceBaseClass::OnDestroy();
    // Both possible subscriptions are dropped, since InitQuality and the scene handler may have
    // taken either or both.
    KalderSceneManager::LoadSceneFinished->Unsubscribe(this,
                                                       &ChangeShadersOnTargetPerformance::HandleLoadSceneFinished);
    if (const Ref<GameManager> session = GameManager::Instance())
        session->LevelLoaded.Unsubscribe(this, &ChangeShadersOnTargetPerformance::HandleLevelLoaded);
}

void ChangeShadersOnTargetPerformance::HandleLoadSceneFinished(const std::string& obj) {
    // The menu comes with its garage, and the pair goes by the garage's name.
    if (KalderSceneManager::SceneEquals(obj, KalderSceneManager::MenuSceneName())) {
        LevelLoaded();
    } else if (const Ref<GameManager> session = GameManager::Instance()) {
        // This handler can run for many scenes, so a plain subscription could pile up and repeat
        // the work on each level load.
        session->LevelLoaded.SubscribeUnique(this, &ChangeShadersOnTargetPerformance::HandleLevelLoaded);
    }
}

// Builds the list afresh, which lets go of materials that no renderer uses any more.
void ChangeShadersOnTargetPerformance::UpdateMaterialList() {
    std::vector<std::pair<std::shared_ptr<Material>, std::string>> fresh;
    // Inactive renderers count too, so that objects switched on later already have their
    // replacement.
    for (const Ref<Renderer>& renderer : Find::All<Renderer>(Include::Inactive)) {
        for (const std::shared_ptr<Material>& material : renderer->materials) {
            // Materials are often shared between renderers; each goes in once, and empty slots are
            // skipped.
            if (!material || std::ranges::find(fresh, material, &decltype(fresh)::value_type::first) != fresh.end())
                continue;
            // A known material keeps its old key. Read again after a swap, the key would name the
            // replacement, and the pair for the base shader would no longer be found.
            const auto known = std::ranges::find(materialsBaseShaderList, material,
                                                 &decltype(materialsBaseShaderList)::value_type::first);
            fresh.emplace_back(material,
                               known != materialsBaseShaderList.end() ? known->second : ExShaderName(*material));
        }
    }
    materialsBaseShaderList = std::move(fresh);
}

bool ChangeShadersOnTargetPerformance::changeShaders() {
    // With no pairs the materials keep whatever shader they have now. Going back to a base shader
    // therefore takes an entry whose changeToShader is that base shader.
    if (shadersPair.empty()) return false;
    UpdateMaterialList();
    bool anyPaired = false;
    for (const auto& [material, key] : materialsBaseShaderList) {
        const std::shared_ptr<Shader>* shader = shadersPair.Find(key);
        if (!shader) continue;
        // Set before the check for an unchanged shader, so the result tells whether a pair
        // applies, not whether something was swapped.
        anyPaired = true;
        if (material->GetShader() == *shader) continue;
        // A new shader brings its own queue; a material without a mode keeps the one it had.
        const int queue = material->Queue();
        material->SetShader(*shader);
        material->SetQueue(queue);
        // Runs after the old queue is restored, so that a queue it sets is the one that stays.
        Util::setBackStandardShaderRenderQueue(*material);
    }
    return anyPaired;
}

// Rebuilds the map from nothing on each call. Without parameters it stays empty and no material is
// touched; otherwise the result is whether some material has a pair.
bool ChangeShadersOnTargetPerformance::SetParameters(const std::optional<PerformanceParameters>& parameters) {
    shadersPair.clear();
    if (!parameters) return false;
    const auto add = [this](const std::string& key, const std::shared_ptr<Shader>& shader) {
        // The first entry for a key wins; later duplicates are ignored.
        if (!shadersPair.Find(key)) shadersPair.Set(key, shader);
    };
    // A class value takes precedence: the device value is read only if the class key is absent.
    // Both are compared as enum names, the form in which InitFunctionalityParams writes them.
    if (const std::string* className = parameters->Find(qualityChagned)) {
        for (const ShaderQualityCahnge& entry : shaderQualityChange) {
            for (const ShaderQualityPair& pair : entry.shaderQualityPair) {
                if (EnumName(pair.devicePerformance) == *className) add(entry.ShaderAndModeName(), pair.changeToShader);
            }
        }
    } else if (const std::string* deviceName = parameters->Find(deviceTypeChanged)) {
        for (const ShaderQualityCahnge& entry : shaderQualityChange) {
            for (const ShaderDeviceTypePair& pair : entry.shaderDeviceTypePair) {
                if (EnumName(pair.deviceType) == *deviceName) add(entry.ShaderAndModeName(), pair.changeToShader);
            }
        }
    }
    return changeShaders();
}

void ChangeShadersOnTargetPerformance::InitFunctionalityParams(PerformanceFunctionality whose) {
    // Replaces the whole structure, so lists from an earlier call do not linger.
    localParameters = DisabledFunctionalityParams{.functionalityType = whose};
    for (const ShaderQualityCahnge& entry : shaderQualityChange) {
        for (const ShaderQualityPair& pair : entry.shaderQualityPair) {
            const bool seen = std::ranges::any_of(localParameters.classParams, [&](const DisabledClassParam& each) {
                return each.performanceClass == pair.devicePerformance;
            });
            // Each class is listed once however many entries use it: two entries that both have
            // Slow and Fast pairs give two sets, not four. SetParameters later collects the pairs
            // of all entries for that class.
            if (!seen)
                localParameters.classParams.push_back(
                    {pair.devicePerformance,
                     PerformanceParameters{{qualityChagned, EnumName(pair.devicePerformance)}}});
        }
        for (const ShaderDeviceTypePair& pair : entry.shaderDeviceTypePair) {
            const std::string name = EnumName(pair.deviceType);
            if (std::ranges::find(localParameters.deviceParams, name, &DisabledDeviceParam::deviceIdentifier) ==
                localParameters.deviceParams.end())
                localParameters.deviceParams.push_back({name, PerformanceParameters{{deviceTypeChanged, name}}});
        }
    }
}

// ModeName's range of 0 to 3 matches these four names, so a new mode needs that range widened too.
REGISTER_ENUM(StandardShaderMode, Opaque, Cutout, Fade, Transparent);
REGISTER(ShaderQualityPair) { FIELDS(devicePerformance, changeToShader); }
REGISTER(ShaderDeviceTypePair) { FIELDS(deviceType, changeToShader); }
REGISTER(ShaderQualityCahnge) { FIELDS(baseShader, mode, shaderQualityPair, shaderDeviceTypePair); }
REGISTER(ChangeShadersOnTargetPerformance, ChangeParametersOnTargetPerformanceBaseClass) {
    FIELDS(qualityChagned, deviceTypeChanged, shaderQualityChange);
}

}  // namespace game
