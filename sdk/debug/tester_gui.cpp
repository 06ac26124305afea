/*
 * Runs a hidden tester overlay from a remote switch, a finger trace and a bar of buttons.
 * UpdateParameters turns the remote value into Enable or Disable, and nothing is tracked or drawn
 * while EnableGUI is off. OnFrame passes the first touch to TrackTouch, which collects corner
 * codes until their tail equals the sequence parsed on the first frame; that toggles the overlay.
 * OnDebugGui then draws the bar, whose buttons run tools or swap the screen below it. A swap hides
 * all the screens before showing one, and `displayScreen` records which one is up. Initialize has
 * to run first, since it creates those screens.
 */
#include "sdk/debug/tester_gui.h"

#include <regex>

#include "platform/core/text.h"
#include "platform/debug_gui/debug_gui.h"
#include "platform/input/input.h"
#include "platform/services/device.h"
#include "platform/storage/stored_settings.h"
#include "sdk/ads/qx_activity_tracker.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/debug/console.h"
#include "sdk/debug/counters.h"
#include "sdk/facade/platform_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/device_info.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_providers_manager.h"
#include "sdk/foundation/qx_utils.h"
#include "sdk/social/native_data_storage.h"

namespace sdk {
namespace {

// OnDebugGui fills 11 places, six in the first row and five in the second. One more button fits; a
// 13th would need a third row, and kBarHeightRatio would have to grow with it.
constexpr int kButtonsInRow = 6;
/// The bar holds two rows of buttons.
constexpr float kBarHeightRatio = 2 * TesterGUI::buttonHeightRatio;
const Color kBackgroundColor{0, 0.5f, 0.5f, 0.8f};
constexpr float kBackgroundOpacity = 0.9f;
constexpr float kFpsResetDelay = 1.5f;
constexpr int kFpsResets = 3;

// Null until OnCreate has run, so IsShown and RecalculateScreenSize test it, while Instance hands
// it out as it is.
RunLocal<Ref<TesterGUI>> instance;

std::string Upper(std::string text) {
    // The cast to unsigned char matters because toupper is undefined for negative values, which a
    // plain char can hold.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Gives a code without its semicolon, the same form that PrepareSequence leaves in
// `sequenceArray`, so that the two lists compare equal. TrackTouch never asks for None.
const char* CornerCode(TesterGUI::ScreenCorner corner) {
    switch (corner) {
        case TesterGUI::ScreenCorner::TopLeft: return TesterGUI::TopLeft;
        case TesterGUI::ScreenCorner::BottomLeft: return TesterGUI::BottomLeft;
        case TesterGUI::ScreenCorner::TopRight: return TesterGUI::TopRight;
        case TesterGUI::ScreenCorner::BottomRight: return TesterGUI::BottomRight;
        case TesterGUI::ScreenCorner::None: break;
    }
    return "";
}

}  // namespace

Ref<TesterGUI> TesterGUI::Instance() { return *instance; }
bool TesterGUI::IsShown() { return *instance && !(*instance)->hidden; }

void TesterGUI::RecalculateScreenSize() {
    if (*instance) (*instance)->RecalculateScreen();
}

void TesterGUI::OnCreate() {
    // A second copy destroys its owner and returns before Initialize, so it never subscribes to
    // the events or adds screens of its own.
    if (*instance && *instance != this) return Owner().Destroy();
    *instance = this;
    orientation = Screen::Orientation();
    Initialize();
}

void TesterGUI::Initialize(Ref<Object> parent) {
    // The parent is applied even when the component is already initialized; a null parent leaves
    // it where it is.
    if (parent) Owner().SetParent(parent);
    Initialize();
}

void TesterGUI::Initialize() {
    // Enable calls this every time, so a repeated call must not add the screens or subscribe
    // again.
    if (initialized) return;
    KVLogger::Info("Initialize.");
    // Readiness and every later change of configuration lead to the same method, which reads the
    // switch anew.
    Quorix::QuorixIsReadyEvent->Subscribe(this, &TesterGUI::UpdateParameters);
    IMediationHost::ConfigurationWasChangedEvent->Subscribe(this, &TesterGUI::UpdateParameters);
    if (!Quorix::IsQuorixReady()) Quorix::StartQuorix();
    providersGUI = Owner().Add<ProvidersGUI>();
    configEditorGUI = Owner().Add<ConfigEditorGUI>();
    xmlDisplayGUI = Owner().Add<XmlDisplayGUI>();
    // The owner may already carry a TextDisplayGUI, which is then shared; the other three are
    // always added.
    textDisplayGUI = Owner().Get<TextDisplayGUI>();
    if (!textDisplayGUI) textDisplayGUI = Owner().Add<TextDisplayGUI>();
    ConfigEditorGUI::CampaignDownloadedEvent->Subscribe(this, &TesterGUI::ShowDownloadedCampaign);
    ConfigEditorGUI::CrossPromoConfigDownloadedEvent->Subscribe(this, &TesterGUI::ShowDownloadedCrossPromoConfig);
    providersGUI->Disable();
    configEditorGUI->Disable();
    xmlDisplayGUI->Disable();
    textDisplayGUI->Disable();
    CalculateScreenCorners();
    topButtonsBackgroundRect = Rect(0, 0, Screen::Width(), kBarHeightRatio * Screen::Height());
    // Must be set before UpdateParameters, which may call Enable and through it Initialize again;
    // the guard at the top then ends that inner call.
    initialized = true;
    // Made after the SDK is ready, it would otherwise wait for the next change of configuration to be switched.
    if (Quorix::IsQuorixReady()) UpdateParameters();
}

void TesterGUI::OnFirstFrame() {
    KVLogger::Info(fmt::format("Start - Enabled: {}, Initialized: {}", EnableGUI ? "True" : "False",
                               initialized ? "True" : "False"));
    // Until this has run `sequenceArray` is empty, and CheckSequence ignores every trace.
    PrepareSequence();
}

void TesterGUI::PrepareSequence() {
    // Upper case has to come before the conversion, which knows only upper-case codes. For example
    // "ul;dr" becomes "ul;dr;", then "UL;DR;", then "TL;BR;", and ends as the two entries TL and
    // BR.
    std::string sequence = ConvertSequence(Upper(CheckSemicolonAtSequenceEnd(Sequence)));

    static const std::regex kPattern("(TL;|TR;|BL;|BR;)+");
    std::smatch match;
    // Cleared before the checks, so a rejected sequence leaves nothing behind that could open the
    // screen.
    sequenceArray.clear();
    // Text without a single valid tag, such as "XX;", ends here too, not only empty text.
    if (!std::regex_search(sequence, match, kPattern)) {
        return KVLogger::Warning("Sequence is empty! You must enter a sequence!");
    }
    // The search stops at the first unbroken run of tags, so the run must be the whole text.
    // "TL;XX;TR;" matches only "TL;" and is rejected.
    if (match.str() != sequence) {
        KVLogger::Warning("Sequence is invalid. Not possible to unlock screen with this sequence.");
        if (KVLogger::DEBUG())
            KVLogger::Warning("In Sequence use only tags: TL;TR;BL;BR; with semicolon after each one.");
        return;
    }
    // The last semicolon goes before the split, which leaves semicolons only between codes.
    sequence.pop_back();
    sequenceArray = Split(sequence, ';');
}

std::string TesterGUI::CheckSemicolonAtSequenceEnd(std::string sequence) {
    if (!sequence.ends_with(';')) sequence += ';';
    return sequence;
}

std::string TesterGUI::ConvertSequence(std::string sequence) {
    const std::string original = sequence;
    // The order of the four replacements does not matter, since no new code is also an old one.
    for (const auto& [old, code] : {std::pair{"UL", "TL"}, {"DL", "BL"}, {"DR", "BR"}, {"UR", "TR"}}) {
        sequence = Replace(sequence, old, code);
    }
    if (sequence != original) {
        KVLogger::Warning(fmt::format("Sequence converted to: {} - please use new sequence form.", sequence));
    }
    return sequence;
}

// ---- The switch

void TesterGUI::UpdateParameters() {
    const std::string value = Quorix::GetRemoteParameter("QX_TESTER_GUI_ON");
    KVLogger::Info("UpdateParameters - QX_TESTER_GUI_ON: " + value, LogPriority::High);
    KVLogger::Info("Config url in plist: " + Quorix::GetLocalParameter("xmlUrl"));
    // Letter case is ignored, so "true" and "True" also switch it on; a missing value or any other
    // text counts as off.
    if (!value.empty() && Upper(value) == "TRUE") return Enable();
    // An overlay opened with `keep` set outlasts a switch that is off. One opened by the finger
    // trace passes false and is closed here.
    if (!keepEnabled) Disable();
}

void TesterGUI::Enable() {
    EnableGUI = true;
    Initialize();
    Owner().SetActive(true);
}

void TesterGUI::Disable() {
    // Hiding comes first, so `hidden` is already true when the owner is deactivated and OnDisable
    // finds nothing left to close.
    if (!hidden) HideTesterGUI();
    EnableGUI = false;
    Owner().SetActive(false);
}

void TesterGUI::OnDisable() {
    // Covers a component switched off by other means than Disable: without it the touches turned
    // off by ShowTesterGUI would not be turned on again.
    if (!hidden) HideTesterGUI();
}

// ---- Tracing the corners

void TesterGUI::CalculateScreenCorners() {
    // The points count from the bottom left. On a 1000 x 2000 screen with CornerSize 0.2 they are
    // (200, 1600), (200, 400), (800, 1600) and (800, 400).
    const float w = Screen::Width(), h = Screen::Height(), c = CornerSize;
    vTopLeft = {c * w, (1 - c) * h};
    vBottomLeft = {c * w, c * h};
    vTopRight = {(1 - c) * w, (1 - c) * h};
    vBottomRight = {(1 - c) * w, c * h};
    // Makes the next OnDebugGui rebuild the styles and the button arranger for the new size.
    stylesPrepared = false;
}

TesterGUI::ScreenCorner TesterGUI::GetCorner(Vector2 p) const {
    // Edges belong to the corner. On that 1000 x 2000 screen (150, 1700) is TopLeft and (500,
    // 1700) is None. With a CornerSize above 0.5 the corners overlap and the first test that fits
    // wins.
    if (p.x <= vTopLeft.x && p.y >= vTopLeft.y) return ScreenCorner::TopLeft;
    if (p.x <= vBottomLeft.x && p.y <= vBottomLeft.y) return ScreenCorner::BottomLeft;
    if (p.x >= vTopRight.x && p.y >= vTopRight.y) return ScreenCorner::TopRight;
    if (p.x >= vBottomRight.x && p.y <= vBottomRight.y) return ScreenCorner::BottomRight;
    return ScreenCorner::None;
}

void TesterGUI::OnFrame() {
    if (!EnableGUI) return;
    if (Screen::Orientation() != orientation) {
        // Stored at once, although the routine stores it again later; otherwise each frame until
        // then would start another routine.
        orientation = Screen::Orientation();
        RecalculateScreen();
    }
    // The mouse is a finger here. On the phone a finger is followed only while it moves; in the editor the mouse is
    // followed every frame while its button is held, moving or not.
    const std::vector<Touch>& touches = Input::Touches();
    if (touches.empty()) return;
    const Touch& touch = touches.front();
    // Every new touch starts a fresh trace, so lifting the finger loses the progress. The corner
    // touched first is recorded only by a later frame that tracks the finger.
    if (touch.phase == TouchPhase::Began) return ResetTracking();
    const bool isHeldStill = touch.phase == TouchPhase::Stationary && Device::IsEditor();
    if (touch.phase == TouchPhase::Moved || isHeldStill) TrackTouch(touch.position);
}

void TesterGUI::ResetTracking() {
    inputSequence.clear();
    lastCorner = ScreenCorner::None;
}

void TesterGUI::TrackTouch(Vector2 touchPosition) {
    const ScreenCorner corner = GetCorner(touchPosition);
    // Acts only when the finger changes zone, so resting in a corner adds one entry. Crossing the
    // middle sets `lastCorner` to None, so the same corner can be entered twice in a row.
    if (corner == lastCorner) return;
    if (corner != ScreenCorner::None) {
        inputSequence.push_back(CornerCode(corner));
        KVLogger::Info(std::string("AddToInputSequence: ") + EnumName(corner), LogPriority::Low);
    }
    lastCorner = corner;
    CheckSequence();
}

void TesterGUI::CheckSequence() {
    // The empty check is needed because an empty trace would equal an empty sequence and toggle
    // the overlay.
    if (sequenceArray.empty() || !CheckInputSequence()) return;
    if (hidden) return ShowTesterGUI(false);
    HideTesterGUI();
}

bool TesterGUI::CheckInputSequence() {
    if (inputSequence.size() < sequenceArray.size()) return false;
    // Only the tail counts: corners traced before the sequence do not spoil it.
    inputSequence.erase(inputSequence.begin(), inputSequence.end() - static_cast<long>(sequenceArray.size()));
    // A mismatch keeps the trimmed trace, so the next corner moves the window on by one. With five
    // codes to match, BL TL TR BL TL BR drops its first BL and fits the default sequence.
    if (inputSequence != sequenceArray) return false;
    // Clearing the trace keeps one tracing from toggling twice. A finger still moving in the last
    // corner is then recorded as the start of a new trace, which does no harm as only the tail
    // counts.
    ResetTracking();
    return true;
}

void TesterGUI::RecalculateScreen() { StartRoutine(RecalculateAfterFrames()); }

// Everything below the two waits uses the screen size as it is then, not as it was when the
// routine was started.
Routine TesterGUI::RecalculateAfterFrames() {
    co_await EndOfFrame();
    co_await EndOfFrame();
    orientation = Screen::Orientation();
    CalculateScreenCorners();
    configEditorGUI->RecalculateScreenSizeNow();
    // Must stay the same formula as in Initialize. On a screen 2000 high the bar is 0.15 * 2000 =
    // 300 high.
    topButtonsBackgroundRect = Rect(0, 0, Screen::Width(), kBarHeightRatio * Screen::Height());
    providersGUI->RefreshGUINow();
    KVLogger::Info(fmt::format("RecalculateScreen to: {} x {}", Screen::Width(), Screen::Height()));
}

// ---- Opening and closing

void TesterGUI::ShowTesterGUI(bool keep) {
    KVLogger::Info("ShowTesterGUI");
    Enable();
    hidden = false;
    // Hiding does not clear this; it holds until the next opening sets it again.
    keepEnabled = keep;
    xmlDisplayGUI->Enable();
    configEditorGUI->Enable();
    providersGUI->Enable();
    textDisplayGUI->Enable();
    Console::ChangeDebugButtonPosition(true);
    HideAllScreens();
    ShowScreen(DisplayScreen::ConfigEditor);
    // HideTesterGUI makes the opposite call, so each opening has to end there.
    PlatformQuorix::DisableTouchesforTesterGUI();
    OnTesterGUIWasShown();
}

void TesterGUI::OnTesterGUIWasShown() {
    KVLogger::Info("WasShownEvent");
    *wasShown_ = true;
    WasShownEvent->Raise();
}

void TesterGUI::HideTesterGUI() {
    KVLogger::Info("HideTesterGUI");
    // Set before the rest, so IsShown is already false for the handlers of WasHiddenEvent, which
    // is raised last.
    hidden = true;
    HideAllScreens();
    xmlDisplayGUI->Disable();
    configEditorGUI->Disable();
    providersGUI->Disable();
    textDisplayGUI->Disable();
    Console::ChangeDebugButtonPosition(false);
    PlatformQuorix::EnableTouchesforTesterGUI();
    if (FPSCounter::IsFpsShown()) FPSCounter::ResetMinimumFPS(kFpsResetDelay, kFpsResets);
    WasHiddenEvent->Raise();
}

void TesterGUI::HideAllScreens() {
    if (!initialized) return;
    KVLogger::Info("HideAllScreens", LogPriority::Low);
    xmlDisplayGUI->Hide();
    configEditorGUI->HideConfigEditorGUI();
    providersGUI->HideProvidersGUI();
    textDisplayGUI->Hide();
}

void TesterGUI::ShowScreen(DisplayScreen nextScreenToShow) {
    if (!initialized) return KVLogger::Warning("Not initialized!");
    // Does not hide the screen that was up, so callers run HideAllScreens first. They pass only
    // ConfigEditor, ProvidersList or Plist; the two downloaded kinds set `displayScreen` in their
    // own methods.
    displayScreen = nextScreenToShow;
    if (displayScreen == DisplayScreen::Plist) {
        xmlDisplayGUI->Show(PlatformQuorix::GetLocalParameters());
    } else if (displayScreen == DisplayScreen::ProvidersList) {
        providersGUI->ShowProvidersGUI();
        providersGUI->RefreshGUINow();
    } else {
        // A downloaded campaign or cross-promotion configuration is reached from the editor, so it leads back there.
        configEditorGUI->ShowConfigEditorGUI(TestConfigSuffix, kBarHeightRatio);
    }
}

void TesterGUI::ShowDownloadedCampaign(const std::string& name, const std::string& url, const StringMap& table) {
    HideAllScreens();
    displayScreen = DisplayScreen::Campaign;
    // The table is passed on by address and this class keeps no copy of it.
    xmlDisplayGUI->Show(&table, name, url);
}

void TesterGUI::ShowDownloadedCrossPromoConfig(const std::string& url, const std::string& text) {
    HideAllScreens();
    displayScreen = DisplayScreen::CrossPromoConfig;
    textDisplayGUI->Show("Cross Promo Config", url, text);
}

// ---- The bar

void TesterGUI::PrepareStyles() {
    buttonStyle = QXUtils::CreateStyle(DebugGui::Skin().button, DeviceInfo::GetFontSizeForGUI(), true);
    backgroundBoxStyle = QXUtils::CreateBackgroundBoxStyle(kBackgroundColor, kBackgroundOpacity);
    buttonArranger.emplace(kButtonsInRow, buttonHeightRatio, buttonStyle, 0.0f);
    stylesPrepared = true;
}

void TesterGUI::OnDebugGui() {
    if (!EnableGUI || hidden) return;
    // `buttonArranger` is empty until PrepareStyles has run once, so this must come before it is
    // dereferenced below.
    if (!stylesPrepared) PrepareStyles();
    DebugGui::SetDepth(0);
    DebugGui::Box("", topButtonsBackgroundRect, backgroundBoxStyle);

    ButtonArranger& buttons = *buttonArranger;
    // A button call both draws the button and reports the press, so the order of calls is the
    // order on the bar. The call stands before the test of the address, which keeps the button in
    // place even when there is none.
    if (buttons.FirstGUIButton("Open HELP") && !helpDocUrl.empty()) Device::OpenUrl(helpDocUrl);
    if (buttons.NextGUIButton("Clear all Prefs")) ClearAllPrefs();
    if (buttons.NextGUIButton("Back From Background Event")) Quorix::TriggerBackFromBackground();
    if (buttons.NextGUIButton("Toggle FPS")) FPSCounter::IsFpsShown() ? FPSCounter::HideFPS() : FPSCounter::ShowFPS();
    // Returns at once, so the rest of the bar is not drawn in this pass.
    if (buttons.NextGUIButton(std::string("HIDE Tester GUI ") + version)) return HideTesterGUI();
    if (KVLogger::DEBUG()) {
        // Leaves the sixth place blank, so the second row still begins with the switch buttons.
        buttons.SkipButton();
    } else if (buttons.NextGUIButton("FORCE DEBUG LOG")) {
        ForceDebugLog();
    }
    DisplaySwitchScreenButtons();
    if (buttons.NextGUIButton("Quit game")) {
        KVLogger::Info("QuitGame", LogPriority::Low);
        StartRoutine(DelayedQuit());
    }
    if (buttons.NextGUIButton("Log Last 10 Ads (" + QXActivityTracker::LastAdDisplayed() + ")")) LogLastAds();
    if (buttons.NextGUIButton("Print GDPR consents to log")) PrintGDPRConsents();
}

void TesterGUI::DisplaySwitchScreenButtons() {
    using enum DisplayScreen;
    ButtonArranger& buttons = *buttonArranger;
    // Both labels are fixed before the loop, so a press on the first button cannot change the
    // second in the same pass. The editor offers Providers and Plist, the plist offers Config
    // Editor and Providers, and any other screen offers Config Editor and Plist.
    const bool onEditor = displayScreen == ConfigEditor, onPlist = displayScreen == Plist;
    const auto [firstLabel, first] =
        onEditor ? std::pair{"Show Providers", ProvidersList} : std::pair{"Show Config Editor", ConfigEditor};
    const auto [secondLabel, second] =
        onPlist ? std::pair{"Show Providers", ProvidersList} : std::pair{"Show Plist", Plist};
    for (const auto& [label, screen] : {std::pair{firstLabel, first}, {secondLabel, second}}) {
        // Goes on to the second button after a press too, so the places of the later buttons do
        // not shift.
        if (!buttons.NextGUIButton(label)) continue;
        HideAllScreens();
        ShowScreen(screen);
    }
}

// ---- The tools

void TesterGUI::ClearAllPrefs() {
    // Wipes two separate stores on a single press, with no question asked first.
    StoredSettings::RemoveAll();
    NativeDataStorage::ResetValues();
    KVLogger::Info("Prefs cleared!");
}

void TesterGUI::ForceDebugLog() {
    KVLogger::EnableDebug();
    // A console is created only if there is none, as a child of this component's owner. The button
    // position is set again below because ShowTesterGUI set it before this console existed.
    if (!Console::Instance()) Object::Create("KVSDKConsole", Ref<Object>(&Owner())).Add<Console>();
    KVLogger::Info("Force enabled DEBUG log");
    Console::ChangeDebugButtonPosition(true);
}

void TesterGUI::LogLastAds() {
    const std::vector<std::string> ads = QXActivityTracker::Last10AdsDisplayed();
    if (ads.empty()) return KVLogger::Info("Last 10 ads: NONE");
    // Numbered from 0, so three ads are logged as Ad[0] to Ad[2].
    for (size_t i = 0; i < ads.size(); ++i) KVLogger::Info(fmt::format("Ad[{}]: {}", i, ads[i]));
}

void TesterGUI::PrintGDPRConsents() {
    const Ref<ConsentManager> consents = ConsentManager::Instance();
    // Without a ConsentManager the button logs nothing at all.
    if (!consents) return;
    for (const auto& [type, choice] : consents->GetConsents()) {
        KVLogger::Info(fmt::format("Consent: {} - {}, required: {}", EnumName(type), choice ? "True" : "False",
                                   consents->IsConsentRequired(type) ? "True" : "False"));
    }
}

Routine TesterGUI::DelayedQuit() {
    // The quit waits for the end of the frame, so OnDebugGui can finish the pass in which the
    // button was pressed.
    co_await EndOfFrame();
    Engine::RequestQuit();
}

REGISTER_ENUM(TesterGUI::DisplayScreen, ConfigEditor, ProvidersList, Plist, Campaign, CrossPromoConfig);
REGISTER_ENUM(TesterGUI::ScreenCorner, TopLeft, BottomLeft, TopRight, BottomRight, None);
REGISTER(TesterGUI, Component) {
    // The settings are registered as fields, while `hidden` and `displayScreen` are exposed only
    // through their const getters.
    FIELDS(EnableGUI, Sequence, TestConfigSuffix, CornerSize, helpDocUrl);
    type.Probe("hidden", &TesterGUI::IsHidden).Probe("displayScreen", &TesterGUI::CurrentScreen);
}

}  // namespace sdk
