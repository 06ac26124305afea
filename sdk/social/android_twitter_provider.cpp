/*
 * Takes a post from request to Twitter in steps joined by the stored post fields: `StorePost`
 * fills them, `StartPost` checks the login, a popup asks, and `SendPost` reads them. While nobody
 * is logged in the chain stops in `StartPost` and goes on from `onTwitterAuthComplete` once the
 * Java plugin has answered. The owner's name is handed to that plugin as its listener, and the
 * callbacks are registered by name at the end.
 */
#include "sdk/social/android_twitter_provider.h"

#include "platform/core/digest.h"
#include "platform/core/files.h"
#include "platform/net/web_request.h"
#include "platform/services/java.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

constexpr const char* kManagerClass = "com.korvane.social.twitter.TwitterManager";
constexpr const char* kShareIntentClass = "com.korvane.social.ShareIntent";
constexpr const char* kTwitterApp = "com.twitter.android";
constexpr const char* kSend = "Send";

JavaObject Plugin() { return JavaClass(kManagerClass).CallStatic<JavaObject>("instance"); }

// Only the exact text "1" is a success; an empty answer or "true" counts as a failure.
bool Succeeded(const std::string& answer) { return answer == "1"; }

}  // namespace

void AndroidTwitterProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    KVLogger::Info("Start Twitter Initialization");
    if (parent) Owner().SetParent(parent);
    const JavaObject plugin = Plugin();
    // The listener is set before `init`, so that it is in place for whatever `init` brings about.
    plugin.Call("setListener", Owner().Name());
    // With fewer than two ids `init` is skipped, because ids[1] would lie outside the list.
    if (!plugin.Call<bool>("isInitialized") && ids.size() >= 2) plugin.Call("init", ids[0], ids[1]);
    KVLogger::Info("Finish Twitter Initialization");
}

void AndroidTwitterProvider::Tweet(Text status) { Tweet(status, ""); }

void AndroidTwitterProvider::Tweet(Text status, Text pathToImage) {
    FalseBackFromBackgroundEvent.Raise();
    StorePost(status, pathToImage, "");
    StartPost(false);
}

void AndroidTwitterProvider::Tweet(Text status, Text pathToImage, Text) { Tweet(status, pathToImage); }

void AndroidTwitterProvider::TweetWithUrlGraphic(Text status, Text urlToImage, Text link) {
    FalseBackFromBackgroundEvent.Raise();
    StorePost(status, urlToImage, link);
    StartPost(true);
}

void AndroidTwitterProvider::StorePost(Text newStatus, Text newPath, Text newLink) {
    status = newStatus;
    pathToImage = newPath;
    link = newLink;
    byte.clear();
}

void AndroidTwitterProvider::StartPost(bool withDownload) {
    if (*IsAuthenticated) {
        if (withDownload) return static_cast<void>(StartRoutine(DownloadResource(pathToImage)));
        return ShowPostPopup();
    }
    // Set before the call, so that the answer finds the flag and picks the stored post up again.
    continueAfterLogin_ = true;
    Plugin().Call("authenticate");
}

// The address is taken by value: the routine keeps its own copy while it waits, even if a new post
// overwrites `pathToImage`. A failed or empty download leaves `byte` empty and still leads to the
// popup.
Routine AndroidTwitterProvider::DownloadResource(std::string url) {
    byte.clear();
    KVLogger::Info("Twitter START DWONLOAD graphics " + url);
    const auto request = WebRequest::Get(url);
    co_await request;
    if (request->Succeeded() && !request->Body().empty()) {
        byte.assign(request->Body().begin(), request->Body().end());
    } else {
        KVLogger::Info("Twitter CAN'T DWONLOAD graphics " + url);
    }
    ShowPostPopup();
}

void AndroidTwitterProvider::ShowPostPopup() {
    Quorix::PopupButtonClickEvent->SubscribeUnique(this, &AndroidTwitterProvider::OnPopupButtonClick);
    Quorix::PopupCancelledEvent->SubscribeUnique(this, &AndroidTwitterProvider::OnPopupCancelled);
    Quorix::ShowPopup("Twitter", status, StringList{kSend, "Cancel"});
}

// Both handlers go after either answer. The events belong to the facade, not to one popup, so a
// handler left behind could take the "Send" of another popup for its own.
void AndroidTwitterProvider::UnsubscribePopup() {
    Quorix::PopupButtonClickEvent->Unsubscribe(this, &AndroidTwitterProvider::OnPopupButtonClick);
    Quorix::PopupCancelledEvent->Unsubscribe(this, &AndroidTwitterProvider::OnPopupCancelled);
}

void AndroidTwitterProvider::OnPopupCancelled() { UnsubscribePopup(); }

void AndroidTwitterProvider::OnPopupButtonClick(Text button) {
    UnsubscribePopup();
    if (button == kSend) SendPost();
    // Cleared only now, because `SendPost` reads these fields.
    StorePost("", "", "");
}

// Downloaded bytes win over a local file. With the app installed, `byte` empty and a path that
// names no existing file, `picture` stays unset and the text goes out alone through the plugin.
void AndroidTwitterProvider::SendPost() {
    std::optional<Bytes> picture;
    if (Quorix::AppIsInstalled(kTwitterApp)) {
        KVLogger::Info(">>>>>>>>>>>>>>>>>>>>>>>> com.twitter installed");
        if (!byte.empty()) {
            KVLogger::Info("Send with graphic");
            picture = byte;
        } else if (!pathToImage.empty() && FileExists(pathToImage)) {
            KVLogger::Info("Send with screenshot " + pathToImage);
            picture = ReadBytes(pathToImage);
        }
        if (picture) {
            JavaClass(kShareIntentClass)
                .CallStatic("share", std::string("Twitter"), status, ToBase64(*picture), std::string("twi"));
            return;
        }
    } else {
        KVLogger::Info(">>>>>>>>>>>>>>>>>>>>>>>> com.twitter not installed");
    }
    KVLogger::Info("Send without graphic");
    Plugin().Call("postStatusUpdateWithAuthCheck", status, std::string());
}

void AndroidTwitterProvider::onTwitterAuthComplete(Text succeeded) {
    if (Succeeded(succeeded)) {
        KVLogger::Info("OnAuthCompleteAction IsSucceeded");
        *IsAuthenticated = true;
    } else {
        KVLogger::Info("OnAuthCompleteAction Error");
    }
    // The flag is read and cleared in one step, so one request is resumed at most once; a login
    // that no post waited for ends here.
    if (!std::exchange(continueAfterLogin_, false)) return;
    if (!Succeeded(succeeded)) return KVLogger::Info("OnAuthCompleteAction Error");
    KVLogger::Info("OnAuthCompleteActionAfterLogIn IsSucceeded");
    // Copies, because `StorePost` writes to the very fields these arguments would refer to. The
    // resumed post takes the download route even for a local path; if that brings no bytes,
    // `SendPost` still tries the path as a file.
    if (!status.empty()) TweetWithUrlGraphic(std::string(status), std::string(pathToImage), std::string(link));
}

// Takes over a login that the plugin already holds; a negative answer leaves the flag as it was.
void AndroidTwitterProvider::onTwitterInitialized(Text) {
    if (Plugin().Call<bool>("isAuthenticated")) *IsAuthenticated = true;
}

void AndroidTwitterProvider::onTwitterUserDataRequestComplete(Text succeeded) {
    if (!Succeeded(succeeded)) KVLogger::Info("Opps, user data load failed, something was wrong");
}

void AndroidTwitterProvider::onTwitterPostingComplete(Text succeeded) {
    if (!Succeeded(succeeded)) return KVLogger::Info("Oops! Posting failed. Something went wrong.");
    const std::string title = Quorix::GetRemoteParameter("YAMP_TWITTER_SHARED_TITLE");
    const std::string message = Quorix::GetRemoteParameter("YAMP_TWITTER_SHARED_MSG");
    Quorix::ShowPopup(title.empty() ? "Success!" : title, message.empty() ? "Tweet posted" : message, "OK");
    KVLogger::Info("Congrats. You just posted something to Twitter!");
}

REGISTER(AndroidTwitterProvider, Component) {
    METHODS(onTwitterInitialized, onTwitterPostingComplete, onTwitterUserDataRequestComplete, onTwitterAuthComplete);
}

}  // namespace sdk
