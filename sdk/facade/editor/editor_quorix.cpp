/*
 * Runs the platform manager inside the editor, with house banners in place of the real ad networks
 * and dialogs drawn by the debug GUI. Start-up reads a local configuration from the resources and
 * then hands over to the base class, which calls back into the provider methods here. The dialog
 * calls only store texts and raise a flag; the GUI callback draws from that state on later passes
 * and reports the answer through the base class's popup and prompt handlers.
 */
#include "sdk/facade/editor/editor_quorix.h"

#include "platform/render/screen.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/plist_local_config.h"
#include "sdk/foundation/remote_config.h"

namespace sdk {
namespace {

constexpr const char* kLocalConfigPath = "Quorix/Editor/editorConfig";
constexpr const char* kAccept = "OK";
constexpr const char* kCancel = "CANCEL";
/// The networks that house banners play in the editor, in the order they are made.
constexpr const char* kPlayedNetworks[] = {"RM", "CB", "PH", "IA", "MP", "MM", "BP", "AL"};

}  // namespace

void EditorQuorix::Initialize() {
    KVLogger::Info("initialize editor");
    // The parameters come first because the base start-up already looks one of them up.
    InitParams();
    // Double ads are switched off in the editor at the moment the SDK reports ready, whatever was
    // set before.
    Quorix::QuorixIsReadyEvent->Subscribe(this, [] { RemoteConfig::Instance().DoubleAdsOn = false; });
    PlatformQuorix::Initialize();
}

void EditorQuorix::InitParams() {
    Log::Info("Load config from path: {}", kLocalConfigPath);
    // A missing file and an empty one are treated alike: a warning is logged, the local parameters
    // stay as they were and start-up goes on.
    const std::string text = Resources::LoadText(kLocalConfigPath).value_or("");
    if (text.empty()) return Log::Warning("WARNING!!! editorConfig not found! Place it under: {}", kLocalConfigPath);
    localParameters_ = PlistLocalConfig::Instance().LoadAndParsePlist(text);
}

void EditorQuorix::OnAppPauseChanged(bool pause) {
    KVLogger::Info("OVERRIDED ON APPLICATION PAUSE");
    // The editor has no way to tell a real return, so both the pause and the resume run it.
    OnBackFromBackground();
    PlatformQuorix::OnAppPauseChanged(pause);
}

// ---- Providers

void EditorQuorix::InitUtilityProviders() {
    // The cast asks whether the new provider can show ads; only then is there an end-of-ad event
    // to listen to.
    const Ref<IProvider> house = CreateOwnProvider("YarvoAdsProvider", "YarvoAdsProvider", {"YM"});
    if (const auto ads = house.As<IAdsProvider>()) ads->EndOfAdEvent.Subscribe(this, &EditorQuorix::EndOfAd);
}

void EditorQuorix::InitProvider(const std::string& tag) {
    // A tag that already has a provider keeps it.
    if (!providers_ || providers_->ContainsKey(tag)) return;
    // Each tag gets its own object of the same house class: "CB" makes "CBProvider", a
    // YarvoAdsProvider that answers for "CB".
    const Ref<IProvider> house = CreateOwnProvider(tag + "Provider", "YarvoAdsProvider", {tag});
    if (const auto ads = house.As<IAdsProvider>()) ads->EndOfAdEvent.Subscribe(this, &EditorQuorix::EndOfAd);
}

void EditorQuorix::InitAdProviders() {
    for (const char* tag : kPlayedNetworks) InitProvider(tag);
    // Unlike the networks above, cross-promotion gets a provider only when the ad sequences in use
    // mention its tag.
    if (!providers_->ContainsKey("CP") && AdSequenceReader::UsedTags().contains("CP")) {
        if (const Ref<IProvider> house = CreateOwnProvider("QXCrossPromoProvider", "QXCrossPromoProvider", {"CP"})) {
            if (const auto ads = house.As<IAdsProvider>()) ListenToAds(*ads);
            ListenToTouches(house);
        }
    }
    if (!providers_->ContainsKey("MG")) {
        if (const Ref<IProvider> moreGames = CreateOwnProvider("MoreGamesProvider", "YMMoreGamesProvider", {"MG"})) {
            if (const auto ads = moreGames.As<IAdsProvider>()) {
                ads->EndOfAdEvent.Subscribe(this, &EditorQuorix::EndOfAd);
                ads->AdFailEvent.Subscribe(this, &EditorQuorix::AdFail);
            }
            ListenToTouches(moreGames);
        }
    }
    if (!providers_->ContainsKey("II")) {
        CreateOwnProvider("InteractiveIconsProvider", "InteractiveIconsProvider", {"II"});
    }
}

bool EditorQuorix::TryShow(const AdPtr& ad, bool isMoreGames) {
    // The banner is hidden before the attempt, so it is gone even when the ad then fails to show.
    HideBannerIfShowed();
    const Ref<IProvider> provider = providers_->Get(ad->Name());
    const Ref<IAdsProvider> ads = provider.As<IAdsProvider>();
    // False tells the caller that this ad was not shown, be it for want of a provider that can
    // show ads or because the provider refused.
    if (!ads) return false;
    if (!(isMoreGames ? ads->ShowMoreGames(ad->Variant()) : ads->ShowAd(ad->Variant()))) return false;
    // Marked as shown only after the provider has accepted, so a refused ad is not counted.
    ad->AdShowed();
    actualAd_ = ad;
    return true;
}

bool EditorQuorix::TryShowAd(const AdPtr& ad) { return TryShow(ad, false); }

bool EditorQuorix::TryShowMoreGames(const AdPtr& ad) {
    KVLogger::Info("TryShowMoreGames: " + ad->Name(), this);
    return TryShow(ad, true);
}

// ---- Dialogs

void EditorQuorix::ShowNativePopup(Text title, Text message, const StringList& buttons) {
    title_ = title;
    message_ = message;
    buttons_ = buttons;
    // Nothing is drawn here; the flag makes the next GUI pass draw the popup, and it stays until a
    // button is pressed.
    alertActive_ = true;
}

void EditorQuorix::ShowNativePrompt(Text title, Text message, const StringList& placeholders) {
    title_ = title;
    message_ = message;
    placeholders_ = placeholders;
    promptActive_ = true;
}

void EditorQuorix::OnDebugGui() {
    if (!alertActive_ && !promptActive_) return;
    // The drawing also runs the click handlers, so a standard exception thrown by one of them ends
    // up here as a warning instead of leaving the GUI callback.
    try {
        DrawDialog();
    } catch (const std::exception& error) {
        Log::Warning("{}", error.what());
    }
}

void EditorQuorix::DrawDialog() {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    DebugGui::Box(title_, Rect(0.25f * w, 0.25f * h, 0.5f * w, 0.5f * h));
    DebugGui::Label(message_, Rect(0.3f * w, 0.35f * h, 0.4f * w, 0.1f * h));
    // The buttons of a dialog, and the fields of a prompt, share one row in equal parts.
    const auto rowPlace = [&](size_t i, size_t n) {
        // The row is 0.4 of the screen wide and starts at 0.3. With two items on a screen 1000
        // wide, each is 200 wide and they start at 300 and 500. An empty list never gets here, so
        // there is no division by zero.
        const float width = 0.4f / static_cast<float>(n);
        return Rect((width * static_cast<float>(i) + 0.3f) * w, 0.5f * h, width * w, 0.1f * h);
    };
    if (alertActive_) {
        const StringList buttons = buttons_;  // A handler may open the next dialog.
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (!DebugGui::Button(buttons[i], rowPlace(i, buttons.size()))) continue;
            // Cleared before the handler runs; cleared afterwards, it would close a popup that the
            // handler had just opened.
            alertActive_ = false;
            OnPopupClick(buttons[i]);
            // The pass ends with the click, so whatever the handler opened is first drawn in the
            // next one.
            return;
        }
    }
    if (!promptActive_) return;
    for (size_t i = 0; i < placeholders_.size(); ++i)
        DebugGui::TextField(placeholders_[i], rowPlace(i, placeholders_.size()));
    if (DebugGui::Button(kAccept, Rect(0.3f * w, 0.6f * h, 0.18f * w, 0.1f * h))) {
        // As with the popup, the flag falls before the handlers run, and the texts are copied
        // because a handler may open a new prompt that replaces them.
        promptActive_ = false;
        const StringList texts = placeholders_;
        // The number of fields picks the form of the answer. Any other number closes the prompt
        // without one.
        if (texts.size() == 1) OnPromptFinished(texts[0]);
        if (texts.size() == 2) OnPromptFinished(texts[0], texts[1]);
    } else if (DebugGui::Button(kCancel, Rect(0.52f * w, 0.6f * h, 0.18f * w, 0.1f * h))) {
        promptActive_ = false;
        OnPromptCancelled();
    }
}

// ---- What only a device can do

std::string EditorQuorix::GetGameCenterPlayerName() {
    Log::Warning("GetGameCenterPlayerName NOT IMPLEMENTED FOR ANDROID");
    return {};
}

void EditorQuorix::GetWorldRank(Text) {
    Log::Warning("GetWorldRank NOT IMPLEMENTED FOR EDITOR");
    // The answer goes out before this call returns, so a listener has to be subscribed before it
    // asks.
    OnGetWorldRankSucesfull("100");
}

bool EditorQuorix::IsAchievementReached(Text) {
    KVLogger::Info("IsAchievementReached NOT IMPLEMENTED FOR EDITOR");
    return false;
}

std::string EditorQuorix::GetAppLink() {
    Log::Warning("GetAppLink IS NOT IMPLEMENTED FOR EDITOR");
    return {};
}

void EditorQuorix::ShowLeaderboard(Text, LeaderboardTimeScope) { Log::Warning("NOT IMPLEMENTED FOR EDITOR"); }
void EditorQuorix::ShowLeaderboards(LeaderboardTimeScope) {
    KVLogger::Info("ShowLeaderboards NOT IMPLEMENTED FOR EDITOR");
}
void EditorQuorix::ReportScore(int, Text) { Log::Warning("NOT IMPLEMENTED FOR EDITOR"); }
void EditorQuorix::ShowAchievements() { KVLogger::Info("ShowAchievements NOT IMPLEMENTED FOR ANDROID"); }
void EditorQuorix::ReportAchievement(Text, float) { KVLogger::Info("ShowLeaderboards NOT IMPLEMENTED FOR ANDROID"); }
void EditorQuorix::ResetAchievements() { KVLogger::Info("ResetAchievements NOT IMPLEMENTED FOR ANDROID"); }
void EditorQuorix::DisplayAppInStore(Text) { KVLogger::Info("DisplayAppInStore NOT IMPLEMENTED FOR EDITOR"); }
// The campaign and the affiliate are dropped.
void EditorQuorix::DisplayAppInStore(Text appId, Text, Text) { DisplayAppInStore(appId); }
void EditorQuorix::BlockBackFromBackground() { Log::Info("BlockBackFromBackground IS NOT IMPLEMENTED FOR EDITOR"); }

REGISTER(EditorQuorix, PlatformQuorix) {}

}  // namespace sdk
