/*
 * Switches objects, animations, skyboxes, particles and lightmaps, or rescales objects, to suit
 * the device's class, type, screen or graphics version. The components derived from DeviceSwitch
 * share Applies, which joins their own fields with the remote setting and gives one yes or no;
 * each then acts on it in its own way. The others ask DevicePerformance, the screen or the
 * graphics version directly. Some checks run again when the class changes, so they must work from
 * whatever state the previous one left.
 */
#include "game/audio_performance/performance/device_switches.h"

#include "game/audio_performance/after_start_up.h"
#include "game/cameras/cabin/view_switches.h"
#include "game/foundation/utils/util.h"
#include "game/session/game_manager.h"
#include "platform/animation/clip_player.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/services/device.h"

namespace game {
namespace {

/// Whether the version text holds "2.0" anywhere, which also takes in a later interface whose driver number holds it.
bool IsOpenGLES2(const std::string& version) { return version.find("2.0") != std::string::npos; }

}  // namespace

// ---- By class or device

bool DeviceSwitch::Applies(PerformanceFunctionality functionality, DevicePerformanceClass threshold,
                           const std::vector<iOSDeviceType>& listed) {
    DevicePerformance& performance = DevicePerformance::Instance();
    // Built once, from the arguments of the first call. Later changes to the component's lists do
    // not reach it.
    if (!local_) {
        local_ = DisabledFunctionalityParams{.functionalityType = functionality};
        local_->classParams.push_back({threshold, std::nullopt});
        for (const iOSDeviceType device : listed) local_->deviceParams.push_back({EnumName(device), std::nullopt});
    }
    if (functionality != PerformanceFunctionality::NONE) {
        // A remote setting counts only if it names devices; its classes are taken only along with
        // them. Both replace the local lists rather than extend them, and the copies stay for
        // later calls.
        if (const DisabledFunctionalityParams* remote = performance.GetRemoteSettings(functionality);
            remote && remote->DevicesDefined()) {
            local_->deviceParams = remote->deviceParams;
            if (remote->ClassDefined()) local_->classParams = remote->classParams;
        }
    }
    // Either reason is enough: a listed device or a slow class. With NONE and a threshold of
    // Medium, a Medium_Slow device applies by class (1 <= 2) and a Fast one does not (4 <= 2).
    return local_->GetParamsForCurrentDevice() || performance.ClassSlowerEqual(&*local_, threshold);
}

// Nothing is destroyed: the object is only made inactive, so a later check can bring it back.
void DestroyOnSpecifiedDevices::CheckDestroy() {
    const bool applies = Applies(functionalityType, performanceClass, devices);
    if (functionalityType != PerformanceFunctionality::MIRRORS) {
        Owner().SetActive(!applies);
        return;
    }
    // A cabin mirror is shown by its own component when it is due, so once allowed it is left to that component.
    const Ref<EnableInCabView> mirror = Owner().Get<EnableInCabView>();
    if (applies) Owner().SetActive(false);
    // Called with false as well, so that a ban set by an earlier check is lifted.
    if (mirror) mirror->SetForceMirrorOff(applies);
}

// Start-up may be over before this component's first frame, and the event would then be missed,
// hence the direct check. Later changes of class are not followed.
void DestroyAnimOnSpecifiedDevices::OnFirstFrame() {
    DevicePerformance& performance = DevicePerformance::Instance();
    performance.PerformanceInitialized.Subscribe(this, &DestroyAnimOnSpecifiedDevices::CheckDestroy);
    if (performance.IsInitialized()) CheckDestroy();
}

// Only the ClipPlayer goes, and for good; the object itself stays as it was.
void DestroyAnimOnSpecifiedDevices::CheckDestroy() {
    if (!Applies(functionalityType, performanceClass, devices)) return;
    if (const Ref<ClipPlayer> animation = Owner().Get<ClipPlayer>()) animation->DestroyComponent();
}

void DisableSkyboxOnDevices::OnCreate() { AfterStartUp(this, &DisableSkyboxOnDevices::HandleInitialized); }

void DisableSkyboxOnDevices::HandleInitialized() {
    // Unsubscribing first keeps a repeated start-up event from adding the two subscriptions below
    // again.
    ApplicationInitialization::InitializedEvent->Unsubscribe(this, &DisableSkyboxOnDevices::HandleInitialized);
    ApplicationInitialization::Refresh->Subscribe(this, &DisableSkyboxOnDevices::SetSkybox);
    DevicePerformance::Instance().PerformanceClassChanged.Subscribe(this, &DisableSkyboxOnDevices::SetSkybox);
    SetSkybox();
}

void DisableSkyboxOnDevices::SetSkybox() {
    const Ref<Camera> camera = Owner().Get<Camera>();
    if (!camera) return;
    // Works in both directions, so a change of class can take the sky away or bring it back. When
    // the switch does not apply, whatever other clear mode the camera had gives way to Sky.
    if (Applies(PerformanceFunctionality::SKYBOX, disabledPerformanceClass, disabledDevices)) {
        camera->clearMode = ClearMode::SolidColor;
    } else if (camera->clearMode != ClearMode::Sky) {
        camera->clearMode = ClearMode::Sky;
    }
}

// ---- The rest

void ChangeParticleOnSpecifiedDevices::OnFirstFrame() {
    // Without a particle system there is nothing to adjust, so no subscription is made.
    if (!Owner().Get<ParticleSystem>()) return;
    DevicePerformance::Instance().PerformanceClassChanged.Subscribe(this, &ChangeParticleOnSpecifiedDevices::Check);
    if (DevicePerformance::Instance().IsInitialized()) Check();
}

void ChangeParticleOnSpecifiedDevices::Check() {
    const Ref<ParticleSystem> particles = Owner().Get<ParticleSystem>();
    if (!particles) return;
    // The first match in list order wins, so entries must run from slow to fast. On a Slow device,
    // Slow 20 before Medium 50 gives 20, while the reverse order gives 50. An entry of -1 is
    // passed over, and with no match the limit stays as the last check left it.
    for (const ParticleClassParameter& entry : particleSystemClassParameters) {
        if (entry.maxParticles != -1 && DevicePerformance::Instance().ClassSlowerEqual(entry.performanceClass)) {
            particles->maxParticles = entry.maxParticles;
            return;
        }
    }
}

// Active exactly when the two agree: with enabledInHD false, the object shows only on screens that
// are not HD.
void EnableObjectForDevice::OnFirstFrame() { Owner().SetActive(Util::IsScreenHD() == enabledInHD); }

void RemoveLightMapsOnOpenGLES2::OnFirstFrame() {
    Log::Info("------------------------- RemoveLightMapsOnOpenGLES2 -> graphicsDeviceVersion: {}|",
              Device::Facts().graphicsVersion);
    // The work waits for the level to load, as the renderers to change are searched for then.
    // Without a session nothing is subscribed.
    if (const Ref<GameManager> session = GameManager::Instance())
        session->LevelLoaded.Subscribe(this, &RemoveLightMapsOnOpenGLES2::HandleLevelLoaded);
}

void RemoveLightMapsOnOpenGLES2::HandleLevelLoaded() {
    if (!IsOpenGLES2(Device::Facts().graphicsVersion)) return;
    Log::Info("------------------------- DEACTIVATE");
    // Inactive renderers are included, so objects switched on later have lost their lightmap too.
    for (const Ref<Renderer>& renderer : Find::All<Renderer>(Include::Inactive)) renderer->lightmapIndex = -1;
}

// On a screen that is not big, a scale of (2, 3, 5) with a newScale of 0.5 becomes (1, 1.5, 1). A
// newScale of 1 leaves all three axes alone, z included.
void ScaleObjectToDevice::OnCreate() {
    const Vector3 scale = Owner().LocalScale();
    if (Util::IsScreenBig() || newScale == 1) return;
    Owner().SetLocalScale({scale.x * newScale, scale.y * newScale, 1});
}

// The base registers no fields; each derived switch lists its own. The skybox one has no
// functionality field because its check always passes SKYBOX.
REGISTER(DeviceSwitch, Component) {}
REGISTER(DestroyOnSpecifiedDevices, DeviceSwitch) { FIELDS(functionalityType, performanceClass, devices); }
REGISTER(DestroyAnimOnSpecifiedDevices, DeviceSwitch) { FIELDS(functionalityType, performanceClass, devices); }
REGISTER(DisableSkyboxOnDevices, DeviceSwitch) { FIELDS(disabledPerformanceClass, disabledDevices); }
REGISTER(ParticleClassParameter) { FIELDS(performanceClass, maxParticles); }
REGISTER(ChangeParticleOnSpecifiedDevices, Component) { FIELDS(particleSystemClassParameters); }
REGISTER(EnableObjectForDevice, Component) { FIELDS(enabledInHD); }
REGISTER(RemoveLightMapsOnOpenGLES2, Component) {}
REGISTER(ScaleObjectToDevice, Component) { FIELDS(newScale); }

}  // namespace game
