/*
 * Hands text to the native utilities object through one component that outlives scene changes.
 * `Instance` makes it on demand, and `OnCreate` connects the plugin that later calls use.
 */
#include "sdk/facade/yarvo_android_native.h"

#include "sdk/facade/android_utilities_manager.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/lasting_component.h"

namespace sdk {

YarvoAndroidNative& YarvoAndroidNative::Instance() { return LastingComponent<YarvoAndroidNative>(); }

void YarvoAndroidNative::OnCreate() {
    Owner().SetName("YarvoAndroidNative");
    Owner().KeepAcrossScenes();
    Initialize();
}

void YarvoAndroidNative::Initialize() {
    KVLogger::Info("YarvoAndroidNative Initialize");
    plugin_ = ConnectNativeUtilities();
}

void YarvoAndroidNative::CopyToClippboard(const std::string& msg) const {
    // Without a connected plugin the request is dropped silently.
    if (plugin_) plugin_.Call("copyToClipboard", msg);
}

REGISTER(YarvoAndroidNative, Component) {}

}  // namespace sdk
