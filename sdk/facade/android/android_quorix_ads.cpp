// The providers that the Android manager makes itself, and how it shows one entry of a sequence.

#include <algorithm>

#include "platform/core/random.h"
#include "sdk/ads/yarvo_banner.h"
#include "sdk/facade/android/android_quorix.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

/// The tags of the house ads.
constexpr const char* kCrossPromoTags[] = {"PWF", "CP", "AA"};

}  // namespace

// Makes a provider by class name, so a build can leave the class out; the result is then null and
// callers have to allow for it. All the tags share the one object.
Ref<IProvider> PlatformQuorix::CreateOwnProvider(std::string objectName, std::string_view className,
                                                 const StringList& tags) {
    const Ref<IProvider> provider = CreatePart(std::move(objectName), className).As<IProvider>();
    if (!provider) {
        KVLogger::Info(fmt::format("{{QX}} this build has no {}", className));
        return nullptr;
    }
    // Registered before Initialize runs, so the provider can already be found under its tags
    // during its own start-up.
    for (const std::string& tag : tags) providers_->Add(tag, provider);
    provider->Initialize(Owner(), {});
    return provider;
}

void AndroidQuorix::InitOwnAdProviders() {
    KVLogger::Info("{QX} BEFORE KC");
    // With no tags given, this call makes and starts the part but adds nothing to the providers'
    // table.
    if (const Ref<IProvider> house = CreateOwnProvider("YarvoAdsProvider", "YarvoAdsProvider", {})) {
        if (const auto ads = house.As<IAdsProvider>()) ads->EndOfAdEvent.Subscribe(this, &AndroidQuorix::EndOfAd);
    }
    if (!YarvoBanner::Instance()) KVLogger::Info("{QX} YarvoBanner is not initialized");
    const Ref<IProvider> empty = CreateOwnProvider("EmptyAdProvider", "EmptyAdProvider", {"Empty", "empty", "EMPTY"});
    if (const auto ads = empty.As<IAdsProvider>()) ads->EndOfAdEvent.Subscribe(this, &AndroidQuorix::EndOfAd);
}

void AndroidQuorix::InitAdProviders() {
    KVLogger::Info("{QX} AFTER FB");
    const auto& usedTags = AdSequenceReader::UsedTags();
    const bool isHouseRunning =
        std::ranges::any_of(kCrossPromoTags, [&](const char* tag) { return providers_->ContainsKey(tag); });
    const bool isHouseUsed =
        std::ranges::any_of(kCrossPromoTags, [&](const char* tag) { return usedTags.contains(tag); });
    // The house provider is made only when a sequence uses one of its tags and none of them is
    // registered. If the sequences name "CP" and the table has no such tag, one object takes all
    // three; if "AA" is already there, nothing is made, even for "PWF".
    if (!isHouseRunning && isHouseUsed) {
        const Ref<IProvider> house =
            CreateOwnProvider("QXCrossPromoProvider", "QXCrossPromoProvider", {"PWF", "CP", "AA"});
        if (house) {
            if (const auto ads = house.As<IAdsProvider>()) ListenToAds(*ads);
            // Lets an ad that leaves the app block the next resume, as sharing does.
            house->FalseBackFromBackgroundEvent.Subscribe(this, &AndroidQuorix::BlockBackFromBackground);
            ListenToTouches(house);
        }
    }
    // A provider already registered for this tag is kept. The return ends the whole method, so a
    // step added below would be skipped as well. Unlike the house ads, this one does not depend on
    // the tags in use.
    if (providers_->ContainsKey("MG")) return;
    if (const Ref<IProvider> moreGames = CreateOwnProvider("MoreGamesProvider", "YMMoreGamesProvider", {"MG"})) {
        if (const auto ads = moreGames.As<IAdsProvider>()) {
            ads->EndOfAdEvent.Subscribe(this, &AndroidQuorix::EndOfAd);
            ads->AdFailEvent.Subscribe(this, &AndroidQuorix::AdFail);
        }
        ListenToTouches(moreGames);
    }
}

bool AndroidQuorix::CheckAlternativeAdVersion(const AdPtr& ad, AdPtr& alternative) {
    KVLogger::Info("{QX} CheckAlternativeAdVersion");
    // Gives the caller a non-null ad on each path, though it is meant to be used only when the
    // result is true.
    alternative = std::make_shared<Ad>("RM");
    if (ad->Alternative().empty()) return false;
    StringList registered;
    for (const std::string& tag : ad->Alternative()) {
        // Only registered tags join the draw, so an alternative without a provider does not take a
        // share of it. A tag listed twice is drawn twice as often.
        if (providers_->ContainsKey(tag)) registered.push_back(tag);
    }
    KVLogger::Info(fmt::format("{{QX}} CheckAlternativeAdVersion alternatives count={}", registered.size()));
    if (registered.empty()) return false;
    // The entry itself is one more choice, as likely as each alternative.
    const int choice = Random::Range(0, static_cast<int>(registered.size()) + 1);
    if (choice == static_cast<int>(registered.size())) {
        KVLogger::Info("{QX} CheckAlternativeAdVersion alternatives original");
        return false;
    }
    // Built from the tag alone, so the entry's location, percentage and variant do not pass to the
    // alternative.
    alternative = std::make_shared<Ad>(registered[choice]);
    KVLogger::Info("{QX} CheckAlternativeAdVersion alternatives ad=" + alternative->Name());
    return true;
}

// Null has three causes: no provider for the tag, one that is switched off, or one that does not
// implement IAdsProvider. Callers treat them alike, as nothing to show.
Ref<IAdsProvider> AndroidQuorix::EnabledAdsProvider(const std::string& tag) {
    const Ref<IProvider> provider = providers_->Get(tag);
    if (!provider) return nullptr;
    if (!provider->isProviderEnable) {
        KVLogger::Info("{QX} " + tag + " provider is disable");
        return nullptr;
    }
    return provider.As<IAdsProvider>();
}

// Tries the forms of an ad from the most specific to the plainest: by location, by percentage,
// then the ordinary call. Each form runs only if those before it showed nothing.
bool AndroidQuorix::TryShowAd(const AdPtr& ad) {
    KVLogger::Info("{QX} TryShowAd name -> " + ad->Name());
    AdPtr alternative;
    const bool isAlternative = CheckAlternativeAdVersion(ad, alternative);
    // Done before the provider is looked up, so the banner goes even when this method then returns
    // false.
    HideBannerIfShowed();
    const AdPtr& chosen = isAlternative ? alternative : ad;
    const Ref<IAdsProvider> provider = EnabledAdsProvider(chosen->Name());
    if (!provider) return false;

    bool isShown = false;
    const auto location = Ref<IAdsProvider>(provider).As<ILocationAdsProvider>();
    if (!chosen->Location().empty() && location) {
        // With a percentage of 0.3, a draw of 0.2 tries the location form and a draw of 0.7 passes
        // on to the forms below. At 0 or less there is no draw, and the location is tried at once.
        if (chosen->Percentage() > 0) {
            KVLogger::Info(fmt::format("{{QX}} Percentage={}", chosen->Percentage()));
            // A draw above the share skips only the location form.
            if (Random::Value() <= chosen->Percentage()) isShown = location->ShowAdWithLocation(chosen->Location());
        } else {
            isShown = location->ShowAdWithLocation(chosen->Location());
        }
    }
    const auto percentage = provider.As<IPercentageAds>();
    if (!isShown && chosen->Percentage() > 0 && percentage)
        isShown = percentage->ShowPercentageAd(chosen->Percentage());
    // Reached also when the percentage form has refused, so a percentage alone does not keep the
    // entry from showing.
    if (!isShown) {
        isShown = chosen->AlwaysMoreGames() ? provider->ShowMoreGames(chosen->Variant())
                                            : provider->ShowAd(chosen->Variant());
    }
    // The mark goes to the ad that was shown, so after an alternative the original entry stays
    // unmarked.
    if (isShown) chosen->AdShowed();
    return isShown;
}

bool AndroidQuorix::TryShowMoreGames(const AdPtr& ad) {
    HideBannerIfShowed();
    const Ref<IAdsProvider> provider = EnabledAdsProvider(ad->Name());
    if (!provider) return false;
    KVLogger::Info("{QX} TryShowMoreGames(" + ad->Name() + ")");
    const auto location = provider.As<ILocationAdsProvider>();
    // The short circuit keeps two windows from opening: the plain form is called only if there is
    // no location, the provider has no location form, or that form returned false.
    const bool isShown = (!ad->Location().empty() && location && location->ShowMoreGamesWithLocation(ad->Location())) ||
                         provider->ShowMoreGames(ad->Variant());
    if (isShown) ad->AdShowed();
    return isShown;
}

}  // namespace sdk
