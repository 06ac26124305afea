/*
 * Runs Tapjoy interstitials, rewarded videos, event logging and purchase tracking behind the SDK's
 * interfaces. Start installs the listener, connects and sets isInitialized, without which the load
 * and show calls are refused. Content lives in slots that hold a name, a placement handle and the
 * flags loaded and inFlight: Load fills a slot, the placement news finds it again through SlotOf
 * and updates its flags, and the show methods use it up. For videos, further flags record whether
 * an outcome is still owed, because the end may be reported, come too early or not be reported at
 * all.
 */
#include "sdk/ads/adapters/tapjoy_provider.h"

#include "platform/core/text.h"
#include "platform/services/ad_networks.h"
#include "platform/services/service.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_providers_manager.h"

namespace sdk {
namespace {

platform::ITapjoy& Network() { return Service<platform::ITapjoy>::Get(); }

void Debug(std::string_view message) {
    if (KVLogger::DEBUG()) KVLogger::Info(message);
}

/// Without the consent gate, as in a run that has not started it, the consent handed in stands.
bool HasAdConsent(bool handedIn) {
    // When the manager exists, its answer for advertisements wins: a handedIn of true with a
    // refusal stored there gives false.
    const Ref<ConsentManager> consents = ConsentManager::Instance();
    return consents ? consents->HasConsent(ConsentType::advertisements) : handedIn;
}

}  // namespace

// ---- Start

void TapjoyProvider::Initialize(Ref<Object> parent, const StringList& ids) { Start(parent, ids, false); }

void TapjoyProvider::InitializeTracking(Ref<Object> parent, const StringList& ids) { Start(parent, ids, true); }

// Shared by both entry points. A tracking start leaves out the subscription to configuration
// changes and the reading of the plugin version, but it connects and sets isInitialized in the
// same way.
void TapjoyProvider::Start(Ref<Object> parent, const StringList& ids, bool tracking) {
    // Without consent nothing is set up. ChangeConsent does not make up for it, as it does not
    // call Start.
    if (!consent) return;
    if (parent) Owner().SetParent(parent);
    Debug(fmt::format("{}{}",
                      tracking ? "START TAPJOY TRACKING INITIALIZE, parent=" : "START TAPJOY INITIALIZE, parent=",
                      parent ? parent->Name() : "null"));
    if (!HasIds("TapjoyProvider", ids, 1)) return;
    // A missing template ends the start before the listener is set and before Connect, so
    // isInitialized is not set.
    const Ref<Object> host = Templates::Load(kTemplate);
    if (!host) {
        Log::Warning("TapjoyProvider :: the template {} is missing; it does not start", kTemplate);
        return;
    }
    Object& kit = host->Clone();
    kit.SetName("TapjoyKalder");
    kit.SetParent(Owner());
    const Ref<TapjoyProvider> self(this);
    // Makes a listener entry out of a member function: the inner lambda takes whatever arguments
    // the news carries and forwards them, provided self still refers to a provider. The connect
    // entry is written out because its bool chooses between two methods.
    const auto relay = [self](auto member) {
        return [self, member](auto... arguments) {
            if (self) (self.Get()->*member)(arguments...);
        };
    };
    Network().SetListener({
        .connect =
            [self](bool connected) {
                if (!self) return;
                connected ? self->TapjoyConnectInitSuccess() : self->TapjoyConnectInitFail();
            },
        .requestSuccess = relay(&TapjoyProvider::OnPlacementRequestSuccess),
        .requestFailure = relay(&TapjoyProvider::OnPlacementRequestFailure),
        .contentReady = relay(&TapjoyProvider::OnPlacementContentReady),
        .contentShow = relay(&TapjoyProvider::OnPlacementContentShow),
        .contentDismiss = relay(&TapjoyProvider::OnPlacementContentDismiss),
        .videoStart = relay(&TapjoyProvider::HandleVideoAdStarted),
        .videoError = relay(&TapjoyProvider::HandleVideoAdFailed),
        .videoComplete = relay(&TapjoyProvider::HandleVideoAdCompleted),
        .balance = relay(&TapjoyProvider::HandleGetTapPointsSucceeded),
        .earned = relay(&TapjoyProvider::HandleTapPointsEarned),
        .spend =
            [](bool succeeded, const std::string& detail) {
                Debug(fmt::format("{} {}", succeeded ? "HandleSpendTapPointsSucceeded" : "HandleSpendTapPointsFailed",
                                  detail));
            },
    });
    // The network takes the inverse of the consent. Past the check at the top consent is true, so
    // false goes out here; a later ChangeConsent(false) sends true.
    Network().SetGdprApplies(!consent);
    if (KVLogger::DEBUG()) Network().SetDebugEnabled(true);
    Network().Connect(ids[0]);
    if (!tracking)
        IMediationHost::ConfigurationWasChangedEvent->Subscribe(this, &TapjoyProvider::HandleConfigurationChanged);
    // Says only that the start ran through, not that the connection stands, which is why the show
    // methods also ask IsConnected.
    isInitialized = true;
    // The setting is put in upper case first, so true and True count as well.
    if (!tracking && ToUpper(Quorix::GetRemoteParameter("QX_DEBUG_ON")) == "TRUE") {
        pluginVersion = Network().Version();
        Debug("TAPJOY UpdatePluginVersionName " + pluginVersion);
    }
    Debug(tracking ? "STOP TAPJOY TRACKING INITIALIZE" : "STOP TAPJOY INITIALIZE");
}

void TapjoyProvider::HandleConfigurationChanged() {
    // Works in one direction: TRUE turns the second video slot on, and another value leaves the
    // flag as it stands.
    if (Quorix::GetRemoteParameter("QX_TJ_2ND_VIDEO_PLACEMENT") == "TRUE") enableSecondVideoPlacement = true;
}

void TapjoyProvider::ChangeConsent(bool value) {
    consent = value;
    Network().SetGdprApplies(!value);
}

// The order matters: before the start the network is not asked at all.
bool TapjoyProvider::Connected() const { return isInitialized && Network().IsConnected(); }

// The loaded flag alone is not enough, because the content may be gone by the time it is wanted;
// the network has the last word. A handle of 0 counts as no placement.
bool TapjoyProvider::Ready(const Slot& slot) const {
    return slot.loaded && slot.placement && Network().IsContentReady(slot.placement);
}

// The slot is marked and given its handle before the content is requested, so an answer delivered
// from inside RequestContent would be matched. SlotOf skips slots without a handle, and video news
// is ignored when inFlight is false.
void TapjoyProvider::Load(Slot& slot, const std::string& name) {
    slot.name = name;
    slot.inFlight = true;
    slot.placement = Network().CreatePlacement(name);
    Network().RequestContent(slot.placement);
}

// ---- Interstitials

void TapjoyProvider::LoadInterstitial(Slot& slot, const std::string& name, const std::string& variant) {
    // Skips the request when content is there or on its way, so the request event is raised once
    // per actual load. Whoever wants to replace spent content must clear loaded first.
    if (!isInitialized || !HasAdConsent(consent) || slot.loaded || slot.inFlight) return;
    LogReport("-----> Reporting GetInterstitialRequestEvent for: ", kTag);
    GetInterstitialRequestEvent.Raise(kTag, variant);
    Debug("TRYING TO CACHE TapJoy INTERSTITIAL!!!!!!!!!!");
    Load(slot, name);
}

void TapjoyProvider::CacheInterstitial(const std::string& variant) {
    LoadInterstitial(fullscreenAdPlacement, "ad_unit", variant);
}

void TapjoyProvider::CacheInterstitial(const std::string& variant, const std::string& placement) {
    LoadInterstitial(fullscreenAdPlacementCustom, placement, variant);
}

// Answers from the flag without asking the network; ShowInterstitial checks the content again
// before it shows it.
bool TapjoyProvider::IsInterstitialCached() {
    return isInitialized && HasAdConsent(consent) && fullscreenAdPlacement.loaded;
}

bool TapjoyProvider::ShowInterstitial(Slot& slot, const std::string& variant, const std::string& name) {
    if (!isInitialized) return false;
    // Nothing can be shown yet. LoadInterstitial starts a load, or leaves the running one alone,
    // and the caller has to try again later.
    if (!slot.loaded || slot.inFlight) {
        LoadInterstitial(slot, name, variant);
        return false;
    }
    // Tested before loaded is cleared, so a lost connection does not cost the slot its content.
    if (!Network().IsConnected()) return false;
    Debug("SHOW TAPJOY AD start");
    // The content is spent by this show, or gone already: either way the slot needs a new load.
    slot.loaded = false;
    const bool ready = Network().IsContentReady(slot.placement);
    if (ready) {
        // Remembered so that OnPlacementContentDismiss can tell the end of this interstitial from
        // other dismissals, such as that of a video.
        shownInterstitial_ = slot.placement;
        Network().ShowContent(slot.placement);
    } else {
        Debug("-----> INTERSTITIAL NOT CACHED!!!! <-------");
        // Relies on loaded having been cleared above; otherwise LoadInterstitial would return at
        // once.
        LoadInterstitial(slot, name, variant);
    }
    Debug("SHOW TAPJOY AD end");
    return ready;
}

bool TapjoyProvider::ShowAd(const std::string& variant) {
    return ShowInterstitial(fullscreenAdPlacement, variant, "ad_unit");
}

bool TapjoyProvider::ShowAdWithLocation(const std::string& location) {
    return ShowInterstitial(fullscreenAdPlacementCustom, location, location);
}

// ---- Rewarded video

bool TapjoyProvider::IsVideoAvailable() {
    if (!isInitialized || !HasAdConsent(consent) || !Network().IsConnected()) return false;
    return Ready(videoAdPlacement) || (enableSecondVideoPlacement && Ready(videoAdPlacement_2));
}

bool TapjoyProvider::IsVideoAvailable(const std::string&) {
    return isInitialized && HasAdConsent(consent) && Network().IsConnected() && Ready(videoAdPlacementCustom);
}

// Reads the flags without asking the network. The second slot counts only while it is enabled, and
// the custom slot is left out.
bool TapjoyProvider::AreAllPlacementCached() {
    return enableSecondVideoPlacement ? videoAdPlacement.loaded && videoAdPlacement_2.loaded : videoAdPlacement.loaded;
}

// Unlike LoadInterstitial, this does not test loaded or inFlight itself.
void TapjoyProvider::LoadVideo(Slot& slot, const std::string& name, const std::string& variant) {
    if (!isInitialized) return;
    OnGetVideoRequestEvent(kTag, variant);
    Load(slot, name);
}

void TapjoyProvider::CacheVideo(const std::string& variant) {
    // A call before the start or without consent is answered with a failure event, whereas a
    // missing connection ends the call silently.
    if (!isInitialized || !HasAdConsent(consent)) {
        VideoCachedFailEvent.Raise(kTag);
        return;
    }
    if (!Network().IsConnected()) return;
    const bool firstReady = Ready(videoAdPlacement);
    if (firstReady && enableSecondVideoPlacement && Ready(videoAdPlacement_2)) return;
    // The slots fill in order: the second gets its load only once the first is ready. If that
    // second load is already in flight, nothing more is requested.
    if (enableSecondVideoPlacement && firstReady) {
        if (!videoAdPlacement_2.inFlight) CacheVideoAd_2(variant);
        return;
    }
    if (!videoAdPlacement.inFlight) CacheVideoAd(variant);
}

void TapjoyProvider::CacheVideo(const std::string& variant, const std::string& placement) {
    if (!isInitialized || !HasAdConsent(consent)) {
        VideoCachedFailEvent.Raise(kTag);
        return;
    }
    if (Network().IsConnected() && !Ready(videoAdPlacementCustom) && !videoAdPlacementCustom.inFlight)
        LoadVideo(videoAdPlacementCustom, placement, variant);
}

// Clears the record of the previous video before the content goes up. isVideoDisplayed marks an
// outcome as still owed, and whichever handler reports one first clears it. The start is taken in
// real time, for HandleViewClosed to compare with.
void TapjoyProvider::StartVideo(Slot& slot) {
    isVideoDisplayed = true;
    shouldCheckForMissingEvent = eventForEndOfAdReceived = false;
    videoStartTime = Time::RealNow();
    FalseBackFromBackgroundEvent.Raise();
    Network().ShowContent(slot.placement);
}

void TapjoyProvider::ShowVideoForCoin(const std::string& variant) {
    // One that never started has never been offered as available, so nobody waits for its outcome.
    if (!isInitialized) return;
    if (Network().IsConnected()) {
        if (Ready(videoAdPlacement)) return StartVideo(videoAdPlacement);
        if (enableSecondVideoPlacement && Ready(videoAdPlacement_2)) return StartVideo(videoAdPlacement_2);
        // Starts a load for a later attempt; the present one still ends as a failure below.
        // Without a connection only the failure follows.
        CacheVideoAd(variant);
    }
    StartRoutine(WaitBeforeVideoFail(), "WaitBeforeVideoFail");
}

void TapjoyProvider::ShowVideoForCoin(const std::string& variant, const std::string& placement) {
    if (!isInitialized) return;
    if (Network().IsConnected()) {
        if (Ready(videoAdPlacementCustom)) return StartVideo(videoAdPlacementCustom);
        LoadVideo(videoAdPlacementCustom, placement, variant);
    }
    StartRoutine(WaitBeforeVideoFail(), "WaitBeforeVideoFail");
}

// Holds the failure back until the end of the frame, so that ShowVideoForCoin has returned to its
// caller by then.
Routine TapjoyProvider::WaitBeforeVideoFail() {
    co_await EndOfFrame();
    FailWhileWathchingVideoEvent.Raise();
}

// ---- Placement news

TapjoyProvider::Slot* TapjoyProvider::SlotOf(int placement) {
    // Slots are matched by name, not by handle, so news with a different handle for the same name
    // still finds its slot. Slots without a handle are passed over, as is the second video slot
    // while it is disabled. If two slots share a name, the first in the list wins. The result is
    // null when no slot matches, and callers have to test for that.
    const std::string name = Network().PlacementName(placement);
    for (Slot* slot : {&videoAdPlacement, enableSecondVideoPlacement ? &videoAdPlacement_2 : nullptr,
                       &videoAdPlacementCustom, &fullscreenAdPlacement, &fullscreenAdPlacementCustom}) {
        if (slot && slot->placement && Network().PlacementName(slot->placement) == name) return slot;
    }
    return nullptr;
}

// Compares addresses, so a null slot simply gives false.
bool TapjoyProvider::IsVideoSlot(const Slot* slot) const {
    return slot == &videoAdPlacement || slot == &videoAdPlacement_2 || slot == &videoAdPlacementCustom;
}

void TapjoyProvider::OnPlacementRequestSuccess(int placement) {
    Debug("OnPlacementRequestSuccess " + Network().PlacementName(placement));
    Slot* slot = SlotOf(placement);
    if (!slot) return;
    // A request can succeed and still bring no content, so availability is asked separately.
    const bool available = Network().IsContentAvailable(slot->placement);
    if (IsVideoSlot(slot)) {
        // The flags stay as they are here. OnPlacementContentReady sets loaded, and it accepts a
        // video only while inFlight is still true; clearing it now would lose the video.
        if (available) return OnVideoCachedSuccessfulEvent(kTag);
        slot->loaded = slot->inFlight = false;
        return OnVideoCachedFailEvent(kTag);
    }
    slot->loaded = available;
    slot->inFlight = false;
    if (available) {
        LogReport("-----> Reporting OnInterstitialCachedSuccessfulEvent for: ", kTag);
        InterstitialCachedSuccessfulEvent.Raise(kTag);
    } else {
        // Nothing came, but nothing was being shown either: only the load failed.
        LogReport("-----> Reporting OnInterstitialCachedFailEvent for: ", kTag);
        InterstitialCachedFailEvent.Raise(kTag);
    }
}

void TapjoyProvider::OnPlacementRequestFailure(int placement, const std::string& error) {
    Debug("OnPlacementRequestFailure " + Network().PlacementName(placement) + " " + error);
    Slot* slot = SlotOf(placement);
    if (!slot) return;
    if (IsVideoSlot(slot)) {
        // A failure for a video with no load under way is dropped, so it neither discards loaded
        // content nor raises an event.
        if (!slot->inFlight) return;
        slot->loaded = slot->inFlight = false;
        return OnVideoCachedFailEvent(kTag);
    }
    slot->loaded = slot->inFlight = false;
    LogReport("-----> Reporting OnInterstitialCachedFailEvent for: ", kTag);
    InterstitialCachedFailEvent.Raise(kTag);
}

void TapjoyProvider::OnPlacementContentReady(int placement) {
    Debug("OnPlacementContentReady " + Network().PlacementName(placement));
    Slot* slot = SlotOf(placement);
    // A video becomes loaded only out of a running load, so ready news that follows a failure is
    // ignored. Interstitials are accepted either way.
    if (!slot || (IsVideoSlot(slot) && !slot->inFlight)) return;
    slot->loaded = true;
    slot->inFlight = false;
}

void TapjoyProvider::OnPlacementContentShow(int placement) {
    const std::string name = Network().PlacementName(placement);
    Debug("OnPlacementContentShow " + name);
    if (name == videoAdPlacement.name || name == videoAdPlacement_2.name) {
        OnVideoDisplayEvent(kTag);
    } else if (placement == fullscreenAdPlacement.placement) {
        LogReport("-----> Reporting OnInterstitialDisplayEvent for: ", kTag);
        InterstitialDisplayEvent.Raise(kTag);
    }
}

void TapjoyProvider::OnPlacementContentDismiss(int placement) {
    Debug("OnPlacementContentDismiss " + Network().PlacementName(placement));
    // The interstitial that this adapter showed is over.
    if (placement != shownInterstitial_ || !placement) return;
    // Cleared before the event, so a repeated dismissal raises no second end, and a handler that
    // shows the next interstitial does not have its handle wiped afterwards.
    shownInterstitial_ = 0;
    EndOfAdEvent.Raise();
}

// ---- Video and currency news

void TapjoyProvider::TapjoyConnectInitSuccess() { Debug("TapjoyConnectInitSuccess"); }
void TapjoyProvider::TapjoyConnectInitFail() { Debug("TapjoyConnectInitFail"); }

void TapjoyProvider::HandleVideoAdStarted() {
    Debug("HandleVideoAdStarted");
    // Only a video that reported its start can be missing its end; the check after a return to the
    // app depends on this.
    shouldCheckForMissingEvent = true;
}

void TapjoyProvider::HandleVideoAdFailed(const std::string& message) {
    Debug("HandleVideoAdFailed " + message);
    // Lets one outcome through per video: one that was already completed or cancelled does not
    // fail afterwards.
    if (!std::exchange(isVideoDisplayed, false)) return;
    FailWhileWathchingVideoEvent.Raise();
}

void TapjoyProvider::HandleVideoAdCompleted() {
    Debug("HandleVideoAdCompleted");
    // Tells the routine started on the return to the app that the end did arrive, so it raises no
    // cancellation.
    if (shouldCheckForMissingEvent) eventForEndOfAdReceived = true;
    HandleViewClosed();
    videoAdPlacement.loaded = false;
    Load(videoAdPlacement, "video_unit");
}

void TapjoyProvider::HandleViewClosed() {
    if (!std::exchange(isVideoDisplayed, false)) return;
    // A video that ends sooner than kShortestVideo after its start counts as failed. An elapsed
    // time equal to the limit already counts as watched.
    if (Time::RealNow() - videoStartTime < kShortestVideo) {
        FailWhileWathchingVideoEvent.Raise();
        return;
    }
    // The balance arrives later in HandleGetTapPointsSucceeded. The success event below does not
    // wait for it.
    Network().GetCurrencyBalance();
    VideoWatchedWithSuccessEvent.Raise(1);
}

void TapjoyProvider::HandleGetTapPointsSucceeded(const std::string& currency, int balance) {
    Debug(fmt::format("HandleGetTapPointsSucceeded {} {}", currency, balance));
    // Spends the whole balance just reported, so a balance of 5 is followed by a spend of 5. The
    // success event for the video does not depend on this amount.
    Network().SpendCurrency(balance);
}

void TapjoyProvider::HandleTapPointsEarned(const std::string& currency, int amount) {
    Debug(fmt::format("HandleTapPointsEarned {} {}", currency, amount));
    OnVideoClickEvent(kTag);
}

void TapjoyProvider::OnApplicationPause(bool paused) {
    // Only the return to the app matters: a video may have ended meanwhile without its end being
    // reported.
    if (!paused) StartRoutine(WaitBeforeFailVideoAfterRelaunchOfApp());
}

Routine TapjoyProvider::WaitBeforeFailVideoAfterRelaunchOfApp() {
    // Leaves time for end news that is still on its way.
    co_await RealSeconds(kMissingEndSeconds);
    // The exchange stands last on purpose: isVideoDisplayed is cleared only when the first two
    // tests hold. A video that has not reported its start keeps its flag, and its outcome can
    // still come from the other handlers.
    if (shouldCheckForMissingEvent && !eventForEndOfAdReceived && std::exchange(isVideoDisplayed, false)) {
        Debug("TapjoyProvider :: the end-of-ad events were not received: the video counts as cancelled");
        VideoWatchingCaneceledEvent.Raise();
    }
    shouldCheckForMissingEvent = eventForEndOfAdReceived = false;
}

// ---- Analytics and purchases

void TapjoyProvider::LogEvent(const std::string& eventName) {
    if (!isInitialized) return;
    Debug("Tapjoy LogEvent " + eventName);
    if (Network().IsConnected()) Network().TrackEvent(eventName, 0);
}

void TapjoyProvider::LogEvent(const std::string& eventName, const std::optional<StringMap>& parameters) {
    if (!isInitialized) return;
    Debug("Tapjoy LogEvent " + eventName);
    if (!Network().IsConnected()) return;
    // Absent parameters and an empty map are treated alike, which also keeps begin() below from
    // being read on an empty map.
    if (!parameters || parameters->size() == 0) return Network().TrackEvent(eventName, 0);
    // Only the pair at begin() is sent, the key as text and the value as a number. A value of "12"
    // goes out as 12, and one that is no integer, such as "abc", as 0.
    const auto& [key, value] = *parameters->begin();
    Network().TrackEvent("EVENT", eventName, key, "", TryParseInt(value).value_or(0));
}

void TapjoyProvider::TrackPurchaseAndroid(const std::string& skuDetails, const std::string& purchaseData,
                                          const std::string& dataSignature) {
    // Only the exact text FALSE turns purchase tracking off; any other value leaves it on.
    if (!Network().IsConnected() || Quorix::GetRemoteParameter("QX_TJ_TRACK_IAP") == "FALSE") return;
    Network().TrackPurchaseInGooglePlayStore(skuDetails, purchaseData, dataSignature, "");
}

void TapjoyProvider::TrackPurchaseIOS(const std::string& productId, const std::string& currencyCode, double price,
                                      const std::string& transactionId, const std::string&) {
    // The same setting governs both stores. The unnamed last parameter is not passed on.
    if (!Network().IsConnected() || Quorix::GetRemoteParameter("QX_TJ_TRACK_IAP") == "FALSE") return;
    Network().TrackPurchaseInAppleAppStore(productId, currencyCode, price, transactionId, "");
}

// ---- Reports

REGISTER(TapjoyProvider, Component) {}

}  // namespace sdk
