#include "sdk/foundation/remote_config.h"

#include "platform/core/text.h"
#include "platform/services/device.h"
#include "platform/storage/stored_settings.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/crosspromo/cross_promo_contracts.h"
#include "sdk/facade/android/android_utilities_manager.h"
#include "sdk/facade/platform_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/campaign_rules.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/parameter_keys.h"
#include "sdk/foundation/plist_local_config.h"
#include "sdk/foundation/qx_native_utils.h"
#include "sdk/foundation/qx_utils.h"
#include "sdk/foundation/xml_loader.h"

namespace sdk {
namespace {

RunLocal<std::string> xmlUrl;

/// The start-up ad may show before the parameters are merged, so its switches are stored as each document arrives.
void StoreCrossPromoStart(const StringTable& config) {
    using Keys = StoredPrefsKeys;
    if (config.GetOr(Keys::QX_CP_START_ON) == "FALSE") StoredSettings::SetText(Keys::QX_CP_START_ON, "FALSE");
    if (const std::string* isVideo = config.Find(Keys::QX_CP_START_IS_VIDEO)) {
        StoredSettings::SetText(Keys::QX_CP_START_IS_VIDEO, *isVideo == "TRUE" ? "TRUE" : "FALSE");
    }
    if (const auto start = TryParseInt(config.GetOr(Keys::QX_CP_AFTER_WHICH_START))) {
        StoredSettings::SetInt(Keys::QX_CP_AFTER_WHICH_START, *start);
    }
}

CampaignAudience ThisDevice() {
    return {.region = Quorix::GetDeviceLocalization(),
            .memoryMb = Device::Facts().memoryMb,
            .model = Quorix::GetDeviceTypeString(),
            .deviceType = EnumName(Quorix::GetDeviceType())};
}

}  // namespace

RemoteConfig& RemoteConfig::Instance() {
    static RunLocal<RemoteConfig> instance;
    return *instance;
}

RemoteConfig::RemoteConfig() : lastConfigRefresh_(Calendar::Now()) {
    XmlLoader& loader = *XmlLoader::Instance();
    loader.XmlLoadEvent.Subscribe(this, &RemoteConfig::ApplyNewConfig);
    loader.XmlLoadFailEvent.Subscribe(this, &RemoteConfig::ConfigXmlReadFail);
    loader.XmlDownloadFailEvent.Subscribe(this, [this] { isConfigDownloaded_ = false; });
    loader.XmlDownloadSuccessEvent.Subscribe(this, [this] { isConfigDownloaded_ = true; });
}

const std::string& RemoteConfig::XmlUrl() { return *xmlUrl; }
void RemoteConfig::SetXmlUrl(std::string url) { *xmlUrl = std::move(url); }

// ---- A cycle

void RemoteConfig::StartLoadingConfigXml() {
    const std::string everyStart = StoredSettings::GetText(StoredPrefsKeys::QX_NEW_START_CNF_FOR_TEST, XmlUrl());
    const std::string url = StoredSettings::GetText(StoredPrefsKeys::QX_NEW_SINGLE_START_CNF_FOR_TEST, everyStart);
    StoredSettings::Remove(StoredPrefsKeys::QX_NEW_SINGLE_START_CNF_FOR_TEST);
    KVLogger::Info("StartLoadingConfigXml at " + Calendar::Now().ToText());
    BeginCycle(url);
}

void RemoteConfig::StartLoadingConfigXml(const std::string& configUrl) {
    KVLogger::Info(fmt::format("StartLoadingConfigXml at {}: {}", Calendar::Now().ToText(), configUrl));
    BeginCycle(configUrl);
}

void RemoteConfig::BeginCycle(const std::string& configUrl) {
    MarkReading();
    SetXmlUrl(configUrl);
    // A table left over from a cycle that failed would outrank the new main table and hide it from the steps that
    // read only the main document; a document named twice in one chain is loaded once, so a chain cannot loop.
    xmlConfigs_.clear();
    urlsOfCycle_.clear();
    LoadOnce(configUrl);
}

bool RemoteConfig::CanRefreshConfig() const {
    if (readingXml_) KVLogger::Info("RefreshConfig not available at this moment, try later");
    return !readingXml_;
}

void RemoteConfig::MarkReading() {
    lastConfigRefresh_ = Calendar::Now();
    readingXml_ = true;
    isLoadingCampaign_ = false;
}

void RemoteConfig::ApplyNewConfig(const StringTable& config) {
    KVLogger::Info("ApplyNewConfig at " + Calendar::Now().ToText());
    MarkReading();
    if (const Ref<ICrossPromo> crossPromo = ICrossPromo::Find()) crossPromo->AfterFirstConfig = true;
    xmlConfigs_.push_back(config);

    StoreCrossPromoStart(config);
    if (DivertToReviewCampaign(config)) return;
    const std::string* crossPromoAddress = config.Find(RemoteParameterKeys::QX_CROSS_PROMO_CONFIG);
    if (IsMainDocument() && crossPromoAddress) UseCrossPromoConfig(*crossPromoAddress);
    if (IsMainDocument() && config.GetOr("QX_FAST_MEDIATION_ON") == "TRUE") {
        KVLogger::Info("RemoteConfig :: ApplyNewConfig :: FAST INIT SS 0");
        PlatformQuorix::TryManualInitProvider("SS");
    }
    HandOverConsent(config);
    BlockProviders(config);
    if (!LoadNextDocument(config)) AllConfigXmlsInterpretationEvent.Raise();
    GotNewConfigEvent.Raise(config);
}

void RemoteConfig::SetXmlWasRead() {
    readingXml_ = false;
    xmlWasRead_ = true;
    urlsOfCycle_.clear();
}

// ---- The steps for one document

bool RemoteConfig::DivertToReviewCampaign(const StringTable& config) {
    const std::string* text = config.Find("ACTUAL_VERSION_ON_APPSTORE");
    if (!text) return false;
    // An empty text means that no version is published yet; a malformed one says nothing.
    const std::optional<Version> published = text->empty() ? Version() : Version::TryParse(*text);
    if (!published) return false;
    if (IsMainDocument() && !text->empty()) ActualVersionOnAppstore = *published;

    const std::string* campaign = config.Find("REVIEW_CAMPAIGN");
    return campaign && *published < PlistLocalConfig::Instance().ActualAppVersion() && LoadXmlWithName(*campaign);
}

void RemoteConfig::UseCrossPromoConfig(const std::string& address) {
    constexpr const char* kKey = StoredPrefsKeys::QX_CP_CONF;
    if (StoredSettings::Has(kKey) && StoredSettings::GetText(kKey) == address) {
        TryShowFirstCPEvent.Raise();
    } else if (const Ref<ICrossPromo> crossPromo = ICrossPromo::Find()) {
        crossPromo->RefreshConfig(address);
    }
}

void RemoteConfig::HandOverConsent(const StringTable& config) {
    const Ref<ConsentManager> consent = ConsentManager::Instance();
    if (!consent || consent->ConsentsStart()) return;
    const std::string off = config.GetOr(RemoteParameterKeys::QX_CONSENT_OFF);
    KVLogger::Info("Get remote parameter QX_CONSENT_OFF: " + off);
    if (off == "TRUE") return consent->TurnConsentOff();
    WaitForConsentsEvent.Raise();
    consent->ConsentStart(config.GetOr("QX_CONSENT_ENDPOINT"), config.GetOr("QX_CONSENT_TIMOEUT"),
                          config.GetOr("QX_CONSENT_COUNTRIES"), config.GetOr("QX_CONSENT_STYLE"));
}

void RemoteConfig::BlockProviders(const StringTable& config) {
    const std::string key = fmt::format("QX_BLOCK_AD_API_{}", AndroidUtilitiesManager::Instance().GetSDKVersion());
    KVLogger::Info("QX Try Block Ad: " + key);
    if (const std::string* tags = config.Find(key)) {
        KVLogger::Info("QX Block Ad: " + *tags);
        BlockProvidersEvent.Raise(Split(*tags, ';'));
    }
}

bool RemoteConfig::LoadNextDocument(const StringTable& config) {
    const std::optional<Campaign> campaign = ChooseCampaign(config, ThisDevice());
    if (!campaign) return false;
    if (!campaign->isUrl) return LoadXmlWithName(campaign->name);
    KVLogger::Info("Load XML Campaign from url");
    return LoadOnce(campaign->name);
}

bool RemoteConfig::LoadXmlWithName(const std::string& xmlName) {
    KVLogger::Info("LoadXmlWithName: " + xmlName);
    const std::string folder = Quorix::GetLocalParameter(ParameterKeys::FtpUrl);
    const std::string url = (folder.empty() ? ParameterValues::FtpUrlDefault() : folder) + xmlName;
    if (urlsOfCycle_.contains(url)) return false;
    StoredSettings::SetText(StoredPrefsKeys::QXLoadedCampaign, url);
    isLoadingCampaign_ = true;
    return LoadOnce(url);
}

bool RemoteConfig::LoadOnce(const std::string& url) {
    const bool isNew = urlsOfCycle_.insert(url).second;
    if (isNew) XmlLoader::Instance()->LoadXml(url);
    return isNew;
}

// ---- When a document cannot be had

void RemoteConfig::ConfigXmlReadFail(const std::string& url) {
    KVLogger::Info("FAILED to load XML from server: " + url);
    xmlConfigs_.clear();
    const bool wasLoadingCampaign = std::exchange(isLoadingCampaign_, false);
    if (!xmlWasRead_) {
        KVLogger::Info("Xml was not read", LogPriority::Low);
        InitDefaultXmlParams();
        TryGetLocalXml();
        StoredSettings::SetInt(StoredPrefsKeys::HAVE_XML_FROM_SERVER, 0);
        // Nothing else would start the consent flow, and an app that waits for the player's answer would wait for
        // ever: the configuration that ships in the app starts it, as it does when no server is given.
        if (const std::optional<StringTable> bundled = XmlLoader::ReadBundledConfig()) HandOverConsent(*bundled);
    }
    RefreshConfigFailEvent.Raise();
    // The failed campaign's name is forgotten once the failure has been heard.
    if (wasLoadingCampaign) StoredSettings::Remove(StoredPrefsKeys::QXLoadedCampaign);
}

void RemoteConfig::InitDefaultXmlParams() {
    KVLogger::Info("InitDefaultXmlParams");
    TimeOfChangeVersion = QXUtils::StoredPrefsGetDate("timeOfChangeVersion", Calendar::Now());
    DelayBetweenAds = StoredSettings::GetFloat("delayBetweenAds", kShippedDelayBetweenAds);
    DelayBeforeFirstAdInFirstSession = StoredSettings::GetFloat("delayBeforeFirstAdInFirstSession");
    DelayBeforeFirstAd = StoredSettings::GetFloat("delayBeforeFirstAd");
    NoAdsInFirstSession = StoredSettings::GetInt("noAdsInFirstSession") == 1;
    UpdateString = StoredSettings::GetText("updateString", "Bug fix");
    DoubleAdsOn = StoredSettings::GetInt("doubleAdsOn") == 1;
    InitDefaultXmlParamsEvent.Raise();
}

void RemoteConfig::TryGetLocalXml() {
    KVLogger::Info("TryGetLocalXml", LogPriority::Low);
    if (!localConfig_) localConfig_ = QXNativeUtils::GetPlistDict("LocalConfig");
    if (!localConfig_) {
        KVLogger::Info("Exception while parsing local XML: Local version of XML don't exist ");
        LoadSequencesEvent.Raise({});
        return;
    }
    xmlConfigs_.push_back(*localConfig_);
    AllConfigXmlsInterpretationEvent.Raise();
}

// ---- The parameters

void RemoteConfig::LoadAllConfigsFromStack() {
    for (; !xmlConfigs_.empty(); xmlConfigs_.pop_back()) {
        for (const auto& [key, value] : xmlConfigs_.back()) remoteParameters_.Set(key, value);
    }
}

void RemoteConfig::UpdateConfigWithDiff(const OrderedMap<std::string, Any>& diff) {
    for (const auto& [key, value] : diff) {
        if (value.HasValue()) remoteParameters_.Set(key, value.ToText());
    }
}

}  // namespace sdk
