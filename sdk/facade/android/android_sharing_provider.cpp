/*
 * Hands text, with or without a picture, to Android's share panel through YarvoAndroidNative. Each
 * panel follows the same order: the share is tracked, the native panel is requested, and then the
 * event is raised so that subscribers can expect the app to leave the foreground.
 */
#include "sdk/facade/android/android_sharing_provider.h"

#include "platform/core/text.h"
#include "sdk/consent_analytics/apps_flyer_provider.h"
#include "sdk/facade/android/yarvo_android_native.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

constexpr const char* kPanelTitle = "Sharing";

RunLocal<Ref<AndroidSharingProvider>> instance;

}  // namespace

Ref<AndroidSharingProvider> AndroidSharingProvider::Instance() { return *instance; }

void AndroidSharingProvider::Initialize(Ref<Object> parent) {
    *instance = this;
    KVLogger::Info("Start initializaing sharing");
    if (parent) Owner().SetParent(parent);
    KVLogger::Info("End initializaing sharing");
}

void AndroidSharingProvider::OpenSharePanel(const StringList& shareItems, const std::string& mailTitle) {
    AppsFlyerProvider::TrackShare();
    // Separators must already be in the items: {"Hi", "there"} is shared as "Hithere".
    YarvoAndroidNative::Instance().OpenSharePanel(Join(shareItems, ""), mailTitle, kPanelTitle);
    OnFalseBackFromBackground();
}

void AndroidSharingProvider::OpenSharePanel(const std::string& shareMsg, const TexturePtr& tex,
                                            const std::string& mailTitle) {
    // The text overload does its own tracking and raises the event, so returning here keeps both
    // to once per share.
    if (!tex) return OpenSharePanel({shareMsg}, mailTitle);
    AppsFlyerProvider::TrackShare();
    YarvoAndroidNative::Instance().OpenSharePanel(shareMsg, mailTitle, *tex, kPanelTitle);
    OnFalseBackFromBackground();
}

REGISTER(AndroidSharingProvider, Component) {}

}  // namespace sdk
