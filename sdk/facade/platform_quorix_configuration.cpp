// Turning the remote parameters into behaviour.

#include <cmath>
#include <regex>

#include "sdk/ads/qx_banners_mechanism.h"
#include "sdk/ads/qx_free_points_earning.h"
#include "sdk/crosspromo/cross_promo_contracts.h"
#include "sdk/facade/platform_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/facade/switches.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/plist_local_config.h"
#include "sdk/foundation/remote_config.h"
#include "sdk/foundation/service_settings.h"

namespace sdk {
namespace {

std::string Remote(std::string_view key) { return Quorix::GetRemoteParameter(key); }

/// A decimal number as the configuration writes one: sign, point, exponent and white space around it. A word such as
/// "nan" or "inf" gives no number.
std::optional<float> ParseDecimal(std::string_view text) {
    const std::optional<float> number = TryParseFloat(text);
    return number && std::isfinite(*number) ? number : std::nullopt;
}

/// A missing key leaves the delay alone; one that is no number of seconds in range gives `fallback`, with a warning.
void ReadDelay(std::string_view key, float fallback, float& delay) { ReadRemoteNumber(key, delay, fallback); }

/// "TRUE" or "FALSE", in any case, sets the switch; any other text leaves it.
void SetSwitch(std::bitset<8>& switches, QXFunctionality functionality, std::string_view text) {
    if (IsTrue(text) || IsFalse(text)) switches.set(static_cast<size_t>(functionality), IsTrue(text));
}

void ReadLogLevel() {
    KVLogger::Info("Setting KVLogger.LogsToShow from remote config.", LogPriority::High);
    const bool isRemote =
        !Remote(ParameterKeys::KVSDK_SHOW_LOGS).empty() || !Remote(ParameterKeys::QX_LOG_LEVEL).empty();
    const auto read = isRemote ? Quorix::GetRemoteParameter : Quorix::GetLocalParameter;

    if (const std::string name = read(ParameterKeys::KVSDK_SHOW_LOGS); !name.empty()) {
        if (ShowLogs level; StringUtils::TryGetEnum(name, level)) KVLogger::SetLogsToShow(level);
    } else if (const std::string word = read(ParameterKeys::QX_LOG_LEVEL); !word.empty()) {
        KVLogger::SetLogsToShow(EnumConverter::QXLogLevelToShowLogs(word));
    }
    KVLogger::Info("KVLogger is enabled. LogsToShow [KVSDK_SHOW_LOGS]: " + EnumName(KVLogger::LogsToShow()),
                   LogPriority::High);
}

/// Whatever is missing or does not parse keeps its value. A delay that is no number of seconds in range, which would
/// otherwise lift it or hold back every ad, takes the value that ships, with a warning.
void ReadAdTimings(RemoteConfig& config) {
    const StringTable& table = config.RemoteParameters();
    const auto read = [&](std::string_view key, auto parse, auto& field) {
        field = parse(table.GetOr(key)).value_or(field);
    };
    const auto readDelay = [&](std::string_view key, float shipped, float& field) {
        const std::string text = table.GetOr(key);
        if (!text.empty()) field = ParseRemoteNumber(key, text, 0.f, kLongestRemoteSeconds).value_or(shipped);
    };
    config.UpdateString = table.GetOr("UPDATE_DESCRIPTION", config.UpdateString);
    read("DOUBLE_ADS", TryParseBool, config.DoubleAdsOn);
    readDelay("DELAY_BETWEEN_ADS", RemoteConfig::kShippedDelayBetweenAds, config.DelayBetweenAds);
    readDelay("DELAY_BEFORE_FIRST_AD_IN_FIRST_SESSION", 0, config.DelayBeforeFirstAdInFirstSession);
    read("QX_NO_ADS_IN_FIRST_RUN", TryParseBool, config.NoAdsInFirstSession);
    readDelay("QX_DELAY_BEFORE_FIRST_AD", 0, config.DelayBeforeFirstAd);
    KVLogger::Info("ACTUAL_VERSION_ON_APPSTORE with tempString=" + table.GetOr("ACTUAL_VERSION_ON_APPSTORE"));
    read("ACTUAL_VERSION_ON_APPSTORE", Version::TryParse, config.ActualVersionOnAppstore);
}

}  // namespace

void PlatformQuorix::RefreshConfig() {
    if (!RemoteConfig::Instance().ReadingXml()) RemoteConfig::Instance().StartLoadingConfigXml();
}

void PlatformQuorix::RefreshConfig(const std::string& configUrl) {
    if (!RemoteConfig::Instance().ReadingXml()) RemoteConfig::Instance().StartLoadingConfigXml(configUrl);
}

void PlatformQuorix::RefreshConfig(const StringMap& config) {
    if (RemoteConfig::Instance().CanRefreshConfig()) RemoteConfig::Instance().ApplyNewConfig(StringMap(config));
}

void PlatformQuorix::AllConfigXmlsInterpretation() {
    KVLogger::Info("AllConfigXmlsInterpretation", this);
    RemoteConfig& config = RemoteConfig::Instance();
    config.ClearRemoteParameters();
    config.LoadAllConfigsFromStack();
    StoredSettings::SetInt(StoredPrefsKeys::HAVE_XML_FROM_SERVER, 1);
    if (config.XmlWasRead()) {
        InitAdProviders();
        freePoints_->InitProviders(providers_);
    }
    SetConfiguration();
    SetXmlWasRead();
    OnRefreshRemoteConfigSuccess();
    OnConfigurationWasChanged();
}

void PlatformQuorix::ConfigXmlReadFail() {
    SetXmlWasRead();
    OnRefreshRemoteConfigFail();
}

void PlatformQuorix::UpdateConfiguration(const ValueMap& diff) {
    KVLogger::Info("UpdateConfiguration");
    RemoteConfig::Instance().UpdateConfigWithDiff(diff);
    SetConfiguration();
    OnConfigurationWasChanged();
}

void PlatformQuorix::SetConfiguration() {
    SetMainParameters();
    LoadSequences(RemoteConfig::Instance().RemoteParameters());
    providers_->QuorixIsStarted();
    LoadNotificationsFromServer();
}

void PlatformQuorix::SetMainParameters() {
    if (const std::string appId = Remote("QX_APP_appId"); !appId.empty()) PlistLocalConfig::Instance().AppID = appId;
    ReadCrossPromoParameters();
    ReadDelays();
    SetSwitch(functionalityMatrix_, QXFunctionality::interactive_icons, Remote("ENABLE_ICONS"));
    ReadLogSettings();
    ReadAdTimings(RemoteConfig::Instance());
    ReadFunctionalitySwitches();
}

void PlatformQuorix::ReadCrossPromoParameters() {
    using Keys = StoredPrefsKeys;
    const bool startsWithAd = Quorix::GetParameter(Keys::QX_CP_START_ON) != "FALSE";
    StoredSettings::SetText(Keys::QX_CP_START_ON, startsWithAd ? "TRUE" : "FALSE");
    StoredSettings::SetText(Keys::QX_CP_START_IS_VIDEO,
                            Remote(Keys::QX_CP_START_IS_VIDEO) == "TRUE" ? "TRUE" : "FALSE");

    if (const std::string address = Remote(RemoteParameterKeys::QX_CROSS_PROMO_CONFIG); !address.empty()) {
        if (StoredSettings::GetText(Keys::QX_CP_CONF) != address) {
            if (crossPromo_) crossPromo_->RefreshConfig(address);
        } else {
            TryShowFirstCrossPromo();
        }
    }
    const std::optional<float> iconsTime = ParseDecimal(Remote("QX_REFRESH_ICONS_TIME"));
    if (iconsTime && interactiveIcons_) interactiveIcons_->SetRefreshTime(*iconsTime);
}

void PlatformQuorix::ReadDelays() {
    if (const auto seconds = TryParseInt(Remote("QX_II_LAUNCH_DELAY"))) timeOfLaunch_ = static_cast<float>(*seconds);
    ReadDelay("QX_BACKGROUND_AD_DELAY", 30, qxBackgroundDelayAd_);
    ReadDelay("QX_CP_REFRESH_DELAY", 60, cpRefreshTime_);
    ReadDelay("QX_VIDEO_DELAY", 1.5f, autoCacheDelay_);
    ReadDelay("QX_CONFIG_REFRESH_DELAY", 10, configRefreshDelay_);
}

void PlatformQuorix::ReadLogSettings() {
    const std::string debug = Remote(ParameterKeys::QX_DEBUG_ON);
    if (IsTrue(debug)) {
        KVLogger::EnableDebug();
        CreateConsoleIfMissing();
        KVLogger::Info("Config enabling DEBUG log, remote parameter is TRUE", this);
    } else if (IsFalse(debug)) {
        if (KVLogger::DEBUG()) KVLogger::Warning("Config disabling DEBUG log");
        KVLogger::DisableDebug();
    }
    ReadLogLevel();
}

void PlatformQuorix::ReadFunctionalitySwitches() {
    using enum QXFunctionality;
    // Read after "ENABLE_ICONS", so that this table's key for the icons wins.
    static constexpr std::pair<const char*, QXFunctionality> kSwitches[] = {
        {"ENABLE_VIDEO", videos},
        {"ENABLE_INTERACTIVE_ICONS", interactive_icons},
        {"ENABLE_OFFER_WALLS", offer_walls},
        {"ENABLE_INTERESTITIALS", interestitials},
        {"ENABLE_MORE_GAMES", more_games},
        {"ENABLE_BANNERS", banners},
        {"ENABLE_GAME_CENTER", game_center},
    };
    for (const auto& [key, functionality] : kSwitches) {
        SetSwitch(functionalityMatrix_, functionality, RemoteConfig::Instance().RemoteParameters().GetOr(key));
    }
}

// ---- Sequences

void PlatformQuorix::LoadSequences(const StringMap& config) {
    const auto text = [&](std::string_view key) { return config.GetOr(key, ";Empty;"); };
    const auto reader = [](std::string_view sequence, std::string name, QXSequenceType type) {
        return std::make_shared<AdSequenceReader>(sequence, std::move(name), type);
    };
    using enum QXSequenceType;
    hasAdSequences_ = true;
    adSequence_ = reader(text("AD_SEQUENCE"), "default", interstitial);
    saveAdsSequence_ = reader(text("SAVE_ADS_SEQUENCE"), "save", interstitial);
    saveBannersSequence_ = reader(text("SAVE_BANNERS_SEQUENCE"), "save", banner);
    if (bannersMechanism_)
        bannersMechanism_->AddSequence("DEFAULT", reader(text("BANNER_SEQUENCE"), "default", banner));
    moreGamesSequence_ = reader(text("MORE_GAMES_SEQUENCE"), "default", more_games);

    enum class Kind { ad, banner, video, offerWall };
    struct VariantKey {
        std::regex pattern;
        size_t prefixLength;
        Kind kind;
    };
    // Searched anywhere in the key, so the first one also takes a key such as DOWNLOAD_VARIANT_X.
    static const VariantKey kVariantKeys[] = {
        {std::regex("AD_VARIANT_*"), std::string_view("AD_VARIANT_").size(), Kind::ad},
        {std::regex("BANNER_VARIANT_*"), std::string_view("BANNER_VARIANT_").size(), Kind::banner},
        {std::regex("VIDEO_VARIANT_*"), std::string_view("VIDEO_VARIANT_").size(), Kind::video},
        {std::regex("OFFER_WALL_VARIANT_*"), std::string_view("OFFER_WALL_VARIANT_").size(), Kind::offerWall},
    };
    const std::string country = ToUpper(Quorix::GetDeviceLocalization());
    std::set<std::string, std::less<>> localized;
    for (const auto& [key, value] : config) {
        const auto* match = std::ranges::find_if(
            kVariantKeys, [&](const VariantKey& entry) { return std::regex_search(key, entry.pattern); });
        if (match == std::end(kVariantKeys) || key.size() <= match->prefixLength) continue;
        // The variant is cut from the key's start by the prefix's length.
        std::string parsed;
        if (!TryParseSequenceName(key, parsed, localized, country)) continue;
        // Without its country a key may be shorter than the prefix, and the cut would run past its end.
        if (parsed.size() < match->prefixLength) continue;
        const std::string variant = parsed.substr(match->prefixLength);
        switch (match->kind) {
            case Kind::ad:
                KVLogger::Info("Ad Sequence " + variant + "=" + value);
                adSequences_.Set(variant, reader(value, variant, interstitial));
                break;
            case Kind::banner:
                KVLogger::Info("Banner Sequence " + variant + "=" + value);
                if (bannersMechanism_) bannersMechanism_->AddSequence(variant, reader(value, variant, banner));
                break;
            case Kind::video:
                if (freePoints_) freePoints_->AddVideoAdsSequence(variant, value);
                break;
            case Kind::offerWall:
                if (freePoints_) freePoints_->AddOfferWallsSequence(variant, value);
                break;
        }
    }
}

bool PlatformQuorix::TryParseSequenceName(const std::string& unparsedSequenceName, std::string& parsedSequenceName,
                                          std::set<std::string, std::less<>>& localizedSequenceNames,
                                          std::string_view country) {
    constexpr std::string_view kCountryMark = "___";
    parsedSequenceName.clear();
    if (!Contains(unparsedSequenceName, kCountryMark)) {
        if (localizedSequenceNames.contains(unparsedSequenceName)) return false;
        parsedSequenceName = unparsedSequenceName;
        return true;
    }
    const std::string suffix = std::string(kCountryMark) + std::string(country);
    if (!unparsedSequenceName.ends_with(suffix)) return false;
    parsedSequenceName = Replace(unparsedSequenceName, suffix, "");
    localizedSequenceNames.insert(parsedSequenceName);
    return true;
}

bool PlatformQuorix::IsFunctionalityEnable(QXFunctionality functionality) {
    return functionalityMatrix_.test(static_cast<size_t>(functionality));
}

bool PlatformQuorix::IsFunctionalityEnableInReview(QXFunctionality functionality) {
    return IsFunctionalityEnable(functionality);
}

bool PlatformQuorix::IsInReview() {
    return PlistLocalConfig::Instance().ActualAppVersion() > RemoteConfig::Instance().ActualVersionOnAppstore;
}

bool PlatformQuorix::DoIHaveNewestVersion() {
    return PlistLocalConfig::Instance().ActualAppVersion() >= RemoteConfig::Instance().ActualVersionOnAppstore;
}

}  // namespace sdk
