/*
 * Switches one named overlay camera on and off by counting holds. Enable and disable change the
 * shared count and then set the camera; UpdateCamera applies the present count without changing
 * it. A hold taken before the camera exists still counts, and a later UpdateCamera applies it.
 */
#include "sdk/crosspromo/qx_camera_controler.h"

#include "platform/render/camera.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {

namespace {
constexpr std::string_view kCameraName = "YarvoCamera";
}

QXCameraControler::Shared& QXCameraControler::State() {
    static RunLocal<Shared> state;
    return *state;
}

Ref<Camera> QXCameraControler::FindYarvoCamera() {
    Ref<Camera> found;
    for (const Ref<Camera>& camera : Camera::All()) {
        // No break, so the last match wins.
        if (camera->Owner().Name() == kCameraName) found = camera;
    }
    return found;
}

Ref<Camera> QXCameraControler::KnownCamera() {
    Shared& state = State();
    // Kept once found, as a search over enabled cameras would miss it while it is off. While there
    // is none, each call searches again.
    if (!state.yarvoCamera) state.yarvoCamera = FindYarvoCamera();
    return state.yarvoCamera;
}

void QXCameraControler::UpdateCamera() {
    if (const Ref<Camera> camera = KnownCamera()) camera->SetEnabled(State().cameraSemafor > 0);
}

void QXCameraControler::EnableYarvoCamera() {
    const Ref<Camera> camera = KnownCamera();
    const int holds = ++State().cameraSemafor;
    if (KVLogger::DEBUG())
        KVLogger::Info(fmt::format("QXCameraControler EnableYarvoCamera {}", holds), LogPriority::Low);
    if (holds > 0 && camera) camera->SetEnabled(true);
}

void QXCameraControler::DisableYarvoCamera() {
    const Ref<Camera> camera = KnownCamera();
    const int holds = --State().cameraSemafor;
    if (KVLogger::DEBUG())
        KVLogger::Info(fmt::format("QXCameraControler DisableYarvoCamera {}", holds), LogPriority::Low);
    if (holds < 1 && camera) camera->SetEnabled(false);
}

}  // namespace sdk
