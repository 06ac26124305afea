#include "platform/desktop/phone/ad_network.h"

#include "platform/core/run_local.h"
#include "platform/desktop/phone/phone.h"
#include "platform/render/screen.h"
#include "platform/services/java_definition.h"
#include "platform/services/service.h"

namespace platform::desktop {
namespace {

constexpr const char* kNoFill = "No fill";
constexpr const char* kShowFailed = "The ad could not be played";

const char* TitleOf(SimulatedAdNetwork::Kind kind) {
    return kind == SimulatedAdNetwork::Kind::rewarded ? "Rewarded video" : "Advertisement";
}

}  // namespace

SimulatedAdNetwork& SimulatedAdNetwork::Instance() {
    static RunLocal<SimulatedAdNetwork> network;
    return *network;
}

int SimulatedAdNetwork::Create(std::string network, Kind kind, std::string placement, AdListener listener) {
    Phone::Instance().Record(network, "create", {TitleOf(kind), placement});
    ads_[++lastId_] = {std::move(network), kind, std::move(placement), std::move(listener)};
    return lastId_;
}

void SimulatedAdNetwork::Load(int id) {
    const auto found = ads_.find(id);
    if (found == ads_.end() || found->second.state != State::idle) return;
    Ad& ad = found->second;
    Phone::Instance().Record(ad.network, "load", {ad.placement});
    const Script& script = ScriptOf(ad.network);
    ad.state = State::loading;
    Phone::Instance().Post(
        [this, id, fill = script.fill] {
            const auto at = ads_.find(id);
            if (at == ads_.end() || at->second.state != State::loading) return;
            at->second.state = fill ? State::ready : State::idle;
            if (fill && at->second.kind == Kind::banner) Tell(id, AdNews::impression);
            const AdListener listener = at->second.listener;
            if (listener) listener(fill ? AdNews::loaded : AdNews::failed, fill ? "" : kNoFill);
        },
        script.loadSeconds);
}

SimulatedAdNetwork::State SimulatedAdNetwork::StateOf(int ad) const {
    const auto found = ads_.find(ad);
    return found == ads_.end() ? State::idle : found->second.state;
}

const std::string& SimulatedAdNetwork::Placement(int ad) const {
    static const std::string none;
    const auto found = ads_.find(ad);
    return found == ads_.end() ? none : found->second.placement;
}

bool SimulatedAdNetwork::Show(int id, bool atTop) {
    const auto found = ads_.find(id);
    if (found == ads_.end() || found->second.state != State::ready) return false;
    Ad& ad = found->second;
    Phone& phone = Phone::Instance();
    phone.Record(ad.network, "show", {ad.placement});
    if (ad.kind == Kind::banner) {
        if (ad.card) phone.Withdraw(ad.card);
        ad.buttons = {kVisit};
        ad.atTop = atTop;
        ad.card = phone.Show({.source = ad.network + " (simulated)",
                              .style = atTop ? CardStyle::TopBanner : CardStyle::BottomBanner,
                              .title = "Ad: " + ad.placement,
                              .buttons = {kVisit},
                              .answered = [this, id](const CardAnswer& answer) { Answered(id, answer.button); }});
        return true;
    }
    if (ScriptOf(ad.network).failShows) {
        ad.state = State::idle;
        Tell(id, AdNews::showFailed, kShowFailed);
        return true;
    }
    ad.state = State::showing;
    ad.buttons = ad.kind == Kind::rewarded ? std::vector<std::string>{kWatchToTheEnd, kSkip, kVisit}
                                           : std::vector<std::string>{kClose, kVisit};
    ad.card = phone.Show({.source = ad.network + " (simulated)",
                          .style = CardStyle::FullScreen,
                          .title = TitleOf(ad.kind),
                          .text = "A simulated ad for " + ad.placement,
                          .buttons = ad.buttons,
                          .answered = [this, id](const CardAnswer& answer) { Answered(id, answer.button); }});
    Tell(id, AdNews::impression);
    return true;
}

void SimulatedAdNetwork::Answered(int id, int button) {
    const auto found = ads_.find(id);
    if (found == ads_.end()) return;
    Ad& ad = found->second;
    ad.card = 0;
    const std::string label = button >= 0 && button < static_cast<int>(ad.buttons.size()) ? ad.buttons[button] : kClose;
    if (ad.kind == Kind::banner) {
        // A click opens the advertiser's page; the banner stays.
        const bool atTop = ad.atTop;
        const AdListener listener = ad.listener;
        if (listener) listener(AdNews::clicked, {});
        if (ads_.contains(id)) Show(id, atTop);
        return;
    }
    ad.state = State::idle;
    if (!ad.listener) return;
    AdListener listener = ad.listener;
    if (label == kVisit) listener(AdNews::clicked, {});
    if (label == kWatchToTheEnd) listener(AdNews::completed, {});
    if (!ads_.contains(id)) return;
    listener(AdNews::closing, {});
    if (ads_.contains(id)) listener(AdNews::closed, {});
}

void SimulatedAdNetwork::Hide(int id) {
    const auto found = ads_.find(id);
    if (found == ads_.end() || !found->second.card) return;
    Phone::Instance().Withdraw(std::exchange(found->second.card, 0));
}

bool SimulatedAdNetwork::IsCapped(std::string_view network, std::string_view placement) {
    return std::ranges::find(ScriptOf(network).cappedPlacements, placement) != ScriptOf(network).cappedPlacements.end();
}

void SimulatedAdNetwork::Dispose(int id) {
    const auto found = ads_.find(id);
    if (found == ads_.end()) return;
    Phone::Instance().Record(found->second.network, "dispose", {found->second.placement});
    if (found->second.card) Phone::Instance().Withdraw(found->second.card);
    ads_.erase(found);
}

void SimulatedAdNetwork::NoteConsent(std::string_view network, bool granted) {
    Phone::Instance().Record(network, "consent", {granted ? "granted" : "refused"});
    consents_[std::string(network)] = granted;
}

std::optional<bool> SimulatedAdNetwork::ConsentOf(std::string_view network) const {
    const auto found = consents_.find(network);
    return found == consents_.end() ? std::nullopt : std::optional<bool>(found->second);
}

int SimulatedAdNetwork::Showing(Kind kind) const {
    int count = 0;
    for (const auto& [id, ad] : ads_) count += ad.kind == kind && ad.card != 0;
    return count;
}

void SimulatedAdNetwork::Tell(int id, AdNews news, std::string detail, float delay) {
    Phone::Instance().Post(
        [this, id, news, detail = std::move(detail)] {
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

class SimulatedAudienceNetwork : public IAudienceNetwork {
public:
    void AddTestDevice(const std::string& deviceId) override {
        Phone::Instance().Record(kAudienceNetwork, "addTestDevice", {deviceId});
    }
    std::string SdkBuildVersion() override { return "6.2.0-simulated"; }
    void Prepare() override {}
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
    void ShowBannerAt(int ad, float offset) override { Network().Show(ad, offset <= 0); }
    float BannerHeight(BannerSize size) override { return size == BannerSize::height90 ? 90.0f : 50.0f; }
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
    JavaDefinition::Of(kAdError).Field("message").Method(
        "getErrorMessage", [](JavaObject self) { return self.Get<std::string>("message"); });
    JavaDefinition::Of(kRewardedVideoAd)
        .Field("ad", 0)
        .Field("listener")
        .Constructor([](JavaObject self, JavaObject /*activity*/, std::string placement) {
            const AdListener tell = [self](AdNews news, const std::string& detail) {
                const JavaObject listener = self.Get<JavaObject>("listener");
                if (!listener) return;
                switch (news) {
                    case AdNews::loaded: return listener.Call("onAdLoaded", self);
                    case AdNews::failed:
                    case AdNews::showFailed: {
                        JavaObject error = JavaClass(kAdError).New();
                        error.Set("message", detail);
                        return listener.Call("onError", self, error);
                    }
                    case AdNews::impression: return listener.Call("onLoggingImpression", self);
                    case AdNews::clicked: return listener.Call("onAdClicked", self);
                    case AdNews::completed: return listener.Call("onRewardedVideoCompleted");
                    case AdNews::closed: return listener.Call("onRewardedVideoClosed");
                    case AdNews::closing: return;
                }
            };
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

class SimulatedIronSource : public IIronSource {
public:
    void Init(const std::string& appKey) override {
        Phone::Instance().Record(kIronSource, "init", {appKey});
        LoadRewarded();
    }
    void SetUserId(const std::string& userId) override { Phone::Instance().Record(kIronSource, "setUserId", {userId}); }
    void SetConsent(bool consent) override { Network().NoteConsent(kIronSource, consent); }
    void SetSegment(const std::map<std::string, std::string>& custom,
                    std::function<void(const std::string&)> received) override {
        std::vector<std::string> pairs;
        for (const auto& [key, value] : custom) pairs.push_back(key + "=" + value);
        Phone::Instance().Record(kIronSource, "setSegment", pairs);
        if (received) Phone::Instance().Post([received] { received("simulated players"); });
    }
    void SetClientSideCallbacks(bool) override {}
    void SetAdaptersDebug(bool) override {}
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
            if (listener) Phone::Instance().Post([listener] { listener(AdNews::loaded, {}); });
            return;
        }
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
        if (banner_) Network().Dispose(banner_);
        banner_ = Network().Create(kIronSource, SimulatedAdNetwork::Kind::banner, "DefaultBanner",
                                   Relay(&SimulatedIronSource::bannerListener_));
        Network().Load(banner_);
        bannerWanted_ = true;
    }
    void DisplayBanner() override {
        bannerWanted_ = true;
        Network().Show(banner_);
    }
    void HideBanner() override {
        bannerWanted_ = false;
        Network().Hide(banner_);
    }
    void DestroyBanner() override {
        Network().Dispose(banner_);
        banner_ = 0;
    }

private:
    static SimulatedAdNetwork& Network() { return SimulatedAdNetwork::Instance(); }
    static bool Ready(int ad) { return ad && Network().StateOf(ad) == SimulatedAdNetwork::State::ready; }

    AdListener Relay(AdListener SimulatedIronSource::*listener) {
        return [this, listener](AdNews news, const std::string& detail) {
            // The plug-in puts a loaded banner on screen by itself.
            if (listener == &SimulatedIronSource::bannerListener_ && news == AdNews::loaded && bannerWanted_)
                Network().Show(banner_);
            if (this->*listener) (this->*listener)(news, detail);
            if (listener != &SimulatedIronSource::rewardedListener_) return;
            if (news == AdNews::closed) LoadRewarded();
            if (news == AdNews::failed) Phone::Instance().Post([this] { LoadRewarded(); }, kRewardedRetrySeconds);
        };
    }

    void LoadRewarded() {
        if (rewarded_) Network().Dispose(rewarded_);
        rewarded_ = Network().Create(kIronSource, SimulatedAdNetwork::Kind::rewarded, "DefaultRewardedVideo",
                                     Relay(&SimulatedIronSource::rewardedListener_));
        Network().Load(rewarded_);
    }

    static void ShowOrFail(int ad, const AdListener& listener) {
        if (Network().Show(ad) || !listener) return;
        Phone::Instance().Post([listener] { listener(AdNews::showFailed, "No ads to show"); });
    }

    AdListener interstitialListener_, rewardedListener_, bannerListener_;
    int interstitial_ = 0, rewarded_ = 0, banner_ = 0;
    bool bannerWanted_ = false;
};

constexpr const char* kMoPub = "MoPub";

class SimulatedMoPub : public IMoPub {
public:
    void InitializeSdk(const std::string& adUnitId, std::function<void()> initialized) override {
        Phone::Instance().Record(kMoPub, "initializeSdk", {adUnitId});
        if (initialized) Phone::Instance().Post(std::move(initialized));
    }
    void GrantConsent() override { Network().NoteConsent(kMoPub, true); }
    void RevokeConsent() override { Network().NoteConsent(kMoPub, false); }
    void LoadPlugins(const std::string&, const std::string&, const std::string&) override {}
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
        if (Network().Show(Find(rewarded_, adUnitId)) || !rewardedListener_) return;
        AdListener listener = rewardedListener_;
        Phone::Instance().Post([listener] { listener(AdNews::showFailed, "No video loaded"); });
    }

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override {
        bannerAtTop_ = position == BannerPosition::TopCenter;
        Request(banners_, SimulatedAdNetwork::Kind::banner, adUnitId, bannerListener_);
    }
    void ShowBanner(const std::string& adUnitId) override { Network().Show(Find(banners_, adUnitId), bannerAtTop_); }
    void DestroyBanner(const std::string& adUnitId) override {
        Network().Dispose(Find(banners_, adUnitId));
        banners_.erase(adUnitId);
    }

private:
    using Ads = std::map<std::string, int>;

    static SimulatedAdNetwork& Network() { return SimulatedAdNetwork::Instance(); }
    static int Find(const Ads& ads, const std::string& adUnitId) {
        const auto found = ads.find(adUnitId);
        return found == ads.end() ? 0 : found->second;
    }
    static bool Ready(const Ads& ads, const std::string& adUnitId) {
        const int ad = Find(ads, adUnitId);
        return ad && Network().StateOf(ad) == SimulatedAdNetwork::State::ready;
    }

    void Request(Ads& ads, SimulatedAdNetwork::Kind kind, const std::string& adUnitId, const AdListener& listener) {
        if (Ready(ads, adUnitId)) return;
        if (const int old = Find(ads, adUnitId)) Network().Dispose(old);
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

class SimulatedVungle : public IVungle {
public:
    void EnsureReceiver() override {}
    void Init(const std::string& appId, const std::vector<std::string>&) override {
        Phone::Instance().Record(kVungle, "init", {appId});
        Phone::Instance().Post([this] {
            if (callbacks_.initialized) callbacks_.initialized();
        });
    }
    void SetCallbacks(Callbacks callbacks) override { callbacks_ = std::move(callbacks); }
    void LoadAd(const std::string& placement) override {
        if (const int old = Find(placement)) Network().Dispose(old);
        const int ad = Network().Create(
            kVungle, SimulatedAdNetwork::Kind::rewarded, placement,
            [this, placement, state = std::make_shared<FinishRecord>()](AdNews news, const std::string&) {
                switch (news) {
                    case AdNews::loaded:
                    case AdNews::failed:
                        if (callbacks_.adPlayable) callbacks_.adPlayable(placement, news == AdNews::loaded);
                        return;
                    case AdNews::impression:
                        *state = {};
                        if (callbacks_.adStarted) callbacks_.adStarted(placement);
                        return;
                    case AdNews::completed:
                        state->isCompletedView = true;
                        state->timeWatched = 30;
                        return;
                    case AdNews::clicked: state->wasCallToActionClicked = true; return;
                    case AdNews::closed:
                    case AdNews::showFailed:
                        if (callbacks_.adFinished) callbacks_.adFinished(placement, *state);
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
    void AddLogHandler(void (*handler)(const std::string&)) override { logHandlers_.push_back(handler); }
    void SetLogEnable(bool enable) override {
        if (!enable) return;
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

class SimulatedKalderAds : public IKalderAds {
public:
    void SetDebugMode(bool) override {}
    bool IsSupported() override { return true; }
    void Initialize(const std::string& gameId, bool) override {
        Phone::Instance().Record(kKalderAds, "initialize", {gameId});
        started_ = true;
    }
    bool IsReady(const std::string& placement) override {
        if (!started_) return false;
        Slot& slot = slots_[placement];
        if (!slot.ad) Load(placement);
        return Network().StateOf(slot.ad) == SimulatedAdNetwork::State::ready;
    }
    void Show(const std::string& placement, std::function<void(int)> result) override {
        Slot& slot = slots_[placement];
        slot.result = std::move(result);
        slot.finished = false;
        if (!Network().Show(slot.ad) && slot.result)
            Phone::Instance().Post([callback = slot.result] { callback(Failed); });
    }
    void SetMetaData(const std::string& category, const std::string& key, const std::string& value) override {
        if (category == "gdpr" && key == "consent") Network().NoteConsent(kKalderAds, value == "true");
    }
    std::string Version() override { return "3.7.5-simulated"; }

private:
    struct Slot {
        int ad = 0;
        std::function<void(int)> result;
        bool finished = false;
    };

    static SimulatedAdNetwork& Network() { return SimulatedAdNetwork::Instance(); }

    void Load(const std::string& placement) {
        Slot& slot = slots_[placement];
        if (slot.ad) Network().Dispose(slot.ad);
        slot.ad = Network().Create(kKalderAds, SimulatedAdNetwork::Kind::rewarded, placement,
                                   [this, placement](AdNews news, const std::string&) { Hear(placement, news); });
        Network().Load(slot.ad);
    }

    void Hear(const std::string& placement, AdNews news) {
        Slot& slot = slots_[placement];
        const auto answer = [&](int result) {
            if (const auto callback = std::exchange(slot.result, nullptr)) callback(result);
            Load(placement);  // A spent or failed ad is replaced by itself.
        };
        switch (news) {
            case AdNews::completed: slot.finished = true; return;
            case AdNews::closed: return answer(slot.finished ? Finished : Skipped);
            case AdNews::showFailed: return answer(Failed);
            case AdNews::failed:
                Phone::Instance().Post([this, placement] { Load(placement); }, kRewardedRetrySeconds);
                return;
            default: return;
        }
    }

    std::map<std::string, Slot> slots_;
    bool started_ = false;
};

const StandIn kAdNetwork("ad network", [](Phone&) {
    Service<IKalderAds>::Provide(std::make_shared<SimulatedKalderAds>());
    Service<IVungle>::Provide(std::make_shared<SimulatedVungle>());
    Service<IMoPub>::Provide(std::make_shared<SimulatedMoPub>());
    Service<IAudienceNetwork>::Provide(std::make_shared<SimulatedAudienceNetwork>());
    Service<IIronSource>::Provide(std::make_shared<SimulatedIronSource>());
    DefineRewardedVideoAd();
});

}  // namespace
}  // namespace platform::desktop
