// Making the adapters of the provider table, and leaving out those that the configuration excludes.

#include <algorithm>

#include "platform/core/text.h"
#include "platform/storage/stored_settings.h"
#include "sdk/ads/qx_activity_tracker.h"
#include "sdk/ads/qx_ad_tracker.h"
#include "sdk/ads/qx_free_points_earning.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/crosspromo/cross_promo_contracts.h"
#include "sdk/facade/platform_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/parameter_keys.h"
#include "sdk/foundation/qx_native_utils.h"

namespace sdk {
namespace {

/// The SDK's own version, which the exclusion lists can name.
constexpr const char* kSdkVersion = "2.107.1";
/// Seconds that a start or a cache request stays on the activity overlay.
constexpr float kActivitySeconds = 1.5f;
/// The tags of the house ads.
constexpr const char* kCrossPromoTags[] = {"AA", "PWF", "CP"};

// The cast itself is the test, so a provider counts as house ads by the interface it implements,
// whichever tag it was registered under.
bool IsCrossPromo(const Ref<IProvider>& provider) { return static_cast<bool>(provider.As<ICrossPromoProvider>()); }

/// "a-b;c-d" as pairs; items that are not two parts are dropped.
std::vector<std::pair<std::string, std::string>> SplitPairs(const std::string& text) {
    // Both splits drop empty parts, so "AB-1.0;;CD" gives one pair, AB with 1.0. "AB-x-y" has
    // three parts and is dropped too, which means that neither a tag nor a value can contain a
    // dash. The order of the list and repeated tags are kept.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string& item : Split(text, ';', EmptyParts::Drop)) {
        const StringList parts = Split(item, '-', EmptyParts::Drop);
        if (parts.size() == 2) pairs.emplace_back(parts[0], parts[1]);
    }
    return pairs;
}

}  // namespace

// Runs its body once: the first house tag in the table marks the work as done, and a second call
// returns before anything is subscribed twice. A part lacking either interface is left out of the
// table, so a later call tries again.
void PlatformQuorix::InitCrossPromoMechanism() {
    if (providers_->GetProviders().contains(kCrossPromoTags[0])) return;
    const Ref<Component> part = CreatePart("QXCrossPromoProvider", "QXCrossPromoProvider");
    const Ref<IProvider> provider = part.As<IProvider>();
    const Ref<ICrossPromoProvider> house = part.As<ICrossPromoProvider>();
    if (!provider || !house) return;

    // The first tag goes in before the start, so a nested call made while the part initialises
    // would already find it and return. The other two tags follow at the end and point to the same
    // provider object.
    providers_->Add(kCrossPromoTags[0], provider);
    house->InitializeOnStart(Owner());
    // The cross promo object is looked up after InitializeOnStart and may be absent. In that case
    // the three subscriptions below are skipped, and the queued steps stay in their list.
    crossPromo_ = ICrossPromo::Find();
    if (crossPromo_) {
        crossPromo_->ConfigUpdateEvent.Subscribe(this, &PlatformQuorix::UpdateConfiguration);
        crossPromo_->InterstitialWillShowEvent.Subscribe(this, &PlatformQuorix::OnInterstitialWillShow);
        crossPromo_->CrossPromoAfterInitEvent.Subscribe(this, [this] {
            // The exchange empties the list before the first step runs. Each step therefore runs
            // once even if the event is raised again, and a step that queues another one adds it
            // to the new list and not to the one being walked.
            for (const auto step : std::exchange(stepsAfterCrossPromoInit_, {})) (this->*step)();
        });
    }
    provider->FalseBackFromBackgroundEvent.Subscribe(this, &PlatformQuorix::BlockBackFromBackground);
    if (const auto ads = provider.As<IAdsProvider>()) ListenToAds(*ads);
    if (const auto videos = provider.As<IVideoTracking>()) {
        videos->VideoCachedSuccessfulEvent.Subscribe(this, &PlatformQuorix::OnVideoAvailable);
        // The request event carries a variant as second argument, which is dropped here. These
        // handlers call the facade directly and count nothing in the ad tracker, unlike those of
        // ListenToTracking.
        videos->GetVideoRequestEvent.Subscribe(
            this, [this](const std::string& tag, const std::string&) { OnVideoRequested(tag); });
        videos->VideoDisplayEvent.Subscribe(this, &PlatformQuorix::OnVideoDisplayed);
        videos->VideoClickEvent.Subscribe(this, &PlatformQuorix::OnVideoClicked);
    }
    ListenToTouches(provider);
    providers_->Add(kCrossPromoTags[1], provider);
    providers_->Add(kCrossPromoTags[2], provider);
}

void PlatformQuorix::ListenToAds(IAdsProvider& provider) {
    provider.EndOfAdEvent.Subscribe(this, &PlatformQuorix::EndOfAd);
    provider.AdFailEvent.Subscribe(this, &PlatformQuorix::AdFail);
    provider.EndOfMoreGamesEvent.Subscribe(this, &PlatformQuorix::EndOfMoreGames);
}

// Touch locking is optional for an adapter. One that lacks the interface is passed over silently.
void PlatformQuorix::ListenToTouches(const Ref<IProvider>& provider) {
    const Ref<ITouchesDisablingPossible> touches = provider.As<ITouchesDisablingPossible>();
    if (!touches) return;
    touches->TouchesEnableEvent.Subscribe(this, &PlatformQuorix::OnEnableAllTouches);
    touches->TouchesDisableEvent.Subscribe(this, &PlatformQuorix::OnDisableAllTouches);
}

void PlatformQuorix::TryManualInitProvider(const std::string& providerTag) {
    const Ref<PlatformQuorix> manager = Instance();
    // Only the presence of the stored ads consent is tested here, not its value: a player who
    // refused has answered too. What the answer permits is worked out later, in ProviderConsent.
    if (!manager || !manager->providers_ || !StoredSettings::Has(StoredPrefsKeys::QX_CONSENT_ADS)) return;
    const auto* row = manager->providers_->GetProvidersData().Find(providerTag);
    // A tag without a row in the table is ignored. The tag asked for is passed on beside the row,
    // because InitProvider checks the block list against it.
    if (row) manager->InitProvider(providerTag, **row);
}

void PlatformQuorix::InitProvidersManually() { providers_->InitProvidersManually(); }

// Returns the provider only when it was started in full. Null covers several outcomes: blocked,
// already running, no adapter, all its ad kinds disabled, or mediated. In the mediated case the
// provider may still have been started for tracking and put in the table, so null does not always
// mean that nothing runs.
Ref<IProvider> PlatformQuorix::InitProvider(const std::string& providerTag, const QXProvider& providerData) {
    KVLogger::Info(fmt::format("InitProvider {} {}", providerTag, providerData.className), this);
    // The block list is matched with the tag that the caller asked for, while the check for a
    // running provider below uses the tag of the row.
    if (std::ranges::find(blockedProviders_, providerTag) != blockedProviders_.end()) {
        KVLogger::Info("QX Init Provider blocked: " + providerTag);
        return nullptr;
    }
    if (providers_->GetProviders().contains(providerData.tag)) {
        if (KVLogger::DEBUG()) Log::Error("QX Init Provider {} is running already", providerData.tag);
        return nullptr;
    }
    const Ref<IProvider> provider = CreatePart(providerData.className, providerData.className).As<IProvider>();
    if (!provider) {
        if (KVLogger::DEBUG()) Log::Error("QX Init Provider: no adapter of the class {}", providerData.className);
        return nullptr;
    }

    const bool isMediated = Quorix::GetParameter("QX_USE_MEDIATION") == "TRUE" && providerData.useInMediation;
    // The disabled check stands first because it also sets the enable flags on the adapter, and it
    // has to run for mediated providers as well. Under mediation only the type mix goes on from
    // here; a provider of another type is dropped.
    if (CheckThatProviderIsDisabled(provider, providerData) ||
        (isMediated && providerData.type != QXProviderType::mix)) {
        return nullptr;
    }
    // Keys are read only once the provider is known to be wanted, so a disabled provider with a
    // missing key does not bring up the quit popup.
    const StringList ids = ProviderKeyValues(providerData);
    // Consent is handed over before either kind of initialisation, so that the adapter knows the
    // answer when it starts.
    if (const auto consent = provider.As<IConsent>()) consent->SetConsent(ProviderConsent(providerData));

    // The lambda captures by reference and is called only inside this method. The routine it
    // starts outlives the method, and so receives the id by value.
    const auto startActivity = [&] {
        const int id =
            QXActivityTracker::StartTrackPluginActivityAndGetId(QXActivityType::init_provider, providerData.tag);
        StartRoutine(WaitBeforeProviderIsInitialized(id));
    };
    if (isMediated) {
        // A mediated provider of type mix is started for its tracking alone. It gets its row's tag
        // in the table, but no ad events are subscribed and no alternative tags or free points are
        // registered.
        if (const auto tracking = provider.As<IProviderTracking>()) {
            tracking->InitializeTracking(Owner(), ids);
            startActivity();
            providers_->Add(providerData.tag, provider);
        }
        return nullptr;
    }

    provider->Initialize(Owner(), ids);
    startActivity();
    provider->FalseBackFromBackgroundEvent.Subscribe(this, &PlatformQuorix::BlockBackFromBackground);
    ListenToTracking(provider, providerTag, providerData);
    if (const auto ads = provider.As<IAdsProvider>()) ListenToAds(*ads);
    ListenToTouches(provider);
    // Registration precedes TryShowFirstAd, so the provider is in the table under its tags by the
    // time a first ad is tried.
    RegisterProvider(provider, providerData);
    if (provider.As<IAdsProvider>()) TryShowFirstAd();
    return provider;
}

// Copies the row's switches onto the adapter and tells whether nothing is left to show. With ads
// off and banners on, offered is 2 and disabled is 1, so the provider stays. With both off it is 2
// and 2, and the provider is dropped.
bool PlatformQuorix::CheckThatProviderIsDisabled(const Ref<IProvider>& provider, const QXProvider& providerData) {
    int offered = 0;
    int disabled = 0;
    if (provider.As<IAdsProvider>()) {
        ++offered;
        if (!providerData.enableAds) {
            provider->isProviderEnable = false;
            ++disabled;
        }
    }
    if (const auto banners = provider.As<IBannerProvider>()) {
        ++offered;
        if (!providerData.enableBanners) {
            banners->isBannerEnable = false;
            ++disabled;
        }
    }
    if (const auto videos = provider.As<IVideoAds>()) {
        // Enabled video is reason enough to keep the provider, whatever the two counts say. The
        // flags for ads and banners have been set by then.
        if (providerData.enableVideo) return false;
        ++offered;
        videos->isVideoEnable = false;
        ++disabled;
    }
    // An adapter that offers none of the three kinds, for example one for analytics only, has 0
    // offered. The first condition keeps it from passing as disabled through 0 == 0.
    return offered > 0 && disabled == offered;
}

// Gives one value per key, in the order of the row's keys, with the remote parameter going before
// the local one.
StringList PlatformQuorix::ProviderKeyValues(const QXProvider& providerData) {
    StringList values;
    for (const std::string& key : providerData.keys) {
        std::string value = Quorix::GetRemoteParameter(key);
        if (value.empty()) value = Quorix::GetLocalParameter(key);
        if (value.empty()) {
            KVLogger::Info("QUORIX DOESN'T HAVE PARAMETER <" + key + "> SO ADD THIS PARAMETER TO PLIST OR XML");
            // This call returns, since the application quits only after the popup is answered. The
            // empty value is still added below, so that the values after it keep their positions.
            QuitAppWhenMissingPlistKey(key);
        }
        values.push_back(std::move(value));
    }
    return values;
}

bool PlatformQuorix::ProviderConsent(const QXProvider& providerData) const {
    const ConsentManager& consents = *consentManager_;
    switch (providerData.type) {
        case QXProviderType::ad:
            // The local switch lets an ad provider fall back on the stored answer when the consent
            // manager reports no ads consent. The stored value must exist and be exactly 1; a
            // missing one counts as a refusal.
            if (Quorix::GetLocalParameter("QX_FAST_MEDIATION_ON_YOUR_RISK") == "TRUE" &&
                !consents.HasConsent(ConsentType::advertisements)) {
                return StoredSettings::Has(StoredPrefsKeys::QX_CONSENT_ADS) &&
                       StoredSettings::GetInt(StoredPrefsKeys::QX_CONSENT_ADS) == 1;
            }
            return consents.HasConsent(ConsentType::advertisements);
        case QXProviderType::mix:
            // Either consent is enough for a mixed provider. The types not named in this switch
            // depend on analytics consent alone.
            return consents.HasConsent(ConsentType::advertisements) || consents.HasConsent(ConsentType::analytics);
        default: return consents.HasConsent(ConsentType::analytics);
    }
}

void PlatformQuorix::ListenToTracking(const Ref<IProvider>& provider, const std::string& providerTag,
                                      const QXProvider& providerData) {
    // The house ads count their own. A request is counted under the tag that the provider was started for, a display
    // and a click under its row's.
    const bool isTracked = !IsCrossPromo(provider);
    // The row's tag is copied because the handlers below run long after this call, when the
    // reference to the row may no longer hold. They capture the helper by value for the same
    // reason.
    const std::string rowTag = providerData.tag;
    const auto track = [this, isTracked](auto member, const std::string& tag, QXAdType type,
                                         const std::string& variant) {
        // The tracker is tested when an event arrives and not at subscription, so one created
        // later still counts.
        if (isTracked && adTracker_) ((*adTracker_).*member)(tag, type, "", variant, "");
    };
    if (const auto inter = provider.As<IInterstitialTracking>()) {
        inter->InterstitialCachedSuccessfulEvent.Subscribe(this, &PlatformQuorix::OnInterstitialAvailable);
        inter->GetInterstitialRequestEvent.Subscribe(
            this, [this, track, providerTag](const std::string& tag, const std::string& variant) {
                track(&QXAdTracker::TrackRequest, providerTag, QXAdType::interstitial, variant);
                OnInterstitialRequested(tag);
            });
        inter->InterstitialDisplayEvent.Subscribe(this, [this, track, rowTag](const std::string& tag) {
            // The variant is read from LastAd() before OnInterstitialDisplayed runs. The argument
            // is evaluated even when nothing is counted, so LastAd() must point to an ad whenever
            // this event is raised.
            track(&QXAdTracker::TrackDisplay, rowTag, QXAdType::interstitial, LastAd()->Variant());
            OnInterstitialDisplayed(tag);
        });
        inter->InterstitialClickedEvent.Subscribe(this, [this, track, rowTag](const std::string& tag) {
            track(&QXAdTracker::TrackClick, rowTag, QXAdType::interstitial, LastAd()->Variant());
            OnInterstitialClicked(tag);
        });
    }
    if (const auto videos = provider.As<IVideoTracking>()) {
        videos->VideoCachedSuccessfulEvent.Subscribe(this, &PlatformQuorix::OnVideoAvailable);
        videos->GetVideoRequestEvent.Subscribe(this, [this, track](const std::string& tag, const std::string& variant) {
            // Video events are counted under the tag that the event itself carries, for requests,
            // displays and clicks alike.
            track(&QXAdTracker::TrackRequest, tag, QXAdType::video, variant);
            OnVideoRequested(tag);
        });
        videos->VideoDisplayEvent.Subscribe(this, [this, track](const std::string& tag) {
            track(&QXAdTracker::TrackDisplay, tag, QXAdType::video, LastVideo()->Variant());
            OnVideoDisplayed(tag);
        });
        videos->VideoClickEvent.Subscribe(this, [this, track](const std::string& tag) {
            track(&QXAdTracker::TrackClick, tag, QXAdType::video, LastVideo()->Variant());
            OnVideoClicked(tag);
        });
    }
}

void PlatformQuorix::RegisterProvider(const Ref<IProvider>& provider, const QXProvider& providerData) {
    if (!providers_->GetProviders().contains(providerData.tag)) providers_->Add(providerData.tag, provider);
    freePoints_->AddNewProvider(providerData.tag, provider);
    for (const std::string& alternative : providerData.alternativeTag) {
        KVLogger::Info(alternative + ",");
        // The first provider to take a tag keeps it. If a row lists X and Y as alternatives and X
        // is already in the table, only Y is added, and free points learns only of Y as well.
        if (providers_->GetProviders().contains(alternative)) continue;
        providers_->Add(alternative, provider);
        freePoints_->AddNewProvider(alternative, provider);
    }
}

void PlatformQuorix::QuitAppWhenMissingPlistKey(const std::string& missingKey) {
    // Only the exact text "FALSE" turns the forced quit off. Without the parameter it stays on.
    if (Quorix::GetRemoteParameter("QX_FORCE_QUIT_ON") == "FALSE") return;
    // The handler is subscribed before the popup opens, so that the click cannot come before it.
    PopupButtonClickEvent.Subscribe(this, &PlatformQuorix::HandlePopupButtonClickEvent);
    Quorix::ShowPopup(
        "YOU FORGOT KEY \"" + missingKey + "\" IN PLIST",
        "You forgot key \"" + missingKey + "\" in plist, application will be killed. Greetings from QX Team.", "OK");
}

void PlatformQuorix::HandlePopupButtonClickEvent(const std::string&) {
    // The button's text is ignored: whichever button is pressed, the handler removes itself and
    // asks the engine to quit.
    PopupButtonClickEvent.Unsubscribe(this, &PlatformQuorix::HandlePopupButtonClickEvent);
    Engine::RequestQuit();
}

Routine PlatformQuorix::WaitBeforeProviderIsInitialized(int activityId) {
    // The wait is one of time only and does not ask the provider whether it has finished. It ends
    // with the first frame at or past the limit: with frames of 0.4 seconds, that is after 1.6
    // seconds.
    const float start = Time::RealNow();
    while (Time::RealNow() - start < kActivitySeconds) co_await EndOfFrame();
    QXActivityTracker::StopTrackPluginActivity(activityId);
}

Routine PlatformQuorix::WaitBeforeActivityIsEnd(int activityId) {
    const float start = Time::RealNow();
    while (Time::RealNow() - start < kActivitySeconds) co_await EndOfFrame();
    QXActivityTracker::StopTrackPluginActivity(activityId);
}

// ---- Exclusions from the configuration

void PlatformQuorix::ExcludePlugins() {
    KVLogger::Info("QX ExcludePlugins");
    ExcludeProviderByDevice();
    ExcludeProviders();
    // The two loops read nine lists, from QX_EXCLUDE_PROVIDER_WITH_IOS_VERSION to
    // QX_EXCLUDE_BANNER_PROVIDER_WITH_QX_VERSION. The empty type stands for the list without a
    // suffix.
    for (const char* providerType : {"", "_VIDEO", "_BANNER"}) {
        for (const char* kind : {"IOS", "APP", "QX"}) ExcludePlugins(kind, providerType);
    }
}

void PlatformQuorix::ExcludeProviderByDevice() {
    const std::string deviceType = EnumName(GetDeviceType());
    const std::string deviceTypeString = GetDeviceTypeString();
    // "AB-Phone,Tablet;CD-Tablet" excludes AB on both devices and CD on one. The names must match
    // exactly, and one containing a dash makes SplitPairs drop the item.
    for (const auto& [tag, devices] : SplitPairs(Quorix::GetRemoteParameter("QX_EXCLUDE_PROVIDER_BY_DEVICE"))) {
        for (const std::string& device : Split(devices, ',')) {
            if (device == deviceType || device == deviceTypeString) {
                providers_->ExcludeProvider(tag);
                // One match is enough, so the tag is excluded once even if both names of the
                // device are listed.
                break;
            }
        }
    }
}

void PlatformQuorix::ExcludeProviders() {
    for (const std::string& tag : Split(Quorix::GetRemoteParameter("QX_EXCLUDE_PROVIDERS"), ';', EmptyParts::Drop)) {
        providers_->ExcludeProvider(tag);
    }
}

void PlatformQuorix::ExcludePlugins(std::string_view kind, std::string_view providerType) {
    std::optional<Version> current;
    if (kind == "IOS") {
        // The API level on Android, which is what the lists are written in.
        std::string text = ToText(QXNativeUtils::GetOSVersion());
        KVLogger::Info("OS version string: " + text);
        // A bare level such as "34" becomes "34.0", so that the version has a minor part. A text
        // with a dot stays as it is.
        if (!Contains(text, '.')) text += ".0";
        current = Version::TryParse(text);
    } else if (kind == "APP") {
        current = QXNativeUtils::GetAppVersion();
    } else if (kind == "QX") {
        current = Version::TryParse(kSdkVersion);
    } else {
        // An unknown kind reads no parameter and excludes nothing.
        return;
    }
    const std::string key = fmt::format("QX_EXCLUDE{}_PROVIDER_WITH_{}_VERSION", providerType, kind);
    // The pairs are taken by value because the tag may lose its first character below.
    for (auto [tag, versionText] : SplitPairs(Quorix::GetRemoteParameter(key))) {
        // "AB-2.1" excludes AB up to and including 2.1, while ">AB-2.1" excludes it from 2.1 on,
        // 2.1 included. A lone ">" is too short for the mark and is kept as a tag.
        const bool isFromVersionOn = tag.size() > 1 && tag.starts_with('>');
        if (isFromVersionOn) tag.erase(0, 1);
        // An item whose version cannot be read excludes nothing, and the others still count.
        const std::optional<Version> listed = Version::TryParse(versionText);
        // If the current version is the unreadable one, every item takes this path and the whole
        // list excludes nothing.
        if (!listed || !current) {
            KVLogger::Warning(fmt::format("{}: the version of {} cannot be read: {}", key, tag, versionText));
            continue;
        }
        const bool isExcluded = isFromVersionOn ? *current >= *listed : *current <= *listed;
        if (!isExcluded) continue;
        if (providerType == "_VIDEO") providers_->ExcludeVideoProvider(tag);
        if (providerType == "_BANNER") providers_->ExcludeBannerProvider(tag);
        providers_->ExcludeAdProvider(tag);
    }
}

}  // namespace sdk
