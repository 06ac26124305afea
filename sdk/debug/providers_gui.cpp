/*
 * Draws a test panel that lists the ad providers and lets a tester cache and show their ads by
 * hand. Provider references and configuration records are copied from QXProvidersManager, while
 * OnFrame polls the providers for ads that have become ready. The drawing code picks its buttons
 * from the resulting sets, and a press goes through ShowAd, CacheAd, HideBanner or straight to the
 * provider. Showing a video or interstitial sets adIsCurrentlyDisplayed, which hides the panel
 * until one of the SDK's events clears it. ShowProvidersGUI must run first, since it subscribes to
 * those events and starts the polling.
 */
#include "sdk/debug/providers_gui.h"

#include <algorithm>

#include "platform/debug_gui/debug_gui.h"
#include "sdk/ads/provider_contracts.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/device_info.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_provider.h"
#include "sdk/foundation/qx_providers_manager.h"

namespace sdk {
namespace {

// The panel covers the height from 0.15 to 0.15 + 0.7 = 0.85 of the screen.
constexpr float guiStartHeightFactor = 0.15f;
constexpr float fieldHeightFactor = 0.08f;
// The remaining 0.2 of the width belongs to the buttons of DisplayRightButtons, which start at
// 0.8. Change both together.
constexpr float guiWidthFactor = 0.8f;
constexpr float guiHeightFactor = 0.7f;
// Three fixed columns take 0.33 of the screen's width, which leaves 0.47 of the 0.8 for the test
// buttons.
constexpr float labelWidthFactor = 0.11f;
constexpr float scrollbarWidthFactor = 0.05f;
constexpr float backgroundOpacity = 0.85f;
const Color kBackgroundColor{0, 1, 1, 1};
const Color kBlack{0, 0, 0, 1}, kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};

bool IsEmptyTag(std::string_view tag) {
    // The length is checked first because std::equal reads as many characters of the literal as
    // the tag has. The cast is needed because std::tolower is undefined for negative char values.
    return tag.size() == 5 && std::equal(tag.begin(), tag.end(), "empty", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// Turns shares of the screen into pixels: on 1920 by 1080, x 0.8 and y 0.25 become 1536 and 270.
Rect ScreenRect(float x, float y, float width, float height) {
    const float w = Screen::Width(), h = Screen::Height();
    return Rect(x * w, y * h, width * w, height * h);
}

}  // namespace

void ProvidersGUI::OnCreate() {
    Quorix::QuorixIsReadyEvent->Subscribe(this, &ProvidersGUI::Initialize);
    orientation = Screen::Orientation();
    // The first poll is due one interval after creation, or on the first frame after showing if
    // that comes later.
    lastCacheRefreshTime = Time::RealNow();
}

void ProvidersGUI::Initialize() {
    KVLogger::Info(std::string("Initialize. Is already initialized? ") + (initialized ? "True" : "False"));
    // The order matters: GetProviders dereferences providersManager, which GetProvidersManager has
    // to find first. If that fails, initialized stays false and a later call tries again.
    if (!initialized && GetProvidersManager() && GetProviders()) initialized = true;
}

bool ProvidersGUI::GetProvidersManager() {
    KVLogger::Info("GetProvidersManager");
    // Inactive objects are included, so a registry that is switched off is still found. An object
    // of that name without the component leaves the reference empty, which counts as failure.
    const Ref<Object> registry = Find::Named("QXProvidersManager", Include::Inactive);
    providersManager = registry ? registry->Get<QXProvidersManager>() : Ref<QXProvidersManager>();
    return static_cast<bool>(providersManager);
}

bool ProvidersGUI::GetProviders() {
    providers.clear();
    for (const auto& [tag, provider] : providersManager->GetProviders()) providers[tag] = provider;
    KVLogger::Info(fmt::format("GetProviders : providers initialized: {}", providers.size()));
    // The tag "empty", in upper or lower case, marks an entry that is not to be listed as a
    // provider.
    std::erase_if(providers, [](const auto& entry) { return IsEmptyTag(entry.first); });
    providersData.clear();
    for (const auto& [tag, record] : providersManager->GetProvidersData()) {
        // Keeps only records whose tag has no entry in providers, so no tag is drawn in both
        // halves of the list.
        if (!providers.contains(tag)) providersData[tag] = record;
    }
    KVLogger::Info(fmt::format("GetProviders : providers not-initialized: {}", providersData.size()));
    return true;
}

void ProvidersGUI::RefreshProviders() {
    if (initialized) {
        // Copies the lists again from the manager already found, so providers registered since the
        // last call appear.
        GetProviders();
    } else {
        Initialize();
    }
    // Leaves the configuration view, so showing the panel or pressing the refresh button leads
    // back to the list.
    showProvidersConfig = false;
}

void ProvidersGUI::LoadProvidersConfig(PlatformEnum plistPlatform) {
    const std::string path = QXUtils::GetProvidersDataFilePath(plistPlatform);
    const std::optional<std::string> text = Resources::LoadText(path);
    // A missing file and an empty one are treated alike: the old text is dropped and the panel
    // returns to the list.
    if (text && !text->empty()) {
        providersConfigText = *text;
        showProvidersConfig = true;
        return;
    }
    if (KVLogger::DEBUG()) KVLogger::Warning("Providers file not found in Resources catalog! " + path);
    providersConfigText.clear();
    showProvidersConfig = false;
}

// ---- Showing and hiding

void ProvidersGUI::ShowProvidersGUI() {
    KVLogger::Info(std::string(version) + ". ShowProvidersGUI");
    Quorix::EnableAllTouchesEvent->SubscribeUnique(this, &ProvidersGUI::EnableAllTouches);
    Quorix::BackFromBackgroundEvent->SubscribeUnique(this, &ProvidersGUI::BackFromBackground);
    Quorix::InterstitialClickedEvent->Subscribe(this, [this](const std::string& provider) {
        if (KVLogger::DEBUG()) KVLogger::Info("InterstitialClickedEvent: " + provider + ". Show providers list.");
        adIsCurrentlyDisplayed = false;
    });
    Quorix::EndOfAdEvent->SubscribeUnique(this, &ProvidersGUI::EndOfAd);
    Quorix::VideoWatchedWithSuccessEvent->SubscribeUnique(this, &ProvidersGUI::VideoWatchingSuccess);
    Quorix::VideoWatchingCancelledEvent->SubscribeUnique(this, &ProvidersGUI::VideoWatchingFailed);
    Quorix::FailWhileWathchingVideoEvent->SubscribeUnique(this, &ProvidersGUI::VideoWatchingFailed);
    hidden = false;
    // A flag left over from an earlier ad would otherwise keep OnDebugGui from drawing anything.
    adIsCurrentlyDisplayed = false;
    RefreshProviders();
    refreshCachedStatus = true;
}

void ProvidersGUI::HideProvidersGUI() {
    // The braced list needs one common pointer type. InterstitialClickedEvent, whose handler takes
    // a provider name, is therefore dealt with separately below. An event newly subscribed in
    // ShowProvidersGUI must be released here too.
    for (auto* event : {&*Quorix::EnableAllTouchesEvent, &*Quorix::BackFromBackgroundEvent, &*Quorix::EndOfAdEvent,
                        &*Quorix::VideoWatchingCancelledEvent, &*Quorix::FailWhileWathchingVideoEvent}) {
        event->UnsubscribeAll(this);
    }
    Quorix::InterstitialClickedEvent->UnsubscribeAll(this);
    Quorix::VideoWatchedWithSuccessEvent->UnsubscribeAll(this);
    // Stops the polling in OnFrame; the tags found so far stay in their sets.
    refreshCachedStatus = false;
    hidden = true;
}

void ProvidersGUI::EnableAllTouches() {
    if (KVLogger::DEBUG()) KVLogger::Info("Received EnableAllTouchesEvent (Ad closed) - show providers list.");
    adIsCurrentlyDisplayed = false;
}

void ProvidersGUI::EndOfAd() {
    if (KVLogger::DEBUG()) KVLogger::Info("EndOfAdEvent. Show providers list.");
    adIsCurrentlyDisplayed = false;
}

void ProvidersGUI::BackFromBackground() {
    // With a background ad still active, coming back to the game does not mean that the ad is
    // over, so the panel stays hidden.
    if (Quorix::IsBackgroundAdActive()) return;
    if (KVLogger::DEBUG()) KVLogger::Info("BackFromBackground - show providers list.");
    adIsCurrentlyDisplayed = false;
}

// ---- Test ads

bool ProvidersGUI::ShowAd(const std::string& providerName, IProvider& provider, QXAdType adType) {
    // Success stays false if the provider lacks the interface for the type, refuses the ad or
    // throws a standard exception. Each of these ends in the same popup and a false return.
    const std::string type = EnumName(adType);
    if (KVLogger::DEBUG()) KVLogger::Info("ShowAd " + type + ", provider: " + providerName);
    bool success = false;
    try {
        if (adType == QXAdType::video) {
            if (auto* video = dynamic_cast<IVideoAds*>(&provider)) {
                // The call's result is not looked at: if it returns without throwing, the video
                // counts as shown. The tag is then removed, so the row offers caching again until
                // a poll finds another video.
                video->ShowVideoForCoin(adVariant);
                adIsCurrentlyDisplayed = true;
                availableVideoProviders.erase(providerName);
                success = true;
            }
        } else if (adType == QXAdType::banner) {
            auto* banner = dynamic_cast<IBannerProvider*>(&provider);
            if (banner && banner->ShowBanner(BannerPosition::bottom_center)) {
                // Kept so that HideBanner can find the provider later. A banner does not set
                // adIsCurrentlyDisplayed, so the panel stays visible and its hide button can be
                // reached.
                bannerShown = providerName;
                success = true;
            }
        } else if (adType == QXAdType::interstitial) {
            auto* ads = dynamic_cast<IAdsProvider*>(&provider);
            // Set from the result, so a refused interstitial leaves the panel on screen.
            adIsCurrentlyDisplayed = ads && ads->ShowAd(adVariant);
            success = adIsCurrentlyDisplayed;
        } else {
            adIsCurrentlyDisplayed = false;
        }
    } catch (const std::exception& e) {
        KVLogger::Warning(std::string("ShowAd Exception: ") + e.what());
        success = false;
    }
    if (success) {
        if (KVLogger::DEBUG()) KVLogger::Info("ShowAd " + type + " SUCCESS for " + providerName);
        return true;
    }
    if (KVLogger::DEBUG()) KVLogger::Info("ShowAd " + type + " FAIL for " + providerName);
    Quorix::ShowPopup("ShowAd FAIL", "ShowAd " + type + " FAILED for " + providerName + "\nCheck log for more info.",
                      "OK");
    return false;
}

void ProvidersGUI::CacheAd(const std::string& tag, IProvider& provider) {
    KVLogger::Info("CacheAd: " + tag);
    // A provider that does not implement ICachedInterstitial is passed over without a message.
    if (auto* cached = dynamic_cast<ICachedInterstitial*>(&provider)) cached->CacheInterstitial(adVariant);
}

void ProvidersGUI::HideBanner() {
    try {
        // Asks the manager by tag instead of using the local copy, so a provider that is gone
        // gives an empty reference. That case is thrown and logged just like a failure inside the
        // provider.
        const Ref<IProvider> provider = providersManager ? providersManager->Get(bannerShown) : Ref<IProvider>();
        auto* banner = provider ? dynamic_cast<IBannerProvider*>(provider.Get()) : nullptr;
        if (!banner) throw std::runtime_error("no running banner provider " + bannerShown);
        banner->HideBanner();
    } catch (const std::exception& e) {
        KVLogger::Info(std::string("Exception: ") + e.what(), LogPriority::Low);
    }
    // Cleared after a failure as well; otherwise each banner row would go on offering to hide a
    // banner that can't be reached.
    bannerShown.clear();
}

void ProvidersGUI::OnFrame() {
    if (refreshCachedStatus && Time::RealNow() - lastCacheRefreshTime > cacheRefreshInterval) RefreshCachedStatus();
}

void ProvidersGUI::RefreshCachedStatus() {
    KVLogger::Info(fmt::format("RefreshCachedStatus at: {}", Time::RealNow()), LogPriority::Low);
    for (const auto& [tag, provider] : providers) {
        // Disabled providers are not polled, which matches the list, where they get no test
        // buttons.
        if (!provider || !provider->isProviderEnable) continue;
        if (dynamic_cast<IAdsProvider*>(provider.Get())) {
            if (cachedAds.contains(tag)) continue;
            auto* cached = dynamic_cast<ICachedInterstitial*>(provider.Get());
            // The tag stays in the set until its show button is pressed, so a provider already
            // noted is not asked again.
            if (cached && cached->IsInterstitialCached()) cachedAds.insert(tag);
        }
        auto* video = dynamic_cast<IVideoAds*>(provider.Get());
        if (video && !availableVideoProviders.contains(tag) && video->IsVideoAvailable()) {
            availableVideoProviders.insert(tag);
        }
    }
    // The interval restarts after the pass, whether or not it found anything.
    lastCacheRefreshTime = Time::RealNow();
}

// ---- Drawing

void ProvidersGUI::InitializeStyles() {
    const float w = Screen::Width(), h = Screen::Height();
    // The casts drop the fraction: on a screen 1080 high a field is 86.4 pixels and becomes 86.
    guiStartHeight = static_cast<int>(h * guiStartHeightFactor);
    guiWidth = static_cast<int>(w * guiWidthFactor);
    guiHeight = static_cast<int>(h * guiHeightFactor);
    fieldHeight = static_cast<int>(h * fieldHeightFactor);
    labelWidth = static_cast<int>(w * labelWidthFactor);
    const int fontSize = DeviceInfo::GetFontSizeForGUI();
    const GuiSkin& skin = DebugGui::Skin();
    guiStyleBox = QXUtils::CreateStyle(kBackgroundColor, backgroundOpacity, kBlack, fontSize, Anchor::Center);
    guiStyleButton = QXUtils::CreateStyle(skin.button, fontSize, true);
    guiStyleHeader = QXUtils::CreateStyle(skin.label, kBlack, Anchor::Center);
    guiStyleFieldProvider = guiStyleHeader;
    guiStyleFieldInitializedT = QXUtils::CreateStyle(skin.label, kGreen, kBlack, Anchor::Center);
    guiStyleFieldAvailableT = guiStyleFieldInitializedT;
    guiStyleFieldInitializedF = QXUtils::CreateStyle(skin.label, kRed, kBlack, Anchor::Center);
    guiStyleFieldAvailableF = guiStyleFieldInitializedF;
    guiStyleTextArea = QXUtils::CreateStyle(skin.label, kBlack);
    guiStyleVerticalScrollBar = QXUtils::CreateVerticalScrollbarStyle(scrollbarWidthFactor);
    // Tells OnDebugGui that the first build is done. From then on only a change of orientation
    // builds the styles again.
    stylesInitialized = true;
}

void ProvidersGUI::OnDebugGui() {
    if (hidden || adIsCurrentlyDisplayed) return;
    if (Screen::Orientation() != orientation) {
        orientation = Screen::Orientation();
        InitializeStyles();
    } else if (!stylesInitialized) {
        InitializeStyles();
    }
    // The depth is shared GUI state, so it is saved here and put back at the end for whatever is
    // drawn next. A new early return between the two would leave it at 1.
    const int depth = DebugGui::Depth();
    DebugGui::SetDepth(1);
    // The first matching state wins, so a configuration loaded before the set-up has succeeded
    // appears only after it. The buttons on the right are drawn in all three states.
    if (!initialized) {
        DisplayNotInitializedText();
    } else if (showProvidersConfig) {
        DisplayProvidersConfig();
    } else {
        DisplayProvidersList();
    }
    DisplayRightButtons();
    DebugGui::SetDepth(depth);
}

void ProvidersGUI::DisplayNotInitializedText() {
    // Once the SDK is ready, only the lookup of the manager can still be at fault, so just that is
    // retried. Before that the button starts the SDK itself, and its ready event leads to
    // Initialize.
    if (Quorix::IsQuorixReady()) {
        DebugGui::Label("Not initialized", ScreenRect(0.45f, 0.35f, 0.2f, 0.1f));
        if (DebugGui::Button("Initialize again", ScreenRect(0.4f, 0.4f, 0.2f, 0.1f))) Initialize();
    } else {
        DebugGui::Label("Waiting for QX ready event", ScreenRect(0.4f, 0.35f, 0.3f, 0.1f));
        if (DebugGui::Button("Start QX again", ScreenRect(0.4f, 0.4f, 0.3f, 0.1f))) Quorix::StartQuorix();
    }
}

void ProvidersGUI::DisplayProvidersConfig() {
    const float w = Screen::Width();
    // The background spans the full width, while the area for the text ends at guiWidth and leaves
    // room for the buttons on the right.
    DebugGui::Box("", Rect(0, guiStartHeight, w, guiHeight), guiStyleBox);
    DebugGui::Area(Rect(0, guiStartHeight, guiWidth, guiHeight), [&] {
        // Shares scrollPosition with the provider list, so the offset carries over when the view
        // changes.
        DebugGui::ScrollView(scrollPosition, GuiSize{.width = float(guiWidth), .maxHeight = float(guiHeight)}, [&] {
            std::string text = providersConfigText;  // Edits are not kept.
            DebugGui::TextArea(text, GuiSize{.width = float(guiWidth)}, guiStyleTextArea);
        });
    });
}

void ProvidersGUI::DisplayProvidersList() {
    const float w = Screen::Width();
    const GuiSize cell{.width = float(labelWidth), .height = float(fieldHeight)};
    DebugGui::Box("", Rect(0, guiStartHeight, w, guiHeight), guiStyleBox);
    DebugGui::Area(Rect(0, guiStartHeight, guiWidth, guiHeight), [&] {
        DebugGui::Row([&] {
            DebugGui::Label(ProviderColumnTitle, cell, guiStyleHeader);
            DebugGui::Label(InitializedColumnTitle, cell, guiStyleHeader);
            DebugGui::Label(AvailableColumnTitle, cell, guiStyleHeader);
            // Has no fixed width, because the cells below it hold a varying number of buttons.
            DebugGui::Label(TestShowColumnTitle, GuiSize{.height = float(fieldHeight)}, guiStyleHeader);
        });
        const GuiSize list{.width = float(guiWidth), .maxHeight = float(guiHeight)};
        DebugGui::ScrollView(
            scrollPosition, list,
            [&] {
                for (const auto& [tag, provider] : providers) {
                    if (!provider) continue;
                    DebugGui::Row([&] {
                        // The text field needs a string it can edit; this one is rebuilt on each
                        // draw, so typing in it changes nothing.
                        std::string name = tag + " " + provider->pluginVersion;
                        DebugGui::TextField(name, cell, guiStyleFieldProvider);
                        // A fixed text will do, since being in providers is what counts as
                        // initialized here.
                        DebugGui::Label("TRUE", cell, guiStyleFieldInitializedT);
                        // Leaves the lambda and so ends only this row: a disabled provider gets no
                        // test buttons, and the loop goes on with the next.
                        if (!provider->isProviderEnable) return DebugGui::Label("FALSE", cell, guiStyleFieldAvailableF);
                        DebugGui::Label("TRUE", cell, guiStyleFieldAvailableT);
                        // The code behind these buttons changes cachedAds, availableVideoProviders
                        // and bannerShown, but not the map being walked. RefreshProviders rebuilds
                        // that map and is called from DisplayRightButtons, after the loop.
                        DisplayTestButtons(tag, *provider);
                    });
                }
                for (const auto& [tag, record] : providersData) {
                    // There is only a record here and no provider object, so the row ends without
                    // test buttons.
                    DebugGui::Row([&] {
                        std::string name = tag;
                        DebugGui::TextField(name, cell, guiStyleFieldProvider);
                        DebugGui::Label("FALSE", cell, guiStyleFieldInitializedF);
                        DebugGui::Label("TRUE", cell, guiStyleFieldAvailableT);
                    });
                }
            },
            guiStyleVerticalScrollBar);
    });
}

void ProvidersGUI::DisplayTestButtons(const std::string& tag, IProvider& provider) {
    const GuiSize size{.height = float(fieldHeight)};
    // The three checks are independent, because one provider may implement several interfaces and
    // then gets a button for each.
    if (dynamic_cast<IAdsProvider*>(&provider)) {
        // Without the caching interface there is no way to ask whether an ad is ready, so showing
        // is offered at any time and a refusal ends in the popup.
        if (!dynamic_cast<ICachedInterstitial*>(&provider)) {
            if (DebugGui::Button("Show AD", size, guiStyleButton)) ShowAd(tag, provider, QXAdType::interstitial);
        } else if (cachedAds.contains(tag)) {
            if (DebugGui::Button("Show AD", size, guiStyleButton)) {
                ShowAd(tag, provider, QXAdType::interstitial);
                // Removed even if ShowAd failed, so the row goes back to "Cache AD" until a later
                // poll finds an ad again.
                cachedAds.erase(tag);
            }
        } else if (DebugGui::Button("Cache AD", size, guiStyleButton)) {
            CacheAd(tag, provider);
        }
    }
    if (dynamic_cast<IBannerProvider*>(&provider)) {
        // One name serves all rows. While a banner is up, each banner provider's row shows the
        // hide button, and pressing it in any row hides the banner of the provider stored there. A
        // second banner can't be started from the panel until then.
        if (bannerShown.empty()) {
            if (DebugGui::Button("Show BANNER", size, guiStyleButton)) ShowAd(tag, provider, QXAdType::banner);
        } else if (DebugGui::Button("Hide BANNER", size, guiStyleButton)) {
            HideBanner();
        }
    }
    if (auto* video = dynamic_cast<IVideoAds*>(&provider)) {
        if (availableVideoProviders.contains(tag)) {
            if (DebugGui::Button("Show VIDEO", size, guiStyleButton)) ShowAd(tag, provider, QXAdType::video);
        } else if (DebugGui::Button("Cache VIDEO", size, guiStyleButton)) {
            // Only asks for a video. The button turns into "Show VIDEO" after RefreshCachedStatus
            // finds one available.
            video->CacheVideo(adVariant);
        }
    }
}

void ProvidersGUI::DisplayRightButtons() {
    // The four buttons are each 0.1 high and start at 0.15, 0.25, 0.35 and 0.45, so they stack
    // without gaps from the panel's top edge. A fifth would start at 0.55.
    if (DebugGui::Button("Refresh Providers", ScreenRect(0.8f, 0.15f, 0.2f, 0.1f), guiStyleButton)) RefreshProviders();
    if (DebugGui::Button("Show Android Configuration", ScreenRect(0.8f, 0.25f, 0.2f, 0.1f), guiStyleButton))
        LoadProvidersConfig(PlatformEnum::Android);
    if (DebugGui::Button("Show iOS Configuration", ScreenRect(0.8f, 0.35f, 0.2f, 0.1f), guiStyleButton))
        LoadProvidersConfig(PlatformEnum::IOS);
    if (DebugGui::Button("Show Amazon Configuration", ScreenRect(0.8f, 0.45f, 0.2f, 0.1f), guiStyleButton))
        LoadProvidersConfig(PlatformEnum::Amazon);
}

REGISTER(ProvidersGUI, Component) {
    // This value is passed to each video and interstitial call made here, both for caching and for
    // showing; banners do not use it.
    FIELDS(adVariant);
    type.Probe("hidden", &ProvidersGUI::IsHidden)
        .Probe("initialized", &ProvidersGUI::IsInitialized)
        .Probe("adIsCurrentlyDisplayed", &ProvidersGUI::AdIsCurrentlyDisplayed);
}

}  // namespace sdk
