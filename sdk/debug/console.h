/*
 * Declares a component that takes in log entries, keeps them as ConsoleMessage records and holds
 * the label text, scroll state and styles for drawing them through the debug GUI. Entries have two
 * ways in: the private OnLogged takes a platform entry, the public HandleLog takes plain strings.
 * The search, scroll, logging and mail controls are public too, so other code can drive them
 * without the window's buttons. Messages, labels and line positions live in separate vectors, so
 * an index into one need not fit another.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/debug_gui/gui_style.h"
#include "platform/engine.h"
#include "sdk/debug/console_message.h"

namespace platform {
// Declared ahead because OnLogged takes it only by reference; code that reads its fields must
// include the full definition.
struct LogEntry;
}

namespace sdk {

/// The on-screen debug console: the last lines of the log, searched, collapsed and sent by mail. It exists only while
/// the SDK's debug log is on; while its window is closed a "DEBUG" button at the top edge opens it.
class Console : public Component {
public:
    static constexpr int msgStorageLimit = 800;
    static constexpr int labelCapacityLimit = 8192;
    static constexpr int defaultDisplayMsgNumber = 200;
    // Half of msgStorageLimit and twice defaultDisplayMsgNumber: 800, 400 and 200. Keep the three
    // in this order when changing one.
    static constexpr int msgDisplayLimit = 400;
    static constexpr float windowMargin = 20;
    static constexpr int maxLogLengthInEditorMail = 4064;
    static constexpr float buttonHeightRatio = 0.065f;
    static constexpr float debugButtonHeightRatio = 0.075f;
    static constexpr float scrollbarWidthRatio = 0.036f;
    static constexpr int windowId = 12345;
    static constexpr const char* scriptVersion = "3.2.0";
    static constexpr const char* qxVersion = "2.107.1";

    static Ref<Console> Instance();
    static void RecalculateScreenSize();
    static void ChangeDebugButtonPosition(bool isTesterGUIShown);

    // Switches the whole owning object, so other components on it are affected too. The show flag
    // that IsShown reads is left as it was.
    void Enable() { Owner().SetActive(true); }
    void Disable() { Owner().SetActive(false); }
    void HandleLog(const std::string& message, const std::string& stackTrace, LogType type);
    void ShowConsole();
    void HideConsole();
    void ClearConsole();
    int FindNext(const std::string& text);
    int FindPrevious(const std::string& text);
    void ToggleLogLevel();
    void StartLog();
    void StopLog();
    void EnableTouch();
    void DisableTouch();
    void SendLogToMail();
    void SendDebugButtonClicked(const std::string& button);
    void ScrollUp(float amount);
    void ScrollDown(float amount);
    void ScrollToEnd();

    bool IsShown() const { return show; }
    // Hands out the live vector, not a copy. A message added or removed later can invalidate
    // iterators and element references, so copy what must outlast the current call.
    const std::vector<ConsoleMessage>& Messages() const { return messageStorage; }
    /// The labels of the lines shown, up to the first empty slot.
    std::vector<std::string> Labels() const;
    int MessagesToDisplay() const { return messagesToDisplay; }
    void SetCollapse(bool on);

    std::string findText = "Quorix";
    // Lies before the first valid index, 0, so it can't be mistaken for a line that was found.
    int lastFound = -1;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDebugGui() override;

    void OnLogged(const platform::LogEntry& entry);
    void AdjustNumberOfMessagesToDisplay();
    void RebuildGUILogLabels();
    bool IsNearEnd() const;
    void RecalculateScreenRects();
    Routine Relayout();
    void PlaceDebugButton();
    void PrepareStyles();
    void DrawWindow();
    void SendDebugInText(const std::string& subject, const std::string& address);

    std::vector<ConsoleMessage> messageStorage;
    int messagesToDisplay = defaultDisplayMsgNumber;
    std::vector<std::string> labelText;
    std::vector<float> linePositionInScroll;
    // Read as inclusive bounds, 0 to -1 is an empty range, which fits a console that has no labels
    // yet.
    int dispStartIndex = 0, dispEndIndex = -1, lastLabelIndex = -1;
    Vector2 scrollPos;
    Rect windowRect, rectDebug, rectDebugTopCenter, rectDebugTopRight;
    bool show = false, collapse = false, enableTouch = false, continueLogging = true, newMessageReceived = false;
    bool scrollToEndAfterRebuild = false, sendLogProcess = false, screenRecalculating = false, haveLimit = false;
    bool isTesterGUIShown = false, stylesPrepared = false, subscribed = false;
    bool portrait = false;
    float screenWidth = 0, screenHeight = 0, buttonHeight = 0, scrollSpeed = 0, scrollbarWidth = 0;
    GuiStyle buttonStyle, labelStyle, textFieldStyle, toggleStyle, windowStyle, scrollbarStyle;
    std::string stringConsoleTitle = "Console";

    // The buttons' captions.
    std::string stringDebug = "DEBUG";
    std::string clearLabel = "Clear";
    std::string stringFindPrevious = "Find Prev", stringFindNext = "Find Next";
    std::string stringLogLevel = "Log", stringLogNumber = "Log";
    std::string stringScrollUp = "Up", stringScrollDown = "Down";
    std::string stringClose = "Hide";
    std::string collapseLabel = "Collapse";
    std::string stringPause = "Pause", stringUnPause = "Unpause";
    std::string stringDisableTouch = "Disable Touch", stringEnableTouch = "Enable Touch";
    std::string stringStopLog = "Stop Log", stringStartLog = "Start Log";
    std::string stringSendLog = "Send Log";
};

}  // namespace sdk
