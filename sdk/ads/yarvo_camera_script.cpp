#include "sdk/ads/yarvo_camera_script.h"

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "sdk/crosspromo/qx_cross_promo_object.h"
#include "sdk/crosspromo/qx_interactive_icons_manager.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

RunLocal<Ref<YarvoCameraScript>> instance;

}  // namespace

Ref<YarvoCameraScript> YarvoCameraScript::Instance() { return *instance; }

void YarvoCameraScript::Initialize() {
    *instance = Ref<YarvoCameraScript>(this);
    yarvoCamera = Owner().Get<Camera>();
    StartRoutine(StartUpRepeat());
}

Routine YarvoCameraScript::StartUpRepeat() {
    for (int i = 0; i < kStartRepeats; ++i) {
        RecalculateSizeNow();
        co_await RealSeconds(kRepeatSeconds);
    }
}

void YarvoCameraScript::RecalculateSizeNow() {
    // Half the height in whole pixels: a height of 1081 gives 540.
    const int target = Screen::Height() / 2;
    if (!yarvoCamera || yarvoCamera->orthographicSize == static_cast<float>(target)) return;
    if (KVLogger::DEBUG())
        KVLogger::Info(fmt::format("Screen size changed. New camera size: {} (was: {}). Time: {}", target,
                                   yarvoCamera->orthographicSize, Time::Now()));
    // The house creatives and the interactive icons lay themselves out from this size once they draw here.
    yarvoCamera->orthographicSize = static_cast<float>(target);
    StartRoutine(RepositionIconsAtFrameEnd());
    if (const Ref<QXCrossPromoObject> display = QXCrossPromoObject::Instance()) display->UpdateSize();
}

// The icons follow at the end of the frame, once the camera has its new size everywhere; the house creative at once.
Routine YarvoCameraScript::RepositionIconsAtFrameEnd() {
    co_await EndOfFrame();
    QXInteractiveIconsManager::RepositionIcons();
}

void YarvoCameraScript::RecalculateCameraSizeNow() {
    if (const Ref<YarvoCameraScript> script = Instance()) script->RecalculateSizeNow();
}

void YarvoCameraScript::RecalculateCameraSize() {
    if (const Ref<YarvoCameraScript> script = Instance()) script->StartRoutine(script->RecalculateAfterTwoFrames());
}

Routine YarvoCameraScript::RecalculateAfterTwoFrames() {
    co_await EndOfFrame();
    co_await NextFrame();
    co_await EndOfFrame();
    RecalculateSizeNow();
}

REGISTER(YarvoCameraScript, Component) { FIELDS(yarvoCamera); }

}  // namespace sdk
