/*
 * Applies values by class and by device to the camera, haze, effects, lighting and quality level.
 * The shared lookup rebuilds the local entries with InitFunctionalityParams, chooses between
 * remote and local ones, and passes the chosen entry to SetParameters. Local values are turned
 * into the same name and text pairs as remote ones, so each SetParameters reads a single form. A
 * component that fixes its own functionality must do so before calling the base OnCreate, which
 * may run the lookup at once.
 */
#include "game/audio_performance/performance/performance_adapters.h"

#include "game/audio_performance/after_start_up.h"
#include "platform/core/text.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/quality.h"
#include "platform/render/screen.h"
#include "platform/scene/layers.h"

namespace game {
namespace {

std::string F2(float value) { return fmt::format("{:.2f}", value); }
std::string TrueFalse(bool value) { return value ? "True" : "False"; }
// For adapters where an entry without values must count as not applied, so that the lookup goes on
// to the class.
bool IsAbsentOrEmpty(const std::optional<PerformanceParameters>& parameters) {
    return !parameters || parameters->empty();
}

/// One class entry and one device entry for each of the scene data's, in their order.
template <class ClassEntry, class DeviceEntry, class ToMap>
DisabledFunctionalityParams BuildEntries(PerformanceFunctionality whose, const std::vector<ClassEntry>& classes,
                                         const std::vector<DeviceEntry>& devices, ToMap toMap) {
    // `toMap` is called with both entry types, so it must take their common base or be generic.
    DisabledFunctionalityParams built{.functionalityType = whose};
    for (const ClassEntry& entry : classes) built.classParams.push_back({entry.performanceClass, toMap(entry)});
    // The device is stored by name because the lookup compares identifiers as text.
    for (const DeviceEntry& entry : devices) built.deviceParams.push_back({EnumName(entry.device), toMap(entry)});
    return built;
}

}  // namespace

// ---- The lookup

void ChangeParametersOnTargetPerformanceBaseClass::OnCreate() {
    DevicePerformance& performance = DevicePerformance::Instance();
    performance.PerformanceInitialized.Subscribe(
        this, &ChangeParametersOnTargetPerformanceBaseClass::HandlePerformanceInitializedEvent);
    performance.PerformanceClassChanged.Subscribe(
        this, &ChangeParametersOnTargetPerformanceBaseClass::HandlePerformanceClassChanged);
    // A component created after initialization may have missed the event, so it looks up its
    // values right away.
    if (performance.IsInitialized()) ChangeParameters(functionality);
}

// The pairs must match those in OnCreate, or the singleton would go on calling a destroyed
// component. This also runs for components that never subscribed, such as effects with
// `forceSlowOnPhones`.
void ChangeParametersOnTargetPerformanceBaseClass::OnDestroy() {
    DevicePerformance& performance = DevicePerformance::Instance();
    performance.PerformanceInitialized.Unsubscribe(
        this, &ChangeParametersOnTargetPerformanceBaseClass::HandlePerformanceInitializedEvent);
    performance.PerformanceClassChanged.Unsubscribe(
        this, &ChangeParametersOnTargetPerformanceBaseClass::HandlePerformanceClassChanged);
}

// Remote and local entries are chosen separately for devices and for classes. Suppose the remote
// setting is "classes=Slow@distance:300" and the scene names this device with 600: the remote text
// defines no devices, so the local device entry is applied, the camera gets 600, and the 300 is
// never reached.
void ChangeParametersOnTargetPerformanceBaseClass::ChangeParameters(PerformanceFunctionality whose) {
    DevicePerformance& performance = DevicePerformance::Instance();
    InitFunctionalityParams(whose);
    DisabledFunctionalityParams* remote = performance.GetRemoteSettings(whose);

    // A remote "devices=clear" counts as defined but matches nothing, which silences the local
    // device entries and leads on to the class.
    const DisabledFunctionalityParams& devices = remote && remote->DevicesDefined() ? *remote : localParameters;
    if (const DisabledDeviceParam* entry = devices.GetParamsForCurrentDevice()) {
        // False means that the entry held nothing usable, so the class still gets its turn.
        if (SetParameters(entry->parameters)) return;
    }
    DisabledFunctionalityParams& classes = remote && remote->ClassDefined() ? *remote : localParameters;
    // This is the last step, so the result is not needed. When the remote setting defines classes
    // but none fits, the local ones are not tried and the values stay as they are.
    if (const DisabledClassParam* entry = performance.GetValueForCurrentClass(&classes))
        SetParameters(entry->parameters);
}

// ---- The camera

void ChangeCameraParamsOnTargetPerformance::OnCreate() {
    // Must come first, since the base may look up the settings of this functionality immediately.
    functionality = PerformanceFunctionality::CAMERA_SETTINGS;
    ChangeParametersOnTargetPerformanceBaseClass::OnCreate();
}

void ChangeCameraParamsOnTargetPerformance::InitFunctionalityParams(PerformanceFunctionality whose) {
    localParameters = BuildEntries(whose, classParams, deviceParams, [](const CameraParams& entry) {
        return PerformanceParameters{{"distance", F2(entry.distance)},
                                     {"allowLayerCulling", TrueFalse(entry.allowLayerCulling)}};
    });
}

// The distance is required: without a readable one the whole entry is refused, layer culling
// included, and a device entry gives way to the class entry.
bool ChangeCameraParamsOnTargetPerformance::SetParameters(const std::optional<PerformanceParameters>& parameters) {
    Log::Info("params is null {}", TrueFalse(!parameters));
    if (!parameters) return false;
    Log::Info("parameters.Count {}", parameters->size());
    if (parameters->empty()) return false;
    const std::string* distanceText = parameters->Find("distance");
    const std::optional<float> distance = distanceText ? TryParseFloat(Trim(*distanceText)) : std::nullopt;
    if (!distance) return false;

    Log::Info("SETTING DISTANCE {}", *distanceText);
    const Ref<Camera> cam = Owner().Get<Camera>();
    if (!cam) return false;
    // Must be set before SetLayerCulling, which works out the layer distances from it.
    cam->farClip = *distance;
    if (const std::string* culling = parameters->Find("allowLayerCulling"); culling && ToLower(*culling) == "true")
        SetLayerCulling(*cam);
    return true;
}

void ChangeCameraParamsOnTargetPerformance::SetLayerCulling(Camera& cam) const {
    // Starts from zeros, so a layer that is not listed gets 0 instead of an earlier value.
    std::vector<float> distances(kLayerCount, 0.0f);
    for (const LayerCullDistance& entry : layerCullDistances) {
        const int layer = Layers::Find(entry.layer);
        // An unknown layer name is skipped, as its negative index would write outside the vector.
        if (layer < 0) continue;
        // The share is capped at 1, so a high bias cannot push a layer past the far plane. With a
        // far clip of 300 and a share of 0.5, a bias of 1.5 gives 225, while a bias of 3 gives 300
        // and not 450.
        distances[layer] = cam.farClip * std::min(1.0f, entry.frustumDistance * Quality::LodBias());
    }
    cam.layerCullDistances = std::move(distances);
}

// ---- The haze

void ChangeFogParamsOnTargetPerformance::OnCreate() {
    // The haze shares its functionality with the camera, so one remote entry can serve both:
    // "Slow@distance:300@minDistance:40@maxDistance:280". Each component reads only the names it
    // knows.
    functionality = PerformanceFunctionality::CAMERA_SETTINGS;
    ChangeParametersOnTargetPerformanceBaseClass::OnCreate();
}

void ChangeFogParamsOnTargetPerformance::InitFunctionalityParams(PerformanceFunctionality whose) {
    localParameters = BuildEntries(whose, classParams, deviceParams, [](const FogParams& entry) {
        return PerformanceParameters{{"minDistance", F2(entry.minDistance)}, {"maxDistance", F2(entry.maxDistance)}};
    });
}

// Either value is enough. With "minDistance:50" alone, the start changes, the end keeps its
// present value and the entry counts as applied, so a class entry is not asked for the missing
// one.
bool ChangeFogParamsOnTargetPerformance::SetParameters(const std::optional<PerformanceParameters>& parameters) {
    if (IsAbsentOrEmpty(parameters)) return false;
    // Beside a scene's own settings it changes that scene's haze, which comes into force only once its scene is the
    // active one: a scenery is created before that.
    const Ref<LightingSettings> own = Owner().Get<LightingSettings>();
    Atmosphere& atmosphere = own ? own->atmosphere : LightingSettings::Current();
    bool applied = false;
    // Each name is paired with the field it sets. An absent or unreadable number leaves its field
    // untouched.
    for (const auto& [key, field] :
         {std::pair("minDistance", &Atmosphere::fogStart), {"maxDistance", &Atmosphere::fogEnd}}) {
        const std::string* text = parameters->Find(key);
        if (const std::optional<float> value = text ? TryParseFloat(Trim(*text)) : std::nullopt) {
            atmosphere.*field = *value;
            applied = true;
        }
    }
    return applied;
}

// ---- The effects

void ChangeEffectsTargetPerformance::OnCreate() {
    // Collected once, so components added to the object later are neither switched off nor on
    // again.
    components_ = Owner().GetAll<Component>();
    functionality = PerformanceFunctionality::CAMERA_SETTINGS;
    if (forceSlowOnPhones) {
        const auto slow = std::ranges::find(classParams, DevicePerformanceClass::Slow, &ClassEffects::performanceClass);
        // Leaves before the base subscribes, so neither the remote setting nor the device entries
        // are consulted. Without a Slow entry nothing is switched off.
        return TrunOffComponents(slow == classParams.end() ? nullptr : &*slow);
    }
    ChangeParametersOnTargetPerformanceBaseClass::OnCreate();
}

// Null is allowed and does nothing, so callers can pass a failed search straight in.
void ChangeEffectsTargetPerformance::TrunOffComponents(const ClassEffects* tempClassEffect) {
    if (!tempClassEffect) return;
    for (const std::string& effect : tempClassEffect->TurnOffEffects) {
        Ref<Component> last;
        for (const Ref<Component>& component : components_) {
            // The search does not stop at a match, so among several components of one class the
            // last is switched off. Naming the class twice picks that same one again, not the one
            // before it. References that have become empty are passed over.
            if (component && component->GetType().shortName == effect) last = component;
        }
        if (last) last->SetEnabled(false);
    }
}

// A class entry carries no list of effects, only the name under which SetParameters finds it in
// `classParams`; for Slow that is camEffectsName "Slow". A remote
// "classes=Medium@camEffectsName:Slow" can thus give Medium devices the Slow list.
void ChangeEffectsTargetPerformance::InitFunctionalityParams(PerformanceFunctionality whose) {
    localParameters = DisabledFunctionalityParams{.functionalityType = whose};
    for (const ClassEffects& entry : classParams) {
        const bool seen = std::ranges::any_of(localParameters.classParams, [&](const DisabledClassParam& each) {
            return each.performanceClass == entry.performanceClass;
        });
        if (seen || entry.TurnOffEffects.empty()) continue;
        localParameters.classParams.push_back(
            {entry.performanceClass, PerformanceParameters{{"camEffectsName", EnumName(entry.performanceClass)}}});
    }
    for (const DeviceEffects& entry : deviceParams) {
        const std::string name = EnumName(entry.device);
        if (std::ranges::find(localParameters.deviceParams, name, &DisabledDeviceParam::deviceIdentifier) !=
            localParameters.deviceParams.end())
            continue;
        localParameters.deviceParams.push_back({name, PerformanceParameters{{"camDeviceName", name}}});
    }
}

bool ChangeEffectsTargetPerformance::SetParameters(const std::optional<PerformanceParameters>& parameters) {
    // Everything comes back on first, or effects switched off for the previous class would stay
    // off after a change. This covers each collected component that is off, whatever switched it
    // off.
    for (const Ref<Component>& component : components_) {
        if (component && !component->IsEnabled()) component->SetEnabled(true);
    }
    if (const std::string* name = parameters ? parameters->Find("camEffectsName") : nullptr) {
        const auto entry = std::ranges::find_if(
            classParams, [&](const ClassEffects& each) { return EnumName(each.performanceClass) == *name; });
        // A name without a matching entry switches nothing off.
        TrunOffComponents(entry == classParams.end() ? nullptr : &*entry);
    }
    // The class entry is always applied too, after a device's.
    return false;
}

// ---- The lighting

void ChangeLightingOnTargetPerformance::InitFunctionalityParams(PerformanceFunctionality whose) {
    // The parameter is named after the functionality in lower case: LIGHTING reads "lighting", as
    // in "classes=Slow@lighting:STATIC". SetParameters builds the same key from `functionality`,
    // so the two must agree.
    const std::string key = ToLower(EnumName(whose));
    // Generic because the class and device entries have no common base here.
    localParameters = BuildEntries(whose, classParams, deviceParams, [&key](const auto& entry) {
        return PerformanceParameters{{key, EnumName(entry.lighting)}};
    });
}

bool ChangeLightingOnTargetPerformance::SetParameters(const std::optional<PerformanceParameters>& parameters) {
    if (IsAbsentOrEmpty(parameters)) return false;
    Log::Info("LightingParameters.Count : {}", parameters->size());
    const std::string* name = parameters->Find(ToLower(EnumName(functionality)));
    // The name must match exactly: "STATIC" is accepted, "static" is not.
    const std::optional<LightingType> type = name ? EnumByName<LightingType>(*name) : std::nullopt;
    if (!type) return false;
    for (const LightingObject& entry : lightingObjects) {
        // STATIC shows the objects marked STATIC and hides the rest. NONE hides them all, even
        // those marked NONE, which the equality test alone would show.
        if (entry.target) entry.target->SetActive(*type != LightingType::NONE && entry.lighting == *type);
    }
    return true;
}

// ---- The quality level

void QualityLevelAdapter::InitFunctionalityParams(PerformanceFunctionality whose) {
    // Starts afresh, because AddClassParams and the loop below append; otherwise entries would
    // pile up with each lookup.
    localParameters = DisabledFunctionalityParams{.functionalityType = whose};
    AddClassParams();
    for (const DeviceQuality& entry : deviceParams)
        localParameters.deviceParams.push_back(
            {EnumName(entry.device), PerformanceParameters{{"quality", entry.quality}}});
}

// Only a missing "quality" value returns false. A name that fits no level leaves the level alone
// but still counts as applied, so such a device entry ends the lookup before the class is tried.
bool QualityLevelAdapter::SetParameters(const std::optional<PerformanceParameters>& parameters) {
    const std::string* wanted = parameters ? parameters->Find("quality") : nullptr;
    if (!wanted) return false;
    const std::vector<std::string> names = Quality::Names();
    for (int level = 0; level < std::ssize(names); ++level) {
        if (names[level] != *wanted) continue;
        Log::Info("[ VINTRA ] >>> : Setting Quality to: {}", names[level]);
        // The engine takes a level by its position in the list of names, hence the search by
        // index.
        Quality::SetLevel(level);
        break;
    }
    return true;
}

void ChangeQualitySettings::AddClassParams() {
    for (const ClassQuality& entry : classParams)
        localParameters.classParams.push_back(
            {entry.performanceClass, PerformanceParameters{{"quality", entry.quality}}});
}

// Does not call the base OnCreate yet, so until start-up is done this component follows no class
// and sets no level.
void ChangeQualitySettings::OnCreate() { AfterStartUp(this, &ChangeQualitySettings::HandleInitialized); }

void ChangeQualitySettings::HandleInitialized() {
    // Another call would run the base OnCreate again and subscribe this component a second time.
    ApplicationInitialization::InitializedEvent->Unsubscribe(this, &ChangeQualitySettings::HandleInitialized);
    functionality = PerformanceFunctionality::QUALITY_SETTINGS;
    // Set once here, whether or not a quality entry applies.
    Screen::SetTargetFrameRate(DevicePerformance::TargetFramerate());
    ChangeParametersOnTargetPerformanceBaseClass::OnCreate();
}

REGISTER_ENUM(LightingType, NONE, STATIC, DYNAMIC);
REGISTER(CameraParams) { FIELDS(distance, allowLayerCulling); }
// The second name is the C++ base; its fields are listed in its own registration and not repeated.
REGISTER(CameraClassParams, CameraParams) { FIELDS(performanceClass); }
REGISTER(CameraDeviceParams, CameraParams) { FIELDS(device); }
REGISTER(LayerCullDistance) { FIELDS(layer, frustumDistance); }
REGISTER(FogParams) { FIELDS(minDistance, maxDistance); }
REGISTER(FogClassParams, FogParams) { FIELDS(performanceClass); }
REGISTER(FogDeviceParams, FogParams) { FIELDS(device); }
REGISTER(ClassEffects) { FIELDS(performanceClass, TurnOffEffects); }
REGISTER(DeviceEffects) { FIELDS(device, TurnOffEffects); }
REGISTER(PerClassLighting) { FIELDS(performanceClass, lighting); }
REGISTER(PerDeviceLighting) { FIELDS(device, lighting); }
REGISTER(LightingObject) { FIELDS(lighting, target); }
REGISTER(ClassQuality) { FIELDS(performanceClass, quality); }
REGISTER(DeviceQuality) { FIELDS(device, quality); }
// `localParameters` is left out, as it is rebuilt before each lookup.
REGISTER(ChangeParametersOnTargetPerformanceBaseClass, Component) { FIELDS(functionality); }
REGISTER(ChangeCameraParamsOnTargetPerformance, ChangeParametersOnTargetPerformanceBaseClass) {
    FIELDS(classParams, deviceParams, layerCullDistances);
}
REGISTER(ChangeFogParamsOnTargetPerformance, ChangeParametersOnTargetPerformanceBaseClass) {
    FIELDS(classParams, deviceParams);
}
REGISTER(ChangeEffectsTargetPerformance, ChangeParametersOnTargetPerformanceBaseClass) {
    FIELDS(classParams, deviceParams, forceSlowOnPhones);
}
REGISTER(ChangeLightingOnTargetPerformance, ChangeParametersOnTargetPerformanceBaseClass) {
    FIELDS(classParams, deviceParams, lightingObjects);
}
REGISTER(QualityLevelAdapter, ChangeParametersOnTargetPerformanceBaseClass) { FIELDS(deviceParams); }
REGISTER(ChangeQualitySettings, QualityLevelAdapter) { FIELDS(classParams); }
// Adds no class entries of its own, so those can come only from a remote setting. It uses the base
// OnCreate directly, without waiting for start-up, and with whatever `functionality` is set on it.
REGISTER(HookBehaviour, QualityLevelAdapter) {}

}  // namespace game
