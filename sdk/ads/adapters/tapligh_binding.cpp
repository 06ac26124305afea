/*
 * Passes load and show requests to the network's Java wrapper and turns the wrapper's messages
 * back into C++ events. Create makes the receiving object under the name the wrapper publishes,
 * and Initialize obtains the Java instance that the other calls go through, so both must come
 * before a load, a show or a test-mode change. An answer comes back as a message to one of the
 * handlers, which hands its event to Relay for logging and raising. The editor binding needs only
 * a plain object, as its calls do nothing.
 */
#include "sdk/ads/adapters/tapligh_binding.h"

namespace sdk {

using platform::JavaClass;

// The name is read from the wrapper before the object is made, because the wrapper addresses its
// messages to that name. An object under another name would get none of them, and no event would
// be raised.
Ref<ITaplighBinding> TaplighAndroidBinding::Create(Ref<Object> parent) {
    const JavaClass wrapper(JAVA_CLASS_NAME);
    const std::string objectName = wrapper.GetStatic<std::string>("KALDER_GAME_OBJECT");
    TaplighAndroidBinding& binding = Object::Create(objectName).Add<TaplighAndroidBinding>();
    // A null parent leaves the new object where it was created.
    if (parent) binding.Owner().SetParent(parent);
    return Ref<ITaplighBinding>(&binding);
}

void TaplighAndroidBinding::Initialize(const std::string& token, const std::string& interstitialId,
                                       const std::string& rewardedVideoId) {
    Log::Info("TaplighAndroidBinding::Initialize");
    // Fills the handle that the calls below use. Until then it is empty, as it is again after
    // OnDestroy.
    javaObject = JavaClass(JAVA_CLASS_NAME).CallStatic<platform::JavaObject>("getInstance");
    javaObject.Call("initialize", token, interstitialId, rewardedVideoId);
}

void TaplighAndroidBinding::LoadInterstitial() {
    Log::Info("TaplighAndroidBinding::LoadInterstitial");
    javaObject.Call("loadInterstitial");
}

void TaplighAndroidBinding::ShowInterstitial() {
    Log::Info("TaplighAndroidBinding::ShowInterstitial");
    javaObject.Call("showInterstitial");
}

void TaplighAndroidBinding::LoadRewardedVideo() {
    Log::Info("TaplighAndroidBinding::LoadRewardedVideo");
    javaObject.Call("loadRewardedVideo");
}

void TaplighAndroidBinding::ShowRewardedVideo() {
    Log::Info("TaplighAndroidBinding::ShowRewardedVideo");
    javaObject.Call("showRewardedVideo");
}

void TaplighAndroidBinding::SetTestMode(bool test) {
    // The words are for the log only; Java receives the bool itself.
    Log::Info("TaplighAndroidBinding::SetTestMode {}", test ? "True" : "False");
    javaObject.Call("setTestMode", test);
}

// Logs first, so the message stands in the log ahead of whatever its subscribers write while the
// event is raised.
void TaplighAndroidBinding::Relay(const char* message, const Event<>& event) {
    Log::Info("TaplighAndroidBinding::{}", message);
    event.Raise();
}

// The text is dropped here, as in the handlers below, because the events carry no arguments.
void TaplighAndroidBinding::OnInterstitialLoadSucceeded(const std::string&) {
    Relay("OnInterstitialLoadSucceeded", InterstitialLoadSucceeded);
}
void TaplighAndroidBinding::OnInterstitialLoadFailed(const std::string&) {
    Relay("OnInterstitialLoadFailed", InterstitialLoadFailed);
}
void TaplighAndroidBinding::OnInterstitialShown(const std::string&) { Relay("OnInterstitialShown", InterstitialShown); }
void TaplighAndroidBinding::OnInterstitialClicked(const std::string&) {
    Relay("OnInterstitialClicked", InterstitialClicked);
}
void TaplighAndroidBinding::OnInterstitialClosed(const std::string&) {
    Relay("OnInterstitialClosed", InterstitialClosed);
}
void TaplighAndroidBinding::OnInterstitialFailed(const std::string&) {
    Relay("OnInterstitialFailed", InterstitialFailed);
}
void TaplighAndroidBinding::OnVideoLoadSucceeded(const std::string&) {
    Relay("OnVideoLoadSucceeded", VideoLoadSucceeded);
}
void TaplighAndroidBinding::OnVideoLoadFailed(const std::string&) { Relay("OnVideoLoadFailed", VideoLoadFailed); }
void TaplighAndroidBinding::OnVideoShown(const std::string&) { Relay("OnVideoShown", VideoShown); }
void TaplighAndroidBinding::OnVideoClicked(const std::string&) { Relay("OnVideoClicked", VideoClicked); }
void TaplighAndroidBinding::OnVideoFinished(const std::string&) { Relay("OnVideoFinished", VideoFinished); }
void TaplighAndroidBinding::OnVideoCancelled(const std::string&) { Relay("OnVideoCancelled", VideoCancelled); }
void TaplighAndroidBinding::OnVideoFailed(const std::string&) { Relay("OnVideoFailed", VideoFailed); }

// The parent is ignored, and a fixed name will do, since no Java code sends messages to this
// object.
Ref<ITaplighBinding> TaplighEditorBinding::Create(Ref<Object>) {
    return Ref<ITaplighBinding>(&Object::Create("TaplighEditorBinding").Add<TaplighEditorBinding>());
}

// Messages name their handler as text, so a handler added for a new message has to be listed here
// under the exact name the wrapper sends.
REGISTER(TaplighAndroidBinding, Component) {
    METHODS(OnInterstitialLoadSucceeded, OnInterstitialLoadFailed, OnInterstitialShown, OnInterstitialClicked,
            OnInterstitialClosed, OnInterstitialFailed, OnVideoLoadSucceeded, OnVideoLoadFailed, OnVideoShown,
            OnVideoClicked, OnVideoFinished, OnVideoCancelled, OnVideoFailed);
}
REGISTER(TaplighEditorBinding, Component) {}

}  // namespace sdk
