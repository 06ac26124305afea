/*
 * Shows playable ad tags through a native iOS web view and hears the messages of the engine
 * maker's network. Load and show requests go out through static binding calls that return nothing,
 * so their outcomes come back later as string messages. QXWKTagsManager turns the web view's
 * messages into events, from which the tag provider keeps one readiness flag for interstitials and
 * one for videos and raises the game's tracking events. QXUAProvider starts no video and answers a
 * show with a failure at the end of the frame.
 */
#include "sdk/ads/adapters/ios_tag_providers.h"

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/net/web_request.h"
#include "platform/services/device.h"
#include "platform/storage/stored_settings.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/crosspromo/qx_cross_promo_playable_data.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_native_utils.h"
#include "sdk/foundation/xml_loader.h"

namespace sdk {
namespace {

constexpr const char* kInterstitial = "interstitial";
constexpr const char* kVideo = "video";
/// Before this version the system has no web view that can run a tag, so the page opens in the browser.
constexpr float kFirstWebViewVersion = 9;

// Callers join their text before this check runs, so a message costs its string building even when
// debug logging is off.
void Debug(std::string_view message) {
    if (KVLogger::DEBUG()) KVLogger::Info(message);
}

}  // namespace

// ---- The web view

void QXWKTagsBinding::_QXLoadWebView(const std::string& url) {
    if (QXNativeUtils::GetOSVersion() < kFirstWebViewVersion) Device::OpenUrl(url);
}

void QXWKTagsBinding::LoadTag(const std::string& url, const std::string& type) {
    Debug("QXWKTagsBinding LoadInterstitial: " + url + " : " + type);
    _QXWKTagsLoad(url, type);
}

void QXWKTagsBinding::ShowTag(const std::string& type) {
    Debug("QXWKTagsBinding ShowTag: " + type);
    _QXWKTagsShow(type);
}

void QXWKTagsManager::TagLoadDidSucceed(const std::string& type) {
    Debug("QXWKTagsManager : TagLoadDidSucceed : " + type);
    QXWKTagsLoadSuccesEvent.Raise(type);
}

void QXWKTagsManager::LoadTagDidFail(const std::string& placement) {
    Debug("QXWKTagsManager : LoadTagDidFail : " + placement);
    QXWKTagsLoadFailEvent.Raise(placement);
}

void QXWKTagsManager::TagDisplayDidSucceed(const std::string& type) {
    Debug("QXWKTagsManager : TagDisplayDidSucceed : " + type);
    QXWKTagsDisplayDidSucceedEvent.Raise(type);
}

// ---- Tags

void IOSQXWKTagsProvider::Initialize(Ref<Object> parent, const StringList&) {
    manager = Object::Create("QXWKTagsManager").Add<QXWKTagsManager>();
    if (parent) {
        Owner().SetParent(parent);
        manager->Owner().SetParent(parent);
    }
    tags.clear();
    // The two availability flags change only in these handlers, so without the subscriptions
    // ShowAd would go on returning false and ShowVideoForCoin would go on failing.
    manager->QXWKTagsLoadSuccesEvent.Subscribe(this, &IOSQXWKTagsProvider::HandleLoadSuccess);
    manager->QXWKTagsLoadFailEvent.Subscribe(this, &IOSQXWKTagsProvider::HandleLoadFail);
    manager->QXWKTagsDisplayDidSucceedEvent.Subscribe(this, &IOSQXWKTagsProvider::HandleDisplaySuccess);
}

bool IOSQXWKTagsProvider::ShowAd(const std::string&) {
    Debug("==== tags provider ShowAd");
    // A refusal raises no event, so the caller has to look at the returned value. True means that
    // the web view was asked, not that the tag is on screen.
    if (!isInterstitialAvailable) return false;
    QXWKTagsBinding::ShowTag(kInterstitial);
    return true;
}

void IOSQXWKTagsProvider::CacheInterstitial(const std::string&) {
    QXWKTagsBinding::LoadTag(QXCrossPromoPlayableDataCollection::getPlayableAdURL_inter(), kInterstitial);
}

void IOSQXWKTagsProvider::CacheVideo(const std::string&) {
    QXWKTagsBinding::LoadTag(QXCrossPromoPlayableDataCollection::getPlayableAdURL_video(), kVideo);
}

void IOSQXWKTagsProvider::ShowVideoForCoin(const std::string&) {
    if (!isVideoAvailable) {
        // There is no return value to refuse with, so an event gives the answer. Waiting for the
        // end of the frame lets this call return before listeners hear of the failure.
        StartRoutine(FailVideoAtEndOfFrame());
        return;
    }
    QXWKTagsBinding::ShowTag(kVideo);
}

Routine IOSQXWKTagsProvider::FailVideoAtEndOfFrame() {
    co_await EndOfFrame();
    FailWhileWathchingVideoEvent.Raise();
}

void IOSQXWKTagsProvider::HandleLoadSuccess(const std::string& type) {
    Debug("IOSQXWKTagsProvider :: LoadSucces");
    // A tag is there to show only once the web view has loaded it.
    if (type == kInterstitial) isInterstitialAvailable = true;
    if (type != kVideo) return;
    // The flag is set before the event, so a listener that asks IsVideoAvailable from the event
    // gets true.
    isVideoAvailable = true;
    LogReport("-----> Reporting OnVideoCachedSuccessfulEvent for: ", kTag);
    VideoCachedSuccessfulEvent.Raise(kTag);
}

void IOSQXWKTagsProvider::HandleLoadFail(const std::string& placement) {
    Debug("IOSQXWKTagsProvider :: LoadFail");
    if (placement == defaultInter) {
        isInterstitialAvailable = false;
        LogReport("-----> Reporting OnInterstitialCachedFailEvent for: ", kTag);
        InterstitialCachedFailEvent.Raise(kTag);
    } else if (placement == defaultVideo) {
        isVideoAvailable = false;
        LogReport("-----> Reporting OnVideoCachedFailEvent for: ", kTag);
        VideoCachedFailEvent.Raise(kTag);
    }
}

void IOSQXWKTagsProvider::HandleDisplaySuccess(const std::string& type) {
    Debug("IOSQXWKTagsProvider :: DisplaySuccess");
    // One load is good for one reported display: the flag of the shown type falls, and its next
    // show needs a new successful load. The other type keeps its flag.
    if (type == kInterstitial) {
        LogReport("-----> Reporting OnInterstitialDisplayEvent for: ", kTag);
        InterstitialDisplayEvent.Raise(kTag);
        EndOfAdEvent.Raise();
        isInterstitialAvailable = false;
    } else if (type == kVideo) {
        LogReport("-----> Reporting OnVideoDisplayEvent for: ", kTag);
        VideoDisplayEvent.Raise(kTag);
        VideoWatchedWithSuccessEvent.Raise(1);
        isVideoAvailable = false;
    }
}

// Both strings are taken by value because the routine goes on after the caller has returned;
// references could point at dead strings once the download ends.
Routine IOSQXWKTagsProvider::GetNewTagFile(std::string url, std::string tagName) {
    const auto request = WebRequest::Get(url);
    co_await request;
    if (!request->Succeeded()) co_return;
    const Path folder = XmlLoader::GetXmlDirectoryPath();
    const std::optional<Path> file = SafeJoin(folder, tagName);
    // The checks run from left to right, so the path is dereferenced only when there is one, and
    // the folder exists before the write. A failure in one of them leaves the mark unset.
    if (!file || !MakeFolders(folder) || !WriteFileAtomically(*file, request->Body())) co_return;
    // The mark is set last because GetTag takes it as the sign that there is a file to read.
    StoredSettings::SetInt(tagName, 1);
}

std::string IOSQXWKTagsProvider::GetTag(const std::string& placement) const {
    // Known tags win over stored files. Without an entry, default_wk_inter_tag goes on to the
    // stored mark and then to the file of that name, while a name other than the two defaults
    // gives an empty string without a look at the storage.
    if (const auto found = tags.find(placement); found != tags.end()) return found->second;
    if (placement != defaultInter && placement != defaultVideo) return {};
    if (!StoredSettings::Has(placement)) return {};
    // A file that cannot be read looks the same to the caller as a tag that was not stored.
    return ReadFile(Path(XmlLoader::GetXmlDirectoryPath()) / placement).value_or("");
}

// ---- The engine maker's network on iOS

void QXUAProvider::Initialize(Ref<Object> parent, const StringList&) {
    Debug("KalderAds start init");
    if (parent) Owner().SetParent(parent);
    // An empty parameter keeps the videoUnit placement, with which the native messages below are
    // compared.
    if (std::string placement = Quorix::GetParameter("KalderAdsVideoPlacement"); !placement.empty())
        videoPlacement = std::move(placement);
    Debug("KalderAds end init");
}

void QXUAProvider::ShowVideoForCoin(const std::string&) {
    if (!isWhileShowingVideo) StartRoutine(WaitBeforeVideoFail());
}

void QXUAProvider::ShowVideoForCoin(const std::string&, const std::string&) { StartRoutine(WaitBeforeVideoFail()); }

Routine QXUAProvider::WaitBeforeVideoFail() {
    co_await EndOfFrame();
    FailWhileWathchingVideoEvent.Raise();
}

void QXUAProvider::UAReady(const std::string& placement) {
    Debug("QXUAProvider :: UAReady :: " + placement);
    if (placement == videoPlacement) OnVideoCachedSuccessfulEvent(kTag);
}

void QXUAProvider::UADidError(const std::string& message) { Debug("QXUAProvider :: UADidError :: " + message); }

void QXUAProvider::UADidStart(const std::string& placement) {
    if (placement == videoPlacement) OnVideoDisplayEvent(kTag);
}

// Takes the second piece of the split text: videoUnit_^_2 gives 2, videoUnit alone is one piece
// and gives no value, and videoUnit_^_x gives none because x is no number. Pieces after the second
// are ignored.
std::optional<int> QXUAProvider::FinishStateOf(const std::string& message) {
    const std::vector<std::string> parts = Split(message, kSeparator);
    // A message without its state counts as one whose state is no number.
    if (parts.size() < 2) return std::nullopt;
    return TryParseInt(parts[1]);
}

void QXUAProvider::UADidFinnish(const std::string& message) {
    Debug("QXUAProvider :: UADidFinnish :: " + message);
    if (!isWhileShowingVideo || !message.starts_with(videoPlacement)) return;
    const std::optional<int> state = FinishStateOf(message);
    if (!state || *state == kKalderAdsFinishStateError) {
        FailWhileWathchingVideoEvent.Raise();
    } else if (*state == kKalderAdsFinishStateCompleted) {
        VideoWatchedWithSuccessEvent.Raise(1);
    } else if (*state == kKalderAdsFinishStateSkipped) {
        VideoWatchingCaneceledEvent.Raise();
    }
    isWhileShowingVideo = false;
}

void QXUAProvider::UADidClick(const std::string& placement) {
    Debug("QXUAProvider :: UADidClick :: " + placement);
    if (placement == videoPlacement) OnVideoClickEvent(kTag);
}

void QXUAProvider::UAPlacementStateChanged(const std::string& message) {
    Debug("QXUAProvider :: UAPlacementStateChanged :: " + message);
}

void QXUAProvider::sdkVersion(const std::string& version) {
    pluginVersion = version;
    Debug("QXUAProvider :: UpdatePluginVersionName :: " + version);
}

// The manager and QXUAProvider list the handlers that native messages reach; the tag provider
// lists none because it hears through the manager's events.
REGISTER(QXWKTagsManager, Component) { METHODS(TagLoadDidSucceed, LoadTagDidFail, TagDisplayDidSucceed); }
REGISTER(IOSQXWKTagsProvider, Component) {}
REGISTER(QXUAProvider, Component) {
    METHODS(UAReady, UADidError, UADidStart, UADidFinnish, UADidClick, UAPlacementStateChanged, sdkVersion);
}

}  // namespace sdk
