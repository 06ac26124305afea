/*
 * Stands in for the advertising kits of a phone: one store holds each ad under a number, and cards
 * on the simulated phone take the place of the adverts. An ad is created, loaded and then shown,
 * and each step depends on the state that the one before it left behind. What the player answers
 * on a card becomes news for the ad's listener. The classes further down turn the calls of each
 * kit into calls on that store, and turn its news back into that kit's own callbacks, Java calls
 * or engine messages. They keep ad numbers rather than pointers, with 0 for no ad, so late news of
 * a disposed ad finds nothing and is dropped. The registration at the end offers them all to the
 * application.
 */
#include "platform/desktop/phone/ad_network.h"

#include "platform/core/run_local.h"
#include "platform/desktop/phone/phone.h"
#include "platform/render/screen.h"
#include "platform/services/java_definition.h"
#include "platform/services/service.h"

namespace platform::desktop {
namespace {

// The detail that goes with `failed` when the network's script says that loads do not fill.
constexpr const char* kNoFill = "No fill";
// The detail that goes with `showFailed` when the script makes a ready ad fail on being shown.
constexpr const char* kShowFailed = "The ad could not be played";

// Used for the record of each `Create` and for full-screen cards. A banner is recorded as
// "Advertisement" too, but its card has a title of its own.
const char* TitleOf(SimulatedAdNetwork::Kind kind) {
    return kind == SimulatedAdNetwork::Kind::rewarded ? "Rewarded video" : "Advertisement";
}

}  // namespace

// All the networks share this one store, so numbers are unique across them and an ad can be found
// by its number alone, without naming its network.
SimulatedAdNetwork& SimulatedAdNetwork::Instance() {
    static RunLocal<SimulatedAdNetwork> network;
    return *network;
}

// Only enters the ad; nothing is fetched until `Load`, and the listener is not called from here.
// Callers may therefore finish their own bookkeeping with the returned number before any news can
// arrive.
int SimulatedAdNetwork::Create(std::string network, Kind kind, std::string placement, AdListener listener) {
    // The record has to come first: the next line moves the network's name and the placement into
    // the ad.
    Phone::Instance().Record(network, "create", {TitleOf(kind), placement});
    ads_[++lastId_] = {std::move(network), kind, std::move(placement), std::move(listener)};
    return lastId_;
}

// Starts a load only from `idle`. A number that is unknown, or an ad that is loading, ready or
// showing, is left alone, so calling twice in a row gives one answer and not two. A banner stays
// `ready` even while it is on screen, so loading it again does nothing either.
void SimulatedAdNetwork::Load(int id) {
    const auto found = ads_.find(id);
    if (found == ads_.end() || found->second.state != State::idle) return;
    Ad& ad = found->second;
    Phone::Instance().Record(ad.network, "load", {ad.placement});
    // Whether the load fills is copied into the callback now, so a script changed during the wait
    // affects the next load and not this one.
    const Script& script = ScriptOf(ad.network);
    ad.state = State::loading;
    // The callback keeps the number and not the `Ad` reference, because the ad may be disposed of
    // while the load is pending and the reference would then point at an erased entry.
    Phone::Instance().Post(
        [this, id, fill = script.fill] {
            const auto at = ads_.find(id);
            // The ad has gone or is no longer waiting for this answer, so nobody is told.
            if (at == ads_.end() || at->second.state != State::loading) return;
            // The state changes before the listener hears of it, since several adapters call
            // `Show` for a banner from inside `loaded`, and `Show` refuses an ad that is not yet
            // `ready`. A load without fill goes back to `idle`, from where it can be tried again.
            at->second.state = fill ? State::ready : State::idle;
            // `Show` reports an impression only for full-screen ads, so a banner's impression is
            // reported here, once for each filled load, however often its card is put up again.
            if (fill && at->second.kind == Kind::banner) Tell(id, AdNews::impression);
            // A copy, because the listener may dispose of this very ad, which would destroy the
            // function object while it runs.
            const AdListener listener = at->second.listener;
            if (listener) listener(fill ? AdNews::loaded : AdNews::failed, fill ? "" : kNoFill);
        },
        script.loadSeconds);
}

// An unknown number, 0 included, reads as `idle`, the same as an ad that was never loaded, found
// no fill or has been spent. Callers that need to tell these apart must check their number
// themselves.
SimulatedAdNetwork::State SimulatedAdNetwork::StateOf(int ad) const {
    const auto found = ads_.find(ad);
    return found == ads_.end() ? State::idle : found->second.state;
}

// Returns a reference, so an unknown number needs a static empty string to refer to. For a known
// ad the reference holds until the ad is disposed of.
const std::string& SimulatedAdNetwork::Placement(int ad) const {
    static const std::string none;
    const auto found = ads_.find(ad);
    return found == ads_.end() ? none : found->second.placement;
}

// False means that the ad was not `ready`; nothing has been recorded or told then, and a caller
// that owes its application an answer must give one itself. True means that the ad was taken up,
// and its listener hears the rest, even when the script makes the showing fail.
bool SimulatedAdNetwork::Show(int id, bool atTop) {
    const auto found = ads_.find(id);
    if (found == ads_.end() || found->second.state != State::ready) return false;
    Ad& ad = found->second;
    Phone& phone = Phone::Instance();
    phone.Record(ad.network, "show", {ad.placement});
    if (ad.kind == Kind::banner) {
        // A banner may be shown while it is already up, for instance to move it from the bottom to
        // the top. The old card is withdrawn first so that there is one card for each ad.
        if (ad.card) phone.Withdraw(ad.card);
        // `Answered` gets only the index of a button and looks it up in this list, so the list
        // must match the buttons of the card.
        ad.buttons = {kVisit};
        // Remembered so that the banner can return to the same edge after a click.
        ad.atTop = atTop;
        ad.card = phone.Show({.source = ad.network,
                              .style = atTop ? CardStyle::TopBanner : CardStyle::BottomBanner,
                              .title = "Ad: a simulated banner",
                              .buttons = {kVisit},
                              .answered = [this, id](const CardAnswer& answer) { Answered(id, answer.button); }});
        return true;
    }
    // A scripted failure uses the ad up: it goes back to `idle` and must be loaded again. The
    // result is still true, since the failure reaches the listener as news, and a false would make
    // some callers report it a second time.
    if (ScriptOf(ad.network).failShows) {
        ad.state = State::idle;
        Tell(id, AdNews::showFailed, kShowFailed);
        return true;
    }
    // Leaving `ready` keeps a second `Show`, a `Load` and `Expire` away from the ad while its card
    // is up.
    ad.state = State::showing;
    // The order decides what an index means in `Answered`: for a rewarded video 0 is watching to
    // the end, 1 is skipping and 2 is visiting; for an interstitial 0 closes and 1 visits.
    ad.buttons = ad.kind == Kind::rewarded ? std::vector<std::string>{kWatchToTheEnd, kSkip, kVisit}
                                           : std::vector<std::string>{kClose, kVisit};
    ad.card = phone.Show({.source = ad.network,
                          .style = CardStyle::FullScreen,
                          .title = TitleOf(ad.kind),
                          .text = "A simulated advert: nothing is advertised here.",
                          .buttons = ad.buttons,
                          .answered = [this, id](const CardAnswer& answer) { Answered(id, answer.button); }});
    Tell(id, AdNews::impression);
    return true;
}

// Turns the player's answer into news. A full-screen ad is spent by any answer, while a banner
// reports a click and comes back.
void SimulatedAdNetwork::Answered(int id, int button) {
    const auto found = ads_.find(id);
    if (found == ads_.end()) return;
    Ad& ad = found->second;
    // The answered card is no longer the ad's. With 0 here `Showing` stops counting it, and
    // neither `Dispose` nor the next `Show` tries to withdraw it.
    ad.card = 0;
    // An index outside the list counts as closing. On a rewarded video, 2 gives `kVisit`, while -1
    // gives `kClose`, which ends the ad without `completed` and so without a reward.
    const std::string label = button >= 0 && button < static_cast<int>(ad.buttons.size()) ? ad.buttons[button] : kClose;
    if (ad.kind == Kind::banner) {
        // A click opens the advertiser's page; the banner stays.
        const bool atTop = ad.atTop;
        // Both the edge and the listener are copied out before the call, as the listener may
        // dispose of the ad and leave `ad` dangling.
        const AdListener listener = ad.listener;
        if (listener) listener(AdNews::clicked, {});
        // Looks the ad up afresh after the listener has run. The state is still `ready`, so `Show`
        // puts up a new card without another load.
        if (ads_.contains(id)) Show(id, atTop);
        return;
    }
    // Set before any news goes out, so a listener can load the next ad from within `closed`.
    ad.state = State::idle;
    if (!ad.listener) return;
    // The copy keeps the function alive through up to three calls, although any of them may
    // dispose of the ad. Watching to the end gives `completed`, `closing`, `closed`; visiting
    // gives `clicked`, `closing`, `closed`; skipping gives only the last two. Adapters that decide
    // on a reward at `closed` rely on `completed` coming before it.
    AdListener listener = ad.listener;
    if (label == kVisit) listener(AdNews::clicked, {});
    if (label == kWatchToTheEnd) listener(AdNews::completed, {});
    // Checked again before each further call: a listener that has disposed of its ad hears no more
    // of it.
    if (!ads_.contains(id)) return;
    listener(AdNews::closing, {});
    if (ads_.contains(id)) listener(AdNews::closed, {});
}

// Takes the card away and leaves the state as it is, so a hidden banner is still `ready` and
// `Show` brings it back without a load. An ad with no card up is left alone.
void SimulatedAdNetwork::Hide(int id) {
    const auto found = ads_.find(id);
    if (found == ads_.end() || !found->second.card) return;
    Phone::Instance().Withdraw(std::exchange(found->second.card, 0));
}

// Caps come from the script alone and are looked up at each call by exact name; showing an ad does
// not count towards them.
bool SimulatedAdNetwork::IsCapped(std::string_view network, std::string_view placement) {
    return std::ranges::find(ScriptOf(network).cappedPlacements, placement) != ScriptOf(network).cappedPlacements.end();
}

// Ends an ad at any stage without news to its listener: loads and news still under way look the
// number up, find nothing and stop. An unknown number or 0 does nothing, so callers need not check
// first.
void SimulatedAdNetwork::Dispose(int id) {
    const auto found = ads_.find(id);
    if (found == ads_.end()) return;
    // The record and the withdrawal read the entry, so both come before it is erased.
    Phone::Instance().Record(found->second.network, "dispose", {found->second.placement});
    if (found->second.card) Phone::Instance().Withdraw(found->second.card);
    ads_.erase(found);
}

// Makes the loaded full-screen ads of one network stale, so that they must be loaded again.
// Banners, and ads that are idle, loading or on screen, are passed over.
void SimulatedAdNetwork::Expire(std::string_view network) {
    for (auto& [id, ad] : ads_) {
        if (ad.network != network || ad.kind == Kind::banner || ad.state != State::ready) continue;
        Phone::Instance().Record(ad.network, "expire", {ad.placement});
        ad.state = State::idle;
        // The news goes out through `Tell` and not by a direct call, because a listener that
        // disposed of its ad here would erase the entry that the loop stands on.
        Tell(id, AdNews::expired);
    }
}

// The latest answer for a network replaces the one before it; the record on the phone keeps each
// of them in turn.
void SimulatedAdNetwork::NoteConsent(std::string_view network, bool granted) {
    Phone::Instance().Record(network, "consent", {granted ? "granted" : "refused"});
    consents_[std::string(network)] = granted;
}

// Empty when the network has never been told anything, which is different from false, a refusal.
std::optional<bool> SimulatedAdNetwork::ConsentOf(std::string_view network) const {
    const auto found = consents_.find(network);
    return found == consents_.end() ? std::nullopt : std::optional<bool>(found->second);
}

// Counts cards and not states: a banner on screen has a card but stays `ready`, and a hidden one
// has no card and is left out.
int SimulatedAdNetwork::Showing(Kind kind) const {
    int count = 0;
    for (const auto& [id, ad] : ads_) count += ad.kind == kind && ad.card != 0;
    return count;
}

// Sends news through the phone's queue instead of calling the listener from within the caller's
// own work.
void SimulatedAdNetwork::Tell(int id, AdNews news, std::string detail, float delay) {
    Phone::Instance().Post(
        [this, id, news, detail = std::move(detail)] {
            // The listener is looked up when the news is delivered, not when it is sent, so an ad
            // disposed of in between is silent.
            const auto found = ads_.find(id);
            // A copy, since a listener may dispose of its own ad.
            const AdListener listener = found != ads_.end() ? found->second.listener : nullptr;
            if (listener) listener(news, detail);
        },
        delay);
}

namespace {

constexpr const char* kAudienceNetwork = "Audience Network";
constexpr const char* kRewardedVideoAd = "com.facebook.ads.RewardedVideoAd";
constexpr const char* kAdError = "com.facebook.ads.AdError";

// The thinnest of the adapters: the application holds the store's own ad numbers, and its listener
// gets the news unchanged, `closing` included. Showing an ad that is not ready has no effect and
// gives no news.
class SimulatedAudienceNetwork : public IAudienceNetwork {
public:
    void AddTestDevice(const std::string& deviceId) override {
        Phone::Instance().Record(kAudienceNetwork, "addTestDevice", {deviceId});
    }
    std::string SdkBuildVersion() override { return "6.2.0-simulated"; }
    void Prepare() override { Phone::Instance().Record(kAudienceNetwork, "prepare"); }
    int CreateInterstitial(const std::string& placement, AdListener listener) override {
        return Network().Create(kAudienceNetwork, SimulatedAdNetwork::Kind::interstitial, placement,
                                std::move(listener));
    }
    int CreateBanner(const std::string& placement, BannerSize, AdListener listener) override {
        return Network().Create(kAudienceNetwork, SimulatedAdNetwork::Kind::banner, placement, std::move(listener));
    }
    std::string PlacementId(int ad) override { return Network().Placement(ad); }
    void Load(int ad) override { Network().Load(ad); }
    void Show(int ad) override { Network().Show(ad); }
    void ShowBannerAtTop(int ad) override { Network().Show(ad, true); }
    // The simulated phone has only two places for a banner, so an offset of 0 or less means the
    // top and anything further down means the bottom.
    void ShowBannerAt(int ad, float offset) override { Network().Show(ad, offset <= 0); }
    // Any size other than `height90` counts as 50 units high.
    float BannerHeight(BannerSize size) override { return size == BannerSize::height90 ? 90.0f : 50.0f; }
    // Android's layout units are pixels at 160 dots per inch. At 320 the density is 2, so 100
    // pixels make 50 units. When the screen reports no density, 1 is used and pixels pass through
    // unchanged, which also avoids dividing by 0.
    float PixelsToLayoutUnits(float pixels) override {
        const float density = Screen::Dpi() > 0 ? Screen::Dpi() / 160 : 1;
        return pixels / density;
    }
    void Dispose(int ad) override { Network().Dispose(ad); }

private:
    static SimulatedAdNetwork& Network() { return SimulatedAdNetwork::Instance(); }
};

/// The network's Android rewarded video: its news goes to the listener object that the app has set.
void DefineRewardedVideoAd() {
    // The error object is only a carrier: the message is stored as a field by the code that raises
    // the error, and the application reads it back through the method.
    JavaDefinition::Of(kAdError).Field("message").Method(
        "getErrorMessage", [](JavaObject self) { return self.Get<std::string>("message"); });
    JavaDefinition::Of(kRewardedVideoAd)
        .Field("ad", 0)
        .Field("listener")
        .Constructor([](JavaObject self, JavaObject /*activity*/, std::string placement) {
            // The listener is read from the object's field each time news arrives, so the
            // application may set or replace it after the constructor has run.
            const AdListener tell = [self](AdNews news, const std::string& detail) {
                const JavaObject listener = self.Get<JavaObject>("listener");
                // News that comes before a listener is set is dropped and not kept for later.
                if (!listener) return;
                switch (news) {
                    case AdNews::loaded: return listener.Call("onAdLoaded", self);
                    case AdNews::failed:
                    case AdNews::showFailed: {
                        // Loading and playing failures both reach Java as `onError`, each with a
                        // new error object; only the message tells them apart.
                        JavaObject error = JavaClass(kAdError).New();
                        error.Set("message", detail);
                        return listener.Call("onError", self, error);
                    }
                    case AdNews::impression: return listener.Call("onLoggingImpression", self);
                    case AdNews::clicked: return listener.Call("onAdClicked", self);
                    // The completed and closed calls do not pass the ad, unlike the other calls to
                    // this listener.
                    case AdNews::completed: return listener.Call("onRewardedVideoCompleted");
                    case AdNews::closed: return listener.Call("onRewardedVideoClosed");
                    // These two kinds of news have no call on the Java listener. They are listed
                    // so that the switch names each kind it handles.
                    case AdNews::expired: return;
                    case AdNews::closing: return;
                }
            };
            // The number is kept in the object's `ad` field, through which the methods below find
            // the ad.
            self.Set("ad", SimulatedAdNetwork::Instance().Create(kAudienceNetwork, SimulatedAdNetwork::Kind::rewarded,
                                                                 std::move(placement), tell));
        })
        .Method("setAdListener", [](JavaObject self, JavaObject listener) { self.Set("listener", listener); })
        .Method("loadAd", [](JavaObject self) { SimulatedAdNetwork::Instance().Load(self.Get<int>("ad")); })
        .Method("isAdLoaded",
                [](JavaObject self) {
                    return SimulatedAdNetwork::Instance().StateOf(self.Get<int>("ad")) ==
                           SimulatedAdNetwork::State::ready;
                })
        .Method("show", [](JavaObject self) { return SimulatedAdNetwork::Instance().Show(self.Get<int>("ad")); });
}

constexpr const char* kIronSource = "ironSource";
/// Seconds before a rewarded video that did not fill is asked for again.
constexpr float kRewardedRetrySeconds = 10;

// Keeps one ad of each kind. Interstitials and banners load when the application asks, but the
// rewarded video keeps itself in stock: it is loaded by `Init`, again after each closing, and
// again some time after a load without fill.
class SimulatedIronSource : public IIronSource {
public:
    void Init(const std::string& appKey) override {
        Phone::Instance().Record(kIronSource, "init", {appKey});
        // Listeners may be set after this, since the relay reads them only when news arrives.
        LoadRewarded();
    }
    void SetUserId(const std::string& userId) override { Phone::Instance().Record(kIronSource, "setUserId", {userId}); }
    void SetConsent(bool consent) override { Network().NoteConsent(kIronSource, consent); }
    void SetSegment(const std::map<std::string, std::string>& custom,
                    std::function<void(const std::string&)> received) override {
        std::vector<std::string> pairs;
        // Each pair is recorded as one entry, so a level of 5 appears as "level=5", in the order
        // of the map's keys.
        for (const auto& [key, value] : custom) pairs.push_back(key + "=" + value);
        Phone::Instance().Record(kIronSource, "setSegment", pairs);
        // The answer is the same segment name whatever values were sent.
        if (received) Phone::Instance().Post([received] { received("simulated players"); });
    }
    void SetClientSideCallbacks(bool on) override {
        Phone::Instance().Record(kIronSource, "setClientSideCallbacks", {on ? "true" : "false"});
    }
    void SetAdaptersDebug(bool on) override {
        Phone::Instance().Record(kIronSource, "setAdaptersDebug", {on ? "true" : "false"});
    }
    void OnApplicationPause(bool paused) override {
        Phone::Instance().Record(kIronSource, "onApplicationPause", {paused ? "true" : "false"});
    }
    void SetListeners(AdListener interstitial, AdListener rewarded, AdListener banner) override {
        interstitialListener_ = std::move(interstitial);
        rewardedListener_ = std::move(rewarded);
        bannerListener_ = std::move(banner);
    }

    bool IsInterstitialReady() override { return Ready(interstitial_); }
    bool IsInterstitialPlacementCapped(const std::string& placement) override {
        return Network().IsCapped(kIronSource, placement);
    }
    void LoadInterstitial() override {
        if (Ready(interstitial_)) {
            // The one that is ready stays; the network only says so again.
            AdListener listener = interstitialListener_;
            // The posted call owns its copy of the listener, so setting new listeners in the
            // meantime does not disturb it.
            if (listener) Phone::Instance().Post([listener] { listener(AdNews::loaded, {}); });
            return;
        }
        // Whatever is left here is not ready. If it is still loading, disposing of it drops its
        // answer, so the application hears only about the newest request.
        if (interstitial_) Network().Dispose(interstitial_);
        interstitial_ = Network().Create(kIronSource, SimulatedAdNetwork::Kind::interstitial, "DefaultInterstitial",
                                         Relay(&SimulatedIronSource::interstitialListener_));
        Network().Load(interstitial_);
    }
    void ShowInterstitial(const std::string&) override { ShowOrFail(interstitial_, interstitialListener_); }

    bool IsRewardedVideoAvailable() override { return Ready(rewarded_); }
    bool IsRewardedVideoPlacementCapped(const std::string& placement) override {
        return Network().IsCapped(kIronSource, placement);
    }
    void ShowRewardedVideo(const std::string&) override { ShowOrFail(rewarded_, rewardedListener_); }

    void LoadBanner() override {
        // Unlike an interstitial, a banner is replaced even when it is ready, and the old card
        // goes with it.
        if (banner_) Network().Dispose(banner_);
        banner_ = Network().Create(kIronSource, SimulatedAdNetwork::Kind::banner, "DefaultBanner",
                                   Relay(&SimulatedIronSource::bannerListener_));
        Network().Load(banner_);
        // A banner loaded for the first time is meant to appear, so a call to `DisplayBanner` is
        // not needed; `HideBanner` during the load prevents it.
        bannerWanted_ = true;
    }
    void DisplayBanner() override {
        bannerWanted_ = true;
        // If the banner is still loading this does nothing, and the flag set above makes the relay
        // show it on arrival.
        Network().Show(banner_);
    }
    void HideBanner() override {
        // Clearing the flag matters while the banner is loading: without that, it would appear as
        // soon as it arrived.
        bannerWanted_ = false;
        Network().Hide(banner_);
    }
    void DestroyBanner() override {
        Network().Dispose(banner_);
        // With the number cleared, later calls to display or hide find no ad and do nothing.
        banner_ = 0;
    }

private:
    static SimulatedAdNetwork& Network() { return SimulatedAdNetwork::Instance(); }
    static bool Ready(int ad) { return ad && Network().StateOf(ad) == SimulatedAdNetwork::State::ready; }

    // Takes a pointer to the member that holds the listener, not the listener itself. News thus
    // goes to whichever listener is set at that moment, and comparing the pointer tells which kind
    // of ad the news is about.
    AdListener Relay(AdListener SimulatedIronSource::*listener) {
        return [this, listener](AdNews news, const std::string& detail) {
            // The plug-in puts a loaded banner on screen by itself.
            if (listener == &SimulatedIronSource::bannerListener_ && news == AdNews::loaded && bannerWanted_)
                Network().Show(banner_);
            // The application hears the news before the replacement starts below, so at `closed`
            // it still finds the old ad as the current one.
            if (this->*listener) (this->*listener)(news, detail);
            if (listener != &SimulatedIronSource::rewardedListener_) return;
            // This disposes of the ad whose news is being handled. It works because the store
            // calls a copy of the listener, so the running function outlives its ad.
            if (news == AdNews::closed) LoadRewarded();
            // The wait keeps a script that never fills from causing a constant stream of requests:
            // each failure leads to one new try 10 seconds later.
            if (news == AdNews::failed) Phone::Instance().Post([this] { LoadRewarded(); }, kRewardedRetrySeconds);
        };
    }

    // Always starts a new ad, so a retry and an `Init` that overlap leave one video in stock and
    // dispose of the other.
    void LoadRewarded() {
        if (rewarded_) Network().Dispose(rewarded_);
        rewarded_ = Network().Create(kIronSource, SimulatedAdNetwork::Kind::rewarded, "DefaultRewardedVideo",
                                     Relay(&SimulatedIronSource::rewardedListener_));
        Network().Load(rewarded_);
    }

    // The store says nothing when it refuses an ad that is not ready, so the failure is posted
    // here. When `Show` returns true, the ad's own news covers both success and failure.
    static void ShowOrFail(int ad, const AdListener& listener) {
        if (Network().Show(ad) || !listener) return;
        Phone::Instance().Post([listener] { listener(AdNews::showFailed, "No ads to show"); });
    }

    AdListener interstitialListener_, rewardedListener_, bannerListener_;
    int interstitial_ = 0, rewarded_ = 0, banner_ = 0;
    bool bannerWanted_ = false;
};

constexpr const char* kMoPub = "MoPub";

// Keeps its ads by unit id, with a separate table for each kind, so the application can have
// several units loaded side by side.
class SimulatedMoPub : public IMoPub {
public:
    void InitializeSdk(const std::string& adUnitId, std::function<void()> initialized) override {
        Phone::Instance().Record(kMoPub, "initializeSdk", {adUnitId});
        if (initialized) Phone::Instance().Post(std::move(initialized));
    }
    void GrantConsent() override { Network().NoteConsent(kMoPub, true); }
    void RevokeConsent() override { Network().NoteConsent(kMoPub, false); }
    void LoadPlugins(const std::string& bannerId, const std::string& interstitialId,
                     const std::string& rewardedId) override {
        Phone::Instance().Record(kMoPub, "loadPlugins", {bannerId, interstitialId, rewardedId});
    }
    void SetListeners(AdListener banner, AdListener interstitial, AdListener rewarded) override {
        bannerListener_ = std::move(banner);
        interstitialListener_ = std::move(interstitial);
        rewardedListener_ = std::move(rewarded);
    }

    void RequestInterstitialAd(const std::string& adUnitId, const std::string&, const std::string&) override {
        Request(interstitials_, SimulatedAdNetwork::Kind::interstitial, adUnitId, interstitialListener_);
    }
    bool IsInterstitialReady(const std::string& adUnitId) override { return Ready(interstitials_, adUnitId); }
    void ShowInterstitialAd(const std::string& adUnitId) override { Network().Show(Find(interstitials_, adUnitId)); }

    void RequestRewardedVideo(const std::string& adUnitId, const std::string&, const std::string&, double, double,
                              const std::string&) override {
        Request(rewarded_, SimulatedAdNetwork::Kind::rewarded, adUnitId, rewardedListener_);
    }
    bool HasRewardedVideo(const std::string& adUnitId) override { return Ready(rewarded_, adUnitId); }
    void ShowRewardedVideo(const std::string& adUnitId, const std::string&) override {
        // A true result means that the ad's listener will report what follows; only a refusal has
        // to be reported from here.
        if (Network().Show(Find(rewarded_, adUnitId)) || !rewardedListener_) return;
        AdListener listener = rewardedListener_;
        Phone::Instance().Post([listener] { listener(AdNews::showFailed, "No video loaded"); });
    }

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override {
        // Only `TopCenter` means the top; each other position goes to the bottom. It is stored
        // because creating a banner only loads it, and `ShowBanner` is what puts it up.
        bannerAtTop_ = position == BannerPosition::TopCenter;
        Request(banners_, SimulatedAdNetwork::Kind::banner, adUnitId, bannerListener_);
    }
    void ShowBanner(const std::string& adUnitId) override { Network().Show(Find(banners_, adUnitId), bannerAtTop_); }
    void DestroyBanner(const std::string& adUnitId) override {
        // The number has to be read from the table before the entry is erased on the next line.
        Network().Dispose(Find(banners_, adUnitId));
        banners_.erase(adUnitId);
    }

private:
    using Ads = std::map<std::string, int>;

    static SimulatedAdNetwork& Network() { return SimulatedAdNetwork::Instance(); }
    // Looks up without adding an entry. An unknown unit gives 0, which the store treats as no ad,
    // so callers can pass the result straight on.
    static int Find(const Ads& ads, const std::string& adUnitId) {
        const auto found = ads.find(adUnitId);
        return found == ads.end() ? 0 : found->second;
    }
    static bool Ready(const Ads& ads, const std::string& adUnitId) {
        const int ad = Find(ads, adUnitId);
        return ad && Network().StateOf(ad) == SimulatedAdNetwork::State::ready;
    }

    // Replaces the unit's ad unless one is ready. A ready ad stays, and the listener is not told
    // again.
    void Request(Ads& ads, SimulatedAdNetwork::Kind kind, const std::string& adUnitId, const AdListener& listener) {
        if (Ready(ads, adUnitId)) return;
        if (const int old = Find(ads, adUnitId)) Network().Dispose(old);
        // Finds out by address which of the three members was passed, so the reference must be to
        // the member itself; a copy would be taken for the rewarded listener. The ad keeps the
        // member's address, so that listeners set later also hear the news of ads requested
        // earlier.
        AdListener* const relay = &listener == &bannerListener_         ? &bannerListener_
                                  : &listener == &interstitialListener_ ? &interstitialListener_
                                                                        : &rewardedListener_;
        ads[adUnitId] = Network().Create(kMoPub, kind, adUnitId, [relay](AdNews news, const std::string& detail) {
            if (*relay) (*relay)(news, detail);
        });
        Network().Load(ads[adUnitId]);
    }

    AdListener bannerListener_, interstitialListener_, rewardedListener_;
    Ads interstitials_, rewarded_, banners_;
    bool bannerAtTop_ = false;
};

constexpr const char* kVungle = "Vungle";

// Has one kind of ad, the rewarded video, kept by placement. The other news of a showing is
// gathered into a record that the application gets in one piece when the ad ends.
class SimulatedVungle : public IVungle {
public:
    void EnsureReceiver() override { Phone::Instance().Record(kVungle, "ensureReceiver"); }
    void UpdateConsentStatus(bool consent) override { Network().NoteConsent(kVungle, consent); }
    void Init(const std::string& appId, const std::vector<std::string>&) override {
        Phone::Instance().Record(kVungle, "init", {appId});
        // The callback is read when the posted work runs, so `SetCallbacks` may come after `Init`.
        Phone::Instance().Post([this] {
            if (callbacks_.initialized) callbacks_.initialized();
        });
    }
    void SetCallbacks(Callbacks callbacks) override {
        Phone::Instance().Record(kVungle, "setCallbacks");
        callbacks_ = std::move(callbacks);
    }
    void LoadAd(const std::string& placement) override {
        // A new load replaces the placement's ad even if that one was ready.
        if (const int old = Find(placement)) Network().Dispose(old);
        // The finish record is held through a shared pointer because the listener is copied for
        // each call: the copies must all write to the same record, or what `completed` noted would
        // be lost by the time of `closed`.
        const int ad = Network().Create(
            kVungle, SimulatedAdNetwork::Kind::rewarded, placement,
            [this, placement, state = std::make_shared<FinishRecord>()](AdNews news, const std::string&) {
                switch (news) {
                    case AdNews::loaded:
                    case AdNews::failed:
                        // One callback serves both outcomes, and the flag says whether the
                        // placement can be played.
                        if (callbacks_.adPlayable) callbacks_.adPlayable(placement, news == AdNews::loaded);
                        return;
                    // A new showing starts with an empty record, so nothing from an earlier one is
                    // carried over.
                    case AdNews::impression:
                        *state = {};
                        if (callbacks_.adStarted) callbacks_.adStarted(placement);
                        return;
                    // Only noted here, as the application learns of it when the ad closes.
                    // Watching to the end hands over a completed view with 30 watched; skipping
                    // leaves both fields as the fresh record had them.
                    case AdNews::completed:
                        state->isCompletedView = true;
                        state->timeWatched = 30;
                        return;
                    case AdNews::clicked: state->wasCallToActionClicked = true; return;
                    case AdNews::closed:
                    // An ad that fails on being shown has had no impression, so it ends with an
                    // untouched record, which does not claim a completed view.
                    case AdNews::showFailed:
                        if (callbacks_.adFinished) callbacks_.adFinished(placement, *state);
                        return;
                    case AdNews::expired:
                        // Takes back the earlier answer that the placement was playable.
                        if (callbacks_.adPlayable) callbacks_.adPlayable(placement, false);
                        return;
                    case AdNews::closing: return;
                }
            });
        ads_[placement] = ad;
        Network().Load(ad);
    }
    bool IsAdvertAvailable(const std::string& placement) override {
        const int ad = Find(placement);
        return ad && Network().StateOf(ad) == SimulatedAdNetwork::State::ready;
    }
    void PlayAd(const std::string& placement) override { Network().Show(Find(placement)); }
    void AddLogHandler(void (*handler)(const std::string&)) override {
        Phone::Instance().Record(kVungle, "addLogHandler");
        logHandlers_.push_back(handler);
    }
    void SetLogEnable(bool enable) override {
        Phone::Instance().Record(kVungle, "setLogEnable", {enable ? "true" : "false"});
        if (!enable) return;
        // Handlers that are already registered get a line each time logging is turned on; one
        // added later waits for the next time.
        for (auto* handler : logHandlers_) handler("logging on (simulated)");
    }

private:
    static SimulatedAdNetwork& Network() { return SimulatedAdNetwork::Instance(); }
    int Find(const std::string& placement) const {
        const auto found = ads_.find(placement);
        return found == ads_.end() ? 0 : found->second;
    }

    Callbacks callbacks_;
    std::map<std::string, int> ads_;
    std::vector<void (*)(const std::string&)> logHandlers_;
};

constexpr const char* kKalderAds = "Kalder Ads";

// Loads by itself: the first question about a placement starts its first load, and a spent or
// failed ad is replaced without being asked for. The interface has no load call for the
// application to make.
class SimulatedKalderAds : public IKalderAds {
public:
    void SetDebugMode(bool on) override {
        Phone::Instance().Record(kKalderAds, "setDebugMode", {on ? "true" : "false"});
    }
    bool IsSupported() override { return true; }
    void Initialize(const std::string& gameId, bool) override {
        Phone::Instance().Record(kKalderAds, "initialize", {gameId});
        started_ = true;
    }
    bool IsReady(const std::string& placement) override {
        // Nothing is loaded before `Initialize`, so a question asked too early does not even
        // create a slot.
        if (!started_) return false;
        Slot& slot = slots_[placement];
        // The first question starts the load and so gets false; a later one gets true once the ad
        // has filled. The slot reference stays valid across the call because a map does not move
        // its entries, and `slot.ad` is read again afterwards.
        if (!slot.ad) Load(placement);
        return Network().StateOf(slot.ad) == SimulatedAdNetwork::State::ready;
    }
    void Show(const std::string& placement, std::function<void(int)> result) override {
        Slot& slot = slots_[placement];
        // The callback and the cleared mark must be in place before `Show`, as the news of this
        // showing is judged by them.
        slot.result = std::move(result);
        slot.finished = false;
        if (!Network().Show(slot.ad) && slot.result)
            Phone::Instance().Post([callback = slot.result] { callback(Failed); });
    }
    void SetMetaData(const std::string& category, const std::string& key, const std::string& value) override {
        // Consent goes to the shared table, where the other networks keep theirs. Only the exact
        // text "true" grants it; any other value counts as a refusal.
        if (category == "gdpr" && key == "consent") return Network().NoteConsent(kKalderAds, value == "true");
        Phone::Instance().Record(kKalderAds, "setMetaData", {category, key, value});
    }
    std::string Version() override { return "3.7.5-simulated"; }

private:
    // What one placement needs: its current ad, the callback of the showing in progress, and
    // whether that showing was watched to the end. The slot outlives its ads, which are replaced
    // one after another.
    struct Slot {
        int ad = 0;
        std::function<void(int)> result;
        bool finished = false;
    };

    static SimulatedAdNetwork& Network() { return SimulatedAdNetwork::Instance(); }

    // Also used from within the ad's own news, so the old ad may be the one whose listener is
    // running.
    void Load(const std::string& placement) {
        Slot& slot = slots_[placement];
        if (slot.ad) Network().Dispose(slot.ad);
        slot.ad = Network().Create(kKalderAds, SimulatedAdNetwork::Kind::rewarded, placement,
                                   [this, placement](AdNews news, const std::string&) { Hear(placement, news); });
        Network().Load(slot.ad);
    }

    // Follows one placement through its showings. Watching to the end gives `completed` and then
    // `closed`, which answers `Finished`; skipping gives `closed` alone, which answers `Skipped`.
    void Hear(const std::string& placement, AdNews news) {
        Slot& slot = slots_[placement];
        const auto answer = [&](int result) {
            // The callback is taken out of the slot before it is called, so it answers one showing
            // only, and a callback that starts another showing can store a new one without it
            // being wiped.
            if (const auto callback = std::exchange(slot.result, nullptr)) callback(result);
            Load(placement);  // A spent or failed ad is replaced by itself.
        };
        switch (news) {
            case AdNews::completed: slot.finished = true; return;
            case AdNews::closed: return answer(slot.finished ? Finished : Skipped);
            case AdNews::showFailed: return answer(Failed);
            case AdNews::failed:
                // No callback is due, as nothing was being shown. Only the load is tried again,
                // after the same wait as for ironSource.
                Phone::Instance().Post([this, placement] { Load(placement); }, kRewardedRetrySeconds);
                return;
            default: return;
        }
    }

    std::map<std::string, Slot> slots_;
    bool started_ = false;
};

constexpr const char* kTapligh = "Tapligh";
constexpr const char* kTaplighWrapper = "com.korvane.sdk.tapligh.TaplighWrapper";

/// Tapligh's Java wrapper: one interstitial and one rewarded video, whose news it sends as messages to the object
/// that it names in a static field.
class SimulatedTapligh {
public:
    // Serves both as the value of the Java static field and as the target of the messages, so the
    // two cannot drift apart.
    static constexpr const char* kReceiver = "TaplighAndroidBinding";

    static SimulatedTapligh& Instance() {
        static RunLocal<SimulatedTapligh> tapligh;
        return *tapligh;
    }

    static void Define() {
        JavaDefinition::Of(kTaplighWrapper)
            .StaticField("KALDER_GAME_OBJECT", std::string(kReceiver))
            .Static("getInstance",
                    [] {
                        // The Java object is made on the first request and handed out again after
                        // that. It holds no ad state of its own: the methods ignore it and work on
                        // the slots of the C++ instance.
                        JavaObject& instance = Instance().instance_;
                        if (!instance) instance = JavaClass(kTaplighWrapper).New();
                        return instance;
                    })
            .Method("initialize",
                    [](JavaObject, std::string token, std::string interstitial, std::string video) {
                        Phone::Instance().Record(kTapligh, "initialize", {token, interstitial, video});
                    })
            .Method("setTestMode",
                    [](JavaObject, bool test) {
                        Phone::Instance().Record(kTapligh, "setTestMode", {test ? "true" : "false"});
                    })
            .Method("loadInterstitial", [](JavaObject) { Instance().Load(Instance().interstitial_); })
            .Method("showInterstitial", [](JavaObject) { Instance().Show(Instance().interstitial_); })
            .Method("loadRewardedVideo", [](JavaObject) { Instance().Load(Instance().video_); })
            .Method("showRewardedVideo", [](JavaObject) { Instance().Show(Instance().video_); });
    }

private:
    // One of the two fixed ads. Its kind also decides how a closing is reported, as only a video
    // can be cut short.
    struct Slot {
        SimulatedAdNetwork::Kind kind;
        const char* prefix;  ///< Of its messages: "OnInterstitial" or "OnVideo".
        int ad = 0;
        bool finished = false;
    };

    static SimulatedAdNetwork& Network() { return SimulatedAdNetwork::Instance(); }
    // The message name is the prefix and the news put together: a video that finds no fill sends
    // "OnVideoLoadFailed".
    static void Send(const Slot& slot, const char* news) {
        Phone::Instance().PostMessage(kReceiver, std::string(slot.prefix) + news);
    }

    void Load(Slot& slot) {
        const bool video = slot.kind == SimulatedAdNetwork::Kind::rewarded;
        // A ready ad is kept and reported as loaded again, so each request gets an answer.
        if (slot.ad && Network().StateOf(slot.ad) == SimulatedAdNetwork::State::ready)
            return Send(slot, "LoadSucceeded");
        if (slot.ad) Network().Dispose(slot.ad);
        // The listener refers to the slot itself and not to a copy. Both slots are members of this
        // object and stay where they are for as long as it lives.
        slot.ad = Network().Create(kTapligh, slot.kind, video ? "rewarded video" : "interstitial",
                                   [this, &slot](AdNews news, const std::string&) { Hear(slot, news); });
        Network().Load(slot.ad);
    }

    void Show(Slot& slot) {
        slot.finished = false;
        // The store gives no news when it refuses an ad, so the failure is sent from here.
        if (!Network().Show(slot.ad)) Send(slot, "Failed");
    }

    void Hear(Slot& slot, AdNews news) {
        const bool video = slot.kind == SimulatedAdNetwork::Kind::rewarded;
        switch (news) {
            case AdNews::loaded: return Send(slot, "LoadSucceeded");
            case AdNews::failed: return Send(slot, "LoadFailed");
            case AdNews::showFailed: return Send(slot, "Failed");
            case AdNews::impression: return Send(slot, "Shown");
            case AdNews::clicked: return Send(slot, "Clicked");
            case AdNews::completed: slot.finished = true; return;
            // By now `completed` has either been noted or will not come. An interstitial sends
            // "OnInterstitialClosed"; a video sends "OnVideoFinished" when it was watched to the
            // end and "OnVideoCancelled" otherwise.
            case AdNews::closed:
                if (!video) return Send(slot, "Closed");
                return Send(slot, slot.finished ? "Finished" : "Cancelled");
            case AdNews::expired: return;
            case AdNews::closing: return;
        }
    }

    JavaObject instance_;
    Slot interstitial_{SimulatedAdNetwork::Kind::interstitial, "OnInterstitial"};
    Slot video_{SimulatedAdNetwork::Kind::rewarded, "OnVideo"};
};

constexpr const char* kAdMob = "AdMob";

// Keeps one ad of each kind, and each new request replaces the one before it, even a ready one.
// Banners put themselves on screen, while the other two wait to be shown.
class SimulatedAdMob : public IAdMob {
public:
    void SetTestDevices(const std::vector<std::string>& deviceIds) override {
        Phone::Instance().Record(kAdMob, "setTestDevices", deviceIds);
    }
    void Initialize(const std::string& appId) override { Phone::Instance().Record(kAdMob, "initialize", {appId}); }
    void SetGdprConsent(bool consent) override { Network().NoteConsent(kAdMob, consent); }
    void SetListeners(AdListener banner, AdListener interstitial, AdListener rewarded) override {
        bannerListener_ = std::move(banner);
        interstitialListener_ = std::move(interstitial);
        rewardedListener_ = std::move(rewarded);
    }

    void CreateSmartBanner(const std::string& unitId, BannerPlacement placement) override {
        DestroyBanner();
        // Depends on the order of the enumeration: the placements at the top must start at
        // `TopLeft`, with those at the bottom before it.
        const bool atTop = placement >= BannerPlacement::TopLeft;
        banner_ = Network().Create(kAdMob, SimulatedAdNetwork::Kind::banner, unitId,
                                   [this, atTop](AdNews news, const std::string& detail) {
                                       // The banner goes up before the application hears that it
                                       // has loaded. Clicks and impressions of a banner are not
                                       // passed on.
                                       if (news == AdNews::loaded) Network().Show(banner_, atTop);
                                       if (news == AdNews::loaded || news == AdNews::failed)
                                           Tell(bannerListener_, news, detail);
                                   });
        Network().Load(banner_);
    }
    void DestroyBanner() override {
        // The member is set to 0 as the number is handed over, so destroying twice disposes of the
        // ad once.
        if (banner_) Network().Dispose(std::exchange(banner_, 0));
    }

    void RequestInterstitial(const std::string& unitId) override {
        if (interstitial_) Network().Dispose(interstitial_);
        interstitial_ = Network().Create(
            kAdMob, SimulatedAdNetwork::Kind::interstitial, unitId,
            [this](AdNews news, const std::string& detail) { Tell(interstitialListener_, news, detail); });
        Network().Load(interstitial_);
    }
    bool IsInterstitialReady() override { return Network().StateOf(interstitial_) == SimulatedAdNetwork::State::ready; }
    void ShowInterstitial() override { Network().Show(interstitial_); }

    void RequestRewardedVideo(const std::string& unitId) override {
        if (rewarded_) Network().Dispose(rewarded_);
        rewarded_ = Network().Create(kAdMob, SimulatedAdNetwork::Kind::rewarded, unitId,
                                     [this](AdNews news, const std::string& detail) {
                                         // A video that cannot play closes without a reward.
                                         if (news == AdNews::showFailed) news = AdNews::closed;
                                         // The news of a reward carries "coins" in place of the
                                         // network's detail; other news keeps the detail it came
                                         // with.
                                         if (news == AdNews::completed) return Tell(rewardedListener_, news, "coins");
                                         Tell(rewardedListener_, news, detail);
                                     });
        Network().Load(rewarded_);
    }
    void ShowRewardedVideo() override {
        if (Network().Show(rewarded_)) return;
        const AdListener listener = rewardedListener_;
        // With no video ready the application gets `closed` without `completed`, the same end as a
        // skipped video, so code that waits for the end of the ad carries on without giving a
        // reward.
        Phone::Instance().Post([listener] {
            if (listener) listener(AdNews::closed, {});
        });
    }

private:
    static SimulatedAdNetwork& Network() { return SimulatedAdNetwork::Instance(); }
    static void Tell(const AdListener& listener, AdNews news, const std::string& detail) {
        // Calls a copy, as the listener may set new listeners and so replace the function that is
        // running.
        if (const AdListener copy = listener) copy(news, detail);
    }

    AdListener bannerListener_, interstitialListener_, rewardedListener_;
    int banner_ = 0, interstitial_ = 0, rewarded_ = 0;
};

constexpr const char* kAppLovin = "AppLovin";

// Reports by text message instead of callbacks: each piece of news becomes a word sent to the
// object that the application has named.
class SimulatedAppLovin : public IAppLovin {
public:
    void SetHasUserConsent(bool consent) override { Network().NoteConsent(kAppLovin, consent); }
    void SetSdkKey(const std::string& sdkKey) override { Phone::Instance().Record(kAppLovin, "setSdkKey", {sdkKey}); }
    void InitializeSdk() override { Phone::Instance().Record(kAppLovin, "initializeSdk"); }
    void SetVerboseLoggingOn(const std::string& on) override {
        Phone::Instance().Record(kAppLovin, "setVerboseLoggingOn", {on});
    }
    void SetUnityAdListener(const std::string& objectName) override {
        Phone::Instance().Record(kAppLovin, "setUnityAdListener", {objectName});
        // Read at each message, so naming another object redirects the news of ads that are
        // already loaded.
        listener_ = objectName;
    }
    std::string GetSdkVersion() override { return "9.14.6-simulated"; }

    void PreloadInterstitial() override {
        Replace(interstitial_, SimulatedAdNetwork::Kind::interstitial, [this](AdNews news) {
            switch (news) {
                case AdNews::loaded: return Send("LOADEDINTER");
                case AdNews::failed: return Send("LOADINTERFAILED");
                case AdNews::impression: return Send("DISPLAYEDINTER");
                case AdNews::clicked: return Send("CLICKED");
                case AdNews::closed: return Send("HIDDENINTER");
                // A failure to show uses the same word as a banner that did not load; an
                // interstitial or a video without fill has a word of its own.
                case AdNews::showFailed: return Send("LOADFAILED");
                default: return;
            }
        });
    }
    void ShowInterstitial() override {
        // Covers the refusal, for which the ad itself gives no news.
        if (!Network().Show(interstitial_)) Send("LOADFAILED");
    }

    void ShowAd(int, int y) override {
        // Only the exact value `kTop` means the top; any other height puts the banner at the
        // bottom, and the horizontal position is ignored.
        const bool atTop = y == kTop;
        Replace(banner_, SimulatedAdNetwork::Kind::banner, [this, atTop](AdNews news) {
            if (news == AdNews::loaded) {
                // Reads the member when the news arrives, by which time `Replace` has stored the
                // new banner's number in it.
                Network().Show(banner_, atTop);
                Send("LOADEDBANNER");
            }
            if (news == AdNews::failed) Send("LOADFAILED");
            if (news == AdNews::clicked) Send("CLICKED");
        });
    }
    void HideAd() override {
        // Hiding gives the banner up altogether, so `ShowAd` has to load a new one.
        if (banner_) Network().Dispose(std::exchange(banner_, 0));
    }

    void LoadRewardedInterstitial() override {
        Replace(rewarded_, SimulatedAdNetwork::Kind::rewarded, [this](AdNews news) {
            switch (news) {
                case AdNews::loaded: return Send("LOADEDREWARDED");
                case AdNews::failed: return Send("LOADREWARDEDFAILED");
                case AdNews::impression: return Send("VIDEOBEGAN");
                case AdNews::clicked: return Send("CLICKED");
                case AdNews::closed: return Send("VIDEOSTOPPED");
                case AdNews::showFailed: return Send("LOADFAILED");
                default: return;
            }
        });
    }
    void ShowRewardedInterstitial() override {
        if (!Network().Show(rewarded_)) Send("LOADFAILED");
    }

private:
    static SimulatedAdNetwork& Network() { return SimulatedAdNetwork::Instance(); }

    // The method name is the same for all news; the receiver tells them apart by the word alone.
    void Send(const char* word) { Phone::Instance().PostMessage(listener_, "onAppLovinEventReceived", word); }

    // Takes the member by reference, so the new number is in place before the load starts. A
    // banner stays `ready` while it is up and never reaches `showing`, so it is always disposed of
    // here and its card goes with it.
    void Replace(int& ad, SimulatedAdNetwork::Kind kind, std::function<void(AdNews)> hear) {
        // An ad on screen plays to its end, and its news still comes, while the next one loads.
        if (ad && Network().StateOf(ad) != SimulatedAdNetwork::State::showing) Network().Dispose(ad);
        ad = Network().Create(kAppLovin, kind, "default",
                              [hear = std::move(hear)](AdNews news, const std::string&) { hear(news); });
        Network().Load(ad);
    }

    std::string listener_;
    int interstitial_ = 0, banner_ = 0, rewarded_ = 0;
};

constexpr const char* kAmazon = "Amazon Mobile Ads";

// Passes on less than the store tells: the interstitial's listener hears of loading, failing and
// closing, and the banner's only of loading and failing.
class SimulatedAmazonAds : public IAmazonAds {
public:
    void Initialize(const std::string& appKey, bool, bool, bool) override {
        Phone::Instance().Record(kAmazon, "initialize", {appKey});
    }
    void SetListeners(AdListener banner, AdListener interstitial) override {
        bannerListener_ = std::move(banner);
        interstitialListener_ = std::move(interstitial);
    }
    void LoadInterstitial(int) override {
        if (interstitial_) Network().Dispose(interstitial_);
        interstitial_ =
            Network().Create(kAmazon, SimulatedAdNetwork::Kind::interstitial, "interstitial",
                             [this](AdNews news, const std::string& detail) {
                                 // A failure to show is reported as a failed load, the only kind
                                 // of failure that this adapter passes on.
                                 if (news == AdNews::showFailed) news = AdNews::failed;
                                 if (news == AdNews::loaded || news == AdNews::failed || news == AdNews::closed)
                                     Tell(interstitialListener_, news, detail);
                             });
        Network().Load(interstitial_);
    }
    void ShowInterstitial() override { Network().Show(interstitial_); }
    void ShowBanner(bool atTop, int) override {
        // Takes the previous banner down first, so there is at most one. The interstitial is not
        // affected by it.
        RemoveAds();
        banner_ = Network().Create(kAmazon, SimulatedAdNetwork::Kind::banner, "banner",
                                   [this, atTop](AdNews news, const std::string& detail) {
                                       if (news == AdNews::loaded) Network().Show(banner_, atTop);
                                       if (news == AdNews::loaded || news == AdNews::failed)
                                           Tell(bannerListener_, news, detail);
                                   });
        Network().Load(banner_);
    }
    void RemoveAds() override {
        if (banner_) Network().Dispose(std::exchange(banner_, 0));
    }

private:
    static SimulatedAdNetwork& Network() { return SimulatedAdNetwork::Instance(); }
    static void Tell(const AdListener& listener, AdNews news, const std::string& detail) {
        if (const AdListener copy = listener) copy(news, detail);
    }

    AdListener bannerListener_, interstitialListener_;
    int interstitial_ = 0, banner_ = 0;
};

constexpr const char* kLeadbolt = "Leadbolt";

// Keeps its ads by placement name. The name "video" stands for a rewarded video, and any other
// name for an interstitial.
class SimulatedAppTracker : public IAppTracker {
public:
    void StartSession(const std::string& apiKey, Listener listener) override {
        Phone::Instance().Record(kLeadbolt, "startSession", {apiKey});
        listener_ = std::move(listener);
    }
    void LoadModuleToCache(const std::string& placement) override {
        Slot& slot = slots_[placement];
        if (slot.ad) Network().Dispose(slot.ad);
        const bool video = placement == "video";
        slot.ad = Network().Create(
            kLeadbolt, video ? SimulatedAdNetwork::Kind::rewarded : SimulatedAdNetwork::Kind::interstitial, placement,
            [this, placement](AdNews news, const std::string& detail) { Hear(placement, news, detail); });
        Network().Load(slot.ad);
    }
    // Shows the ad that `LoadModuleToCache` has fetched and does not load one itself. With nothing
    // ready, the application hears `failed` with the text "nothing cached".
    void LoadModule(const std::string& placement) override {
        Slot& slot = slots_[placement];
        slot.finished = false;
        if (!Network().Show(slot.ad)) Post(placement, News::failed, false, "nothing cached");
    }

private:
    struct Slot {
        int ad = 0;
        bool finished = false;
    };

    static SimulatedAdNetwork& Network() { return SimulatedAdNetwork::Instance(); }

    void Post(const std::string& placement, News news, bool flag, const std::string& error) {
        const Listener listener = listener_;
        // The capture copies the strings and the listener, because the references passed in may be
        // gone when the posted call runs.
        if (listener) Phone::Instance().Post([=] { listener(placement, news, flag, error); });
    }

    void Hear(const std::string& placement, AdNews news, const std::string& detail) {
        const Listener listener = listener_;
        if (!listener) return;
        Slot& slot = slots_[placement];
        switch (news) {
            case AdNews::loaded: return listener(placement, News::cached, false, {});
            // The flag separates the two failures: true when the ad could not be fetched, false
            // when it could not be shown.
            case AdNews::failed: return listener(placement, News::failed, true, detail);
            case AdNews::showFailed: return listener(placement, News::failed, false, detail);
            case AdNews::impression: return listener(placement, News::loaded, false, {});
            case AdNews::completed: slot.finished = true; return;
            case AdNews::closed:
                // A video reports two things in this order: first `mediaFinished`, with true only
                // if it was watched to the end, and then `closed`. An interstitial reports
                // `closed` alone.
                if (placement == "video") listener(placement, News::mediaFinished, slot.finished, {});
                return listener(placement, News::closed, false, {});
            default: return;
        }
    }

    Listener listener_;
    std::map<std::string, Slot> slots_;
};

constexpr const char* kMdotM = "MdotM";

// Has a small vocabulary of its own for news: the impression and the closing of an ad have no word
// in it and are not passed on.
class SimulatedMdotM : public IMdotM {
public:
    void Init(const std::string& appKey, int, bool, bool, std::function<void(News)> listener) override {
        Phone::Instance().Record(kMdotM, "init", {appKey});
        listener_ = std::move(listener);
    }
    void RequestInterstitialAd() override {
        if (interstitial_) Network().Dispose(interstitial_);
        interstitial_ = Network().Create(kMdotM, SimulatedAdNetwork::Kind::interstitial, "interstitial",
                                         [this](AdNews news, const std::string&) {
                                             if (news == AdNews::loaded) Tell(News::interstitialReceived);
                                             // Failing to load and failing to show are the same
                                             // error to the application.
                                             if (news == AdNews::failed || news == AdNews::showFailed)
                                                 Tell(News::interstitialError);
                                             if (news == AdNews::clicked) Tell(News::adWillLeaveApplication);
                                         });
        Network().Load(interstitial_);
    }
    void ShowInterstitialAd() override { Network().Show(interstitial_); }
    void CreateBanner(int size, int location) override {
        Phone::Instance().Record(kMdotM, "createBanner", {std::to_string(size), std::to_string(location)});
        DestroyBanner();
        // Locations up to 2 are at the top, so 2 gives a top banner and 3 a bottom one.
        const bool atTop = location <= 2;
        banner_ = Network().Create(kMdotM, SimulatedAdNetwork::Kind::banner, "banner",
                                   [this, atTop](AdNews news, const std::string&) {
                                       if (news == AdNews::loaded) Network().Show(banner_, atTop);
                                       if (news == AdNews::failed) Tell(News::bannerError);
                                       if (news == AdNews::clicked) Tell(News::bannerClicked);
                                   });
        Network().Load(banner_);
    }
    void DestroyBanner() override {
        if (banner_) Network().Dispose(std::exchange(banner_, 0));
    }

private:
    static SimulatedAdNetwork& Network() { return SimulatedAdNetwork::Instance(); }
    void Tell(News news) {
        // The copy lets the listener call `Init` again, which replaces the stored one, while it is
        // still running.
        if (const auto listener = listener_) listener(news);
    }

    std::function<void(News)> listener_;
    int interstitial_ = 0, banner_ = 0;
};

constexpr const char* kAdBuddiz = "AdBuddiz";

// Keeps a single interstitial in stock. The application hears only of failed loads, by message;
// the rest is handled here.
class SimulatedAdBuddiz : public IAdBuddiz {
public:
    void CacheAds() override {
        // An ad that is loading, ready or on screen is kept, so this can be called at any time
        // without losing one. Only a missing or an idle ad leads to a new load.
        if (ad_ && Network().StateOf(ad_) != SimulatedAdNetwork::State::idle) return;
        if (ad_) Network().Dispose(ad_);
        ad_ = Network().Create(kAdBuddiz, SimulatedAdNetwork::Kind::interstitial, "full screen",
                               [this](AdNews news, const std::string& detail) {
                                   if (news == AdNews::failed)
                                       Phone::Instance().PostMessage("AdBuddizListener", "failToLoadAd", detail);
                                   // The store sets a spent ad to `idle` before it tells of the
                                   // closing, so the check at the top of `CacheAds` lets this call
                                   // through and the next ad starts loading.
                                   if (news == AdNews::closed) CacheAds();
                               });
        Network().Load(ad_);
    }
    void ShowAd() override {
        // When nothing is ready this only starts a load, if none is under way; the ad does not
        // appear by itself once it has arrived.
        if (!Network().Show(ad_)) CacheAds();
    }
    void ShowToast(const std::string& text) override { Phone::Instance().Record(kAdBuddiz, "showToast", {text}); }

private:
    static SimulatedAdNetwork& Network() { return SimulatedAdNetwork::Instance(); }

    int ad_ = 0;
};

constexpr const char* kTapjoy = "Tapjoy";

// Hands out the store's ad numbers as placement numbers, so the questions about a placement go
// straight to the store. It also keeps a balance of coins, to which each completed video adds one.
class SimulatedTapjoy : public ITapjoy {
public:
    void SetListener(Listener listener) override { listener_ = std::move(listener); }
    void Connect(const std::string& sdkKey) override {
        Phone::Instance().Record(kTapjoy, "connect", {sdkKey});
        // The simulated kit is connected at once; its news of it comes later, as always.
        connected_ = true;
        Phone::Instance().Post([this] {
            if (listener_.connect) listener_.connect(true);
        });
    }
    bool IsConnected() override { return connected_; }
    // The value is turned round: when the rules apply, the shared table notes a refusal, and when
    // they do not, a grant.
    void SetGdprApplies(bool applies) override { Network().NoteConsent(kTapjoy, !applies); }
    void SetDebugEnabled(bool on) override {
        Phone::Instance().Record(kTapjoy, "setDebugEnabled", {on ? "true" : "false"});
    }
    std::string Version() override { return "12.7.1-simulated"; }

    int CreatePlacement(const std::string& name) override {
        const bool video = name.starts_with("video_unit");
        // The listener needs the ad's number, which is known only once `Create` has returned. The
        // listener and its copies therefore share one integer that is filled in by the assignment.
        // The 0 is not seen, since `Create` itself sends no news.
        const auto id = std::make_shared<int>(0);
        *id = Network().Create(
            kTapjoy, video ? SimulatedAdNetwork::Kind::rewarded : SimulatedAdNetwork::Kind::interstitial, name,
            [this, video, id](AdNews news, const std::string& detail) { Hear(*id, video, news, detail); });
        return *id;
    }
    void RequestContent(int placement) override { Network().Load(placement); }
    void ShowContent(int placement) override { Network().Show(placement); }
    // The store knows only whether an ad is ready, so available and ready get the same answer.
    bool IsContentAvailable(int placement) override { return IsContentReady(placement); }
    bool IsContentReady(int placement) override {
        return Network().StateOf(placement) == SimulatedAdNetwork::State::ready;
    }
    std::string PlacementName(int placement) override { return Network().Placement(placement); }

    void TrackEvent(const std::string& name, long long value) override {
        Phone::Instance().Record(kTapjoy, "trackEvent", {name, std::to_string(value)});
    }
    void TrackEvent(const std::string& category, const std::string& name, const std::string& parameter1,
                    const std::string& parameter2, long long value) override {
        Phone::Instance().Record(kTapjoy, "trackEvent",
                                 {category, name, parameter1, parameter2, std::to_string(value)});
    }
    void TrackPurchaseInGooglePlayStore(const std::string& skuDetails, const std::string& purchaseData,
                                        const std::string& dataSignature, const std::string&) override {
        Phone::Instance().Record(kTapjoy, "trackPurchaseInGooglePlayStore", {skuDetails, purchaseData, dataSignature});
    }
    void TrackPurchaseInAppleAppStore(const std::string& productId, const std::string& currencyCode, double price,
                                      const std::string& transactionId, const std::string&) override {
        Phone::Instance().Record(kTapjoy, "trackPurchaseInAppleAppStore",
                                 {productId, currencyCode, std::to_string(price), transactionId});
    }
    void GetCurrencyBalance() override {
        // The balance is read when the answer is delivered, so coins spent between the question
        // and the answer are already taken off.
        Phone::Instance().Post([this] {
            if (listener_.balance) listener_.balance("coins", balance_);
        });
    }
    void SpendCurrency(int amount) override {
        Phone::Instance().Record(kTapjoy, "spendCurrency", {std::to_string(amount)});
        balance_ -= amount;
    }

private:
    static SimulatedAdNetwork& Network() { return SimulatedAdNetwork::Instance(); }

    // Spreads the store's news over the separate callbacks, each of which may be unset.
    void Hear(int placement, bool video, AdNews news, const std::string& detail) {
        switch (news) {
            case AdNews::loaded:
                // A load that fills gives two callbacks: the request has succeeded, and then the
                // content is ready.
                if (listener_.requestSuccess) listener_.requestSuccess(placement);
                if (listener_.contentReady) listener_.contentReady(placement);
                return;
            case AdNews::failed:
                if (listener_.requestFailure) listener_.requestFailure(placement, detail);
                return;
            case AdNews::impression:
                if (listener_.contentShow) listener_.contentShow(placement);
                if (video && listener_.videoStart) listener_.videoStart();
                return;
            case AdNews::completed:
                // The coin is added before the callback, so an application that asks for its
                // balance from there gets the new figure.
                ++balance_;
                if (listener_.videoComplete) listener_.videoComplete();
                return;
            case AdNews::showFailed:
                // A video reports the error and nothing more. Without that callback, or for an
                // interstitial, the failure falls through to the dismissal, so the application
                // still learns that the content is over.
                if (video && listener_.videoError) return listener_.videoError(detail);
                [[fallthrough]];
            case AdNews::closed:
                if (listener_.contentDismiss) listener_.contentDismiss(placement);
                return;
            default: return;
        }
    }

    Listener listener_;
    bool connected_ = false;
    int balance_ = 0;
};

// Registers the whole set in one step. Most networks are offered as services behind their
// interfaces; the last two calls define Java classes, for code that reaches an ad through Java.
// The Audience Network is reached both ways, and both use the same network name, so they share one
// script. Callbacks posted by these objects hold a plain pointer to them, so each object must
// outlive its posted work.
const StandIn kAdNetwork("ad network", [](Phone&) {
    Service<IKalderAds>::Provide(std::make_shared<SimulatedKalderAds>());
    Service<IAdMob>::Provide(std::make_shared<SimulatedAdMob>());
    Service<IAppLovin>::Provide(std::make_shared<SimulatedAppLovin>());
    Service<IAmazonAds>::Provide(std::make_shared<SimulatedAmazonAds>());
    Service<IAppTracker>::Provide(std::make_shared<SimulatedAppTracker>());
    Service<IMdotM>::Provide(std::make_shared<SimulatedMdotM>());
    Service<IAdBuddiz>::Provide(std::make_shared<SimulatedAdBuddiz>());
    Service<ITapjoy>::Provide(std::make_shared<SimulatedTapjoy>());
    Service<IVungle>::Provide(std::make_shared<SimulatedVungle>());
    Service<IMoPub>::Provide(std::make_shared<SimulatedMoPub>());
    Service<IAudienceNetwork>::Provide(std::make_shared<SimulatedAudienceNetwork>());
    Service<IIronSource>::Provide(std::make_shared<SimulatedIronSource>());
    DefineRewardedVideoAd();
    SimulatedTapligh::Define();
});

}  // namespace
}  // namespace platform::desktop
