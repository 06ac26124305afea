#include "sdk/debug/console.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/debug_gui/debug_gui.h"
#include "platform/render/screen.h"
#include "platform/scene/time.h"
#include "platform/services/device.h"
#include "sdk/facade/platform_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/device_info.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_native_utils.h"
#include "sdk/foundation/qx_utils.h"
#include "sdk/foundation/service_settings.h"
#include "sdk/foundation/string_utils.h"

namespace sdk {
namespace {

RunLocal<Ref<Console>> instance;

const Color kWindowColor{16 / 255.0f, 50 / 255.0f, 54 / 255.0f, 1};
const Color kScrollbarColor{0, 0.5f, 0.5f, 1};
const Color kMatchColor{0, 1, 1, 1};

LogType TypeOf(platform::LogLevel level) {
    switch (level) {
        case platform::LogLevel::Warning: return LogType::Warning;
        case platform::LogLevel::Error: return LogType::Error;
        case platform::LogLevel::Fault: return LogType::Exception;
        default: return LogType::Log;
    }
}

std::string RectText(const Rect& rect) {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", rect.x, rect.y, rect.width, rect.height);
}

const char* LevelName(ShowLogs level) {
    constexpr const char* kNames[] = {"NONE", "WARNINGS", "IMPORTANT", "STANDARD", "ALL"};
    return kNames[static_cast<int>(level)];
}

}  // namespace

Ref<Console> Console::Instance() { return *instance; }

void Console::RecalculateScreenSize() {
    const Ref<Console> console = *instance;
    if (!console) return;
    console->screenRecalculating = true;
    console->StartRoutine(console->Relayout());
}

void Console::ChangeDebugButtonPosition(bool isTesterGUIShown) {
    const Ref<Console> console = *instance;
    if (!console) return;
    console->isTesterGUIShown = isTesterGUIShown;
    console->rectDebug = isTesterGUIShown ? console->rectDebugTopRight : console->rectDebugTopCenter;
}

void Console::OnCreate() {
    *instance = this;
    KVLogger::DebugSwitched->Subscribe(this, [this](bool on) { on ? Enable() : Disable(); });
    screenWidth = static_cast<float>(Screen::Width());
    screenHeight = static_cast<float>(Screen::Height());
    windowRect = Rect(windowMargin, windowMargin, screenWidth - 2 * windowMargin, screenHeight - 2 * windowMargin);
    PlaceDebugButton();
    rectDebug = rectDebugTopCenter;
    AdjustNumberOfMessagesToDisplay();
}

void Console::OnFirstFrame() {
    portrait = Screen::Width() < Screen::Height();
    screenWidth = static_cast<float>(Screen::Width());
    screenHeight = static_cast<float>(Screen::Height());
    stringConsoleTitle = fmt::format("Console v. {} & QX v. {}", scriptVersion, qxVersion);
    AdjustNumberOfMessagesToDisplay();
}

void Console::OnEnable() {
    continueLogging = true;
    StartLog();
}

void Console::OnDisable() { StopLog(); }

void Console::StartLog() {
    continueLogging = true;
    if (subscribed) return;
    Engine::Logged->Subscribe(this, &Console::OnLogged);
    subscribed = true;
}

void Console::StopLog() {
    continueLogging = false;
    Engine::Logged->Unsubscribe(this, &Console::OnLogged);
    subscribed = false;
}

void Console::OnLogged(const platform::LogEntry& entry) { HandleLog(entry.text, entry.trace, TypeOf(entry.level)); }

void Console::HandleLog(const std::string& message, const std::string& stackTrace, LogType type) {
    if (!KVLogger::DEBUG()) return;
    scrollToEndAfterRebuild = IsNearEnd();
    // Counted in characters, so that a long line is never cut inside one.
    const std::u32string characters = DecodeUtf8(message);
    std::u32string_view rest = characters;
    while (rest.size() > labelCapacityLimit) {
        messageStorage.push_back({EncodeUtf8(rest.substr(0, labelCapacityLimit)), stackTrace, type});
        rest.remove_prefix(labelCapacityLimit);
    }
    messageStorage.push_back({EncodeUtf8(rest), stackTrace, type});
    if (messageStorage.size() > msgStorageLimit) {
        messageStorage.erase(messageStorage.begin(), messageStorage.end() - msgStorageLimit);
    }
    newMessageReceived = true;
}

void Console::OnFrame() {
    if (!KVLogger::DEBUG()) return;
    if (!haveLimit && Quorix::IsQuorixReady()) {
        haveLimit = true;
        if (const auto limit = TryParseInt(Quorix::GetParameter("QX_DEBUG_LIMIT"))) {
            messagesToDisplay = *limit;
            AdjustNumberOfMessagesToDisplay();
        }
    }
    if (!screenRecalculating && portrait != (Screen::Width() < Screen::Height())) RecalculateScreenSize();
    if (newMessageReceived) {
        RebuildGUILogLabels();
        newMessageReceived = false;
    }
}

void Console::AdjustNumberOfMessagesToDisplay() {
    if (Quorix::IsGoodDevice(false)) {
        messagesToDisplay = std::clamp(messagesToDisplay, 100, msgDisplayLimit);
    } else if (messagesToDisplay > defaultDisplayMsgNumber) {
        messagesToDisplay = defaultDisplayMsgNumber;
        KVLogger::Info(
            fmt::format("Decrease messages displayed to {} to increase performance.", defaultDisplayMsgNumber));
    } else if (messagesToDisplay < 100) {
        messagesToDisplay = 100;
    }
    KVLogger::Info(fmt::format("Messages displayed set: {}", messagesToDisplay));
    if (IsNearEnd()) scrollToEndAfterRebuild = true;
    if (static_cast<int>(labelText.size()) != messagesToDisplay) {
        labelText.assign(messagesToDisplay, "");
        linePositionInScroll.assign(messagesToDisplay, 0);
    }
    newMessageReceived = true;
}

void Console::RebuildGUILogLabels() {
    const int stored = static_cast<int>(messageStorage.size());
    dispStartIndex = stored > messagesToDisplay ? stored - messagesToDisplay : 0;
    dispEndIndex = stored - 1;
    int slot = 0;
    for (int k = dispStartIndex; k <= dispEndIndex && slot < static_cast<int>(labelText.size()); ++k) {
        const ConsoleMessage& entry = messageStorage[k];
        if (collapse && k != dispStartIndex && entry.message == messageStorage[k - 1].message) continue;
        switch (entry.type) {
            case LogType::Error:
            case LogType::Exception:
                labelText[slot++] = fmt::format("<color=red><b>[{}] {}</b></color>", k, entry.message);
                break;
            case LogType::Warning:
                labelText[slot++] = fmt::format("<color=yellow>[{}] {}</color>", k, entry.message);
                break;
            default: labelText[slot++] = fmt::format("[{}] {}", k, entry.message);
        }
    }
    lastLabelIndex = slot - 1;
    std::fill(labelText.begin() + slot, labelText.end(), "");
    if (scrollToEndAfterRebuild) {
        scrollPos.y = std::numeric_limits<float>::max();
        scrollToEndAfterRebuild = false;
    }
}

std::vector<std::string> Console::Labels() const {
    std::vector<std::string> labels;
    for (const std::string& label : labelText) {
        if (label.empty()) break;
        labels.push_back(label);
    }
    return labels;
}

void Console::SetCollapse(bool on) {
    if (collapse == on) return;
    collapse = on;
    RebuildGUILogLabels();
}

bool Console::IsNearEnd() const {
    if (lastLabelIndex < 0 || lastLabelIndex >= static_cast<int>(linePositionInScroll.size())) return false;
    const float last = linePositionInScroll[lastLabelIndex];
    return scrollPos.y > last - (windowRect.height - 2 * buttonHeight) && last > 0;
}

void Console::ClearConsole() {
    messageStorage.clear();
    std::fill(labelText.begin(), labelText.end(), "");
    lastLabelIndex = -1;
    lastFound = -1;
}

int Console::FindNext(const std::string& text) {
    if (text.empty()) return -1;
    const std::string wanted = ToUpper(text);
    const int slots = static_cast<int>(labelText.size()), stored = static_cast<int>(messageStorage.size());
    const int start = lastFound + 1;
    for (int i = start; i < slots && i < stored && !labelText[i].empty(); ++i) {
        if (ToUpper(labelText[i]).find(wanted) != std::string::npos) return lastFound = i;
    }
    lastFound = -1;
    return start != 0 ? FindNext(text) : -1;
}

int Console::FindPrevious(const std::string& text) {
    if (text.empty()) return -1;
    const std::string wanted = ToUpper(text);
    const int slots = static_cast<int>(labelText.size()), stored = static_cast<int>(messageStorage.size());
    int start = lastFound - 1;
    if (start > stored || start < 0) start = std::min(stored, slots) - 1;
    for (int i = start; i >= 0; --i) {
        if (i < slots && !labelText[i].empty() && ToUpper(labelText[i]).find(wanted) != std::string::npos) {
            return lastFound = i;
        }
    }
    if (start < slots - 1 && start < stored - 1) {
        lastFound = slots;
        return FindPrevious(text);
    }
    lastFound = -1;
    return -1;
}

void Console::ToggleLogLevel() {
    const ShowLogs next = KVLogger::LogsToShow() == ShowLogs::ALL
                              ? ShowLogs::NONE
                              : static_cast<ShowLogs>(static_cast<int>(KVLogger::LogsToShow()) + 1);
    KVLogger::SetLogsToShow(next);
    KVLogger::Info(std::string("ShowLogs set to: ") + LevelName(next), LogPriority::High);
}

void Console::EnableTouch() {
    KVLogger::Info("Enabling touch");
    PlatformQuorix::EnableTouchesforTesterGUI();
    enableTouch = true;
}

void Console::DisableTouch() {
    KVLogger::Info("Disabling touch");
    PlatformQuorix::DisableTouchesforTesterGUI();
    enableTouch = false;
}

void Console::ShowConsole() {
    if (screenWidth != Screen::Width() || screenHeight != Screen::Height()) RecalculateScreenRects();
    stylesPrepared = false;
    show = true;
    DisableTouch();
}

void Console::HideConsole() {
    show = false;
    if (portrait != (Screen::Width() < Screen::Height())) RecalculateScreenRects();
    if (!enableTouch) EnableTouch();
}

void Console::ScrollUp(float amount) {
    if (scrollPos.y > 0) scrollPos.y -= amount;
}
void Console::ScrollDown(float amount) { scrollPos.y += amount; }
void Console::ScrollToEnd() { scrollPos.y = std::numeric_limits<float>::max(); }

void Console::PlaceDebugButton() {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    rectDebugTopCenter = Rect(3 * w / 7, 0, w / 7, debugButtonHeightRatio * h);
    rectDebugTopRight = Rect(0.83f * w, 0, 0.17f * w, debugButtonHeightRatio * h);
    rectDebug = isTesterGUIShown ? rectDebugTopRight : rectDebugTopCenter;
}

void Console::RecalculateScreenRects() {
    portrait = Screen::Width() < Screen::Height();
    screenWidth = static_cast<float>(Screen::Width());
    screenHeight = static_cast<float>(Screen::Height());
    stylesPrepared = false;
    windowRect = Rect(windowMargin, windowMargin, screenWidth - 2 * windowMargin, screenHeight - 2 * windowMargin);
    PlaceDebugButton();
    KVLogger::Info(fmt::format("RecalculateScreenRects - window: {}. Screen: {}x{}. Rect debug TR: {}",
                               RectText(windowRect), screenWidth, screenHeight, RectText(rectDebugTopRight)));
    screenRecalculating = false;
}

Routine Console::Relayout() {
    for (int i = 0; i < 3; ++i) co_await EndOfFrame();
    RecalculateScreenRects();
}

void Console::PrepareStyles() {
    const int fontSize = DeviceInfo::GetFontSizeForGUI();
    buttonHeight = static_cast<float>(QXUtils::GetPixelHeight(buttonHeightRatio));
    scrollSpeed = 2 * buttonHeight;
    const GuiSkin& skin = DebugGui::Skin();
    buttonStyle = QXUtils::CreateStyle(skin.button, fontSize);
    labelStyle = QXUtils::CreateStyle(skin.label, fontSize);
    labelStyle.richText = true;
    textFieldStyle = QXUtils::CreateStyle(skin.textField, fontSize);
    textFieldStyle.richText = true;
    toggleStyle = QXUtils::CreateStyle(skin.toggle, fontSize);
    windowStyle = QXUtils::CreateStyle(skin.window, kWindowColor, 0.85f, Color::White(), fontSize);
    scrollbarStyle = skin.verticalScrollbar;
    scrollbarStyle.background = kScrollbarColor;
    scrollbarWidth = static_cast<float>(QXUtils::GetPixelWidth(scrollbarWidthRatio)) * (portrait ? 2 : 1);
    scrollbarStyle.fixedWidth = scrollbarWidth;
    stylesPrepared = true;
}

void Console::OnDebugGui() {
    if (!KVLogger::DEBUG()) return;
    const int depth = DebugGui::Depth();
    DebugGui::SetDepth(0);
    if (!stylesPrepared) PrepareStyles();
    if (!show && DebugGui::Button(stringDebug, rectDebug, buttonStyle)) ShowConsole();
    if (show)
        DebugGui::Window(
            windowId, windowRect, stringConsoleTitle, [this] { DrawWindow(); }, windowStyle);
    DebugGui::SetDepth(depth);
}

void Console::DrawWindow() {
    GuiStyle& thumb = DebugGui::Skin().verticalScrollbarThumb;
    const float thumbWidth = thumb.fixedWidth;
    thumb.fixedWidth = scrollbarWidth;
    const float labelWidth = screenWidth - 2 * windowMargin;
    DebugGui::ScrollView(
        scrollPos, GuiSize{.width = labelWidth, .height = windowRect.height - 3.5f * buttonHeight},
        [&] {
            if (!linePositionInScroll.empty()) linePositionInScroll[0] = 0;
            for (size_t i = 0; i < labelText.size() && !labelText[i].empty(); ++i) {
                // Repeated lines were already left out when the labels were built, by their whole text.
                if (static_cast<int>(i) == lastFound) {
                    std::string text = labelText[i];
                    const size_t at = ToUpper(text).find(ToUpper(findText));
                    if (at != std::string::npos) {
                        text.insert(at + findText.size(), "</color></b>");
                        text.insert(at, "<b><color=fuchsia>");
                    }
                    DebugGui::SetContentColor(kMatchColor);
                    DebugGui::TextField(text, GuiSize{.width = labelWidth}, textFieldStyle);
                    DebugGui::SetContentColor(Color::White());
                } else {
                    DebugGui::Label(labelText[i], GuiSize{.width = labelWidth}, labelStyle);
                }
                if (i + 1 < linePositionInScroll.size()) {
                    linePositionInScroll[i + 1] =
                        linePositionInScroll[i] + DebugGui::TextHeight(labelText[i], labelWidth, labelStyle) + 4;
                }
            }
        },
        scrollbarStyle);
    thumb.fixedWidth = thumbWidth;

    const GuiSize button{.height = buttonHeight};
    const GuiSize arrow{.width = 0.1f * screenWidth, .height = buttonHeight};
    DebugGui::Row([&] {
        if (DebugGui::Button(clearLabel, button, buttonStyle)) ClearConsole();
        const auto jumpTo = [&](int match) {
            if (match >= 0 && match < static_cast<int>(linePositionInScroll.size())) {
                scrollPos.y = linePositionInScroll[match];
            }
        };
        if (DebugGui::Button(stringFindPrevious, button, buttonStyle) && !messageStorage.empty()) {
            jumpTo(FindPrevious(findText));
        }
        DebugGui::TextField(findText, GuiSize{.width = 0.15f * screenWidth, .height = buttonHeight}, textFieldStyle);
        if (DebugGui::Button(stringFindNext, button, buttonStyle) && !messageStorage.empty())
            jumpTo(FindNext(findText));
        if (DebugGui::Button(stringLogLevel + " " + LevelName(KVLogger::LogsToShow()), button, buttonStyle)) {
            ToggleLogLevel();
        }
        if (DebugGui::Button(fmt::format("{} {}", stringLogNumber, messagesToDisplay), button, buttonStyle)) {
            messagesToDisplay = messagesToDisplay + 100 > msgDisplayLimit ? 100 : messagesToDisplay + 100;
            AdjustNumberOfMessagesToDisplay();
        }
        if (DebugGui::RepeatButton(stringScrollUp, arrow, buttonStyle)) ScrollUp(scrollSpeed);
    });
    DebugGui::Row([&] {
        if (DebugGui::Button(stringClose, button, buttonStyle)) return HideConsole();
        bool collapsed = collapse;
        if (DebugGui::Toggle(collapsed, collapseLabel, button, toggleStyle)) SetCollapse(collapsed);
        bool paused = false;
        if (Time::Scale() > 0 && DebugGui::Button(stringPause, button, buttonStyle)) {
            Time::SetScale(0);
            paused = true;
        }
        if (!paused && Time::Scale() < 1 && DebugGui::Button(stringUnPause, button, buttonStyle)) Time::SetScale(1);
        if (enableTouch ? DebugGui::Button(stringDisableTouch, button, buttonStyle)
                        : DebugGui::Button(stringEnableTouch, button, buttonStyle)) {
            enableTouch ? DisableTouch() : EnableTouch();
        }
        if (continueLogging ? DebugGui::Button(stringStopLog, button, buttonStyle)
                            : DebugGui::Button(stringStartLog, button, buttonStyle)) {
            continueLogging ? StopLog() : StartLog();
        }
        if (DebugGui::Button(stringSendLog, button, buttonStyle)) SendLogToMail();
        if (DebugGui::RepeatButton(stringScrollDown, arrow, buttonStyle)) ScrollDown(scrollSpeed);
    });
}

void Console::SendLogToMail() {
    show = false;
    sendLogProcess = true;
    if (Engine::Options().editor) {
        KVLogger::Warning(fmt::format("Log cropped for Editor to {} characters!", maxLogLengthInEditorMail));
        return SendDebugButtonClicked("Send");
    }
    Quorix::PopupButtonClickEvent->SubscribeUnique(this, &Console::SendDebugButtonClicked);
    try {
        Quorix::ShowPopup("Send Logs", "Do you want to send the debug logs?", StringList{"Cancel", "Send"});
    } catch (const std::exception& error) {
        KVLogger::Info(std::string("Sending mail... CAN'T SHOW POPUP! Exception: ") + error.what());
        SendDebugButtonClicked("Send");
    }
}

void Console::SendDebugButtonClicked(const std::string& button) {
    KVLogger::Info("SendDebugButtonClicked: " + button);
    if (sendLogProcess && !button.empty() && button != "0" && button != "Cancel") {
        const std::string subject = "KVSDK v.2.107.1 Debug Log of " + QXNativeUtils::GetBundleIdentifier();
        if (button == "1" || button == "Send") {
            SendDebugInText(subject, ServiceSetting("testMailbox"));
        } else {
            KVLogger::Info("Button " + button + " is UNKNOWN!");
        }
    }
    sendLogProcess = false;
    Quorix::PopupButtonClickEvent->Unsubscribe(this, &Console::SendDebugButtonClicked);
    show = true;
}

void Console::SendDebugInText(const std::string& subject, const std::string& address) {
    KVLogger::Info(fmt::format("Sending: {} messages to {}. Console v. {} & QX v. 2.107.1", messageStorage.size(),
                               address, scriptVersion),
                   LogPriority::High);
    std::string body = fmt::format("{}. Console v. {}\nDebug has: {} messages. Time created: {}\n\n\n", subject,
                                   scriptVersion, messageStorage.size(), platform::Calendar::Now().ToText());
    for (size_t k = 0; k < messageStorage.size(); ++k) {
        body += fmt::format("[{}] {}\n", k, StringUtils::ChangeLinkPrefixes(messageStorage[k].message));
    }
    if (Engine::Options().editor && body.size() > maxLogLengthInEditorMail) {
        body = body.substr(body.size() - maxLogLengthInEditorMail);
    }
    KVLogger::Info("ShowMailComposer - send to: " + address);
    Device::OpenUrl("mailto:" + address + "?subject=" + UrlEscape(subject, UrlSpace::Plus) +
                    "&body=" + UrlEscape(body, UrlSpace::Plus));
}

REGISTER(Console, Component) {}

}  // namespace sdk
