/*
 * Passes text, pictures and links from the game to other Android apps. Creation names the object,
 * keeps it across scenes and fetches the native utilities object, which the clipboard, WhatsApp,
 * SMS and picture calls go through; while that object is null, these do nothing. The web view and
 * the text-only share panel do not use it and talk to Java classes directly.
 */
#include "sdk/facade/android/yarvo_android_native.h"

#include "platform/core/digest.h"
#include "platform/render/texture.h"
#include "sdk/facade/android/android_utilities_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/lasting_component.h"

namespace sdk {
namespace {

// Pictures cross to Java as text: the texture is encoded as PNG, then as Base64.
std::string AsBase64Png(const Texture& texture) { return ToBase64(texture.EncodePng()); }

}  // namespace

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
    if (plugin_) plugin_.Call("copyToClipboard", msg);
}

void YarvoAndroidNative::LoadURL(const std::string& url) const {
    JavaClass("com.yarvo.webview.WebViewKalderPlugin").CallStatic("Call", Java::CurrentActivity(), url);
}

void YarvoAndroidNative::OpenSharePanel(const std::string& msg, const std::string& subject,
                                        const std::string& panelTitle) const {
    // The work is queued for Android's UI thread. The lambda captures by value, so it holds its
    // own copies of the strings and does not depend on the caller's arguments still existing when
    // it runs.
    Java::RunOnUiThread([=] {
        const JavaClass intents("android.content.Intent");
        const JavaObject intent = intents.New();
        intent.Call("setAction", intents.GetStatic<std::string>("ACTION_SEND"));
        intent.Call("setType", "text/plain");
        intent.Call("putExtra", intents.GetStatic<std::string>("EXTRA_SUBJECT"), subject);
        intent.Call("putExtra", intents.GetStatic<std::string>("EXTRA_TEXT"), msg);
        // The chooser wraps the send intent, so the player picks the receiving app under the given
        // title.
        const auto chooser = intents.CallStatic<JavaObject>("createChooser", intent, panelTitle);
        Java::CurrentActivity().Call("startActivity", chooser);
    });
}

void YarvoAndroidNative::OpenSharePanel(const std::string& msg, const std::string& subject, const Texture& tex,
                                        const std::string& panelTitle) const {
    if (plugin_) plugin_.Call("shareTextAndPicture", subject, msg, panelTitle, AsBase64Png(tex));
}

void YarvoAndroidNative::ShareWithWhatsApp(const std::string& msg) const {
    if (plugin_) plugin_.Call("shareViaWhatsApp", msg);
}

void YarvoAndroidNative::ShareWithSMS(const std::string& msg) const {
    if (plugin_) plugin_.Call("shareViaSMS", msg);
}

void YarvoAndroidNative::ShareByFacebook(const std::string& msg, const std::string& /*subject*/, const Texture& tex,
                                         const std::string& /*panelTitle*/) const {
    // Checked first, so without the native object the texture is not encoded for nothing.
    if (!plugin_) return;
    plugin_.Call("ShowTweetComposer", msg, AsBase64Png(tex), Quorix::GetLocalParameter("TwitterConsumerKey"),
                 Quorix::GetLocalParameter("TwitterConsumerSecret"));
}

REGISTER(YarvoAndroidNative, Component) {}

}  // namespace sdk
