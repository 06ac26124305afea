#pragma once

#include <optional>

#include "platform/engine.h"
#include "platform/render/screen.h"
#include "sdk/debug/button_arranger.h"
#include "sdk/debug/config_editor_gui.h"
#include "sdk/debug/providers_gui.h"
#include "sdk/debug/text_display_gui.h"
#include "sdk/debug/xml_display_gui.h"
#include "sdk/facade/quorix_types.h"

namespace sdk {

/// The testers' hidden screen: a bar of tools across the top, opened and closed by tracing a sequence over the
/// screen's corners with one finger that stays down. It works only while the remote switch "QX_TESTER_GUI_ON" is on.
class TesterGUI : public Component {
public:
    enum class DisplayScreen { ConfigEditor, ProvidersList, Plist, Campaign, CrossPromoConfig };
    enum class ScreenCorner { TopLeft, BottomLeft, TopRight, BottomRight, None };

    static constexpr const char* TopLeft = "TL";
    static constexpr const char* TopRight = "TR";
    static constexpr const char* BottomLeft = "BL";
    static constexpr const char* BottomRight = "BR";
    /// The height of one row of the bar, as a fraction of the screen's.
    static constexpr float buttonHeightRatio = 0.075f;

    // ---- Settings

    bool EnableGUI = false;  ///< It tracks the finger and draws only while this is on.
    /// The corners that open and close it, each code followed by ";".
    std::string Sequence = "TL;TR;BL;TL;BR";
    std::string TestConfigSuffix = "_TEST";
    float CornerSize = 0.2f;  ///< A corner's side, as a fraction of the screen's width and of its height.
    std::string helpDocUrl;   ///< The testers' help page.

    /// Raised when it opens and when it closes.
    static inline StaticEvent<> WasShownEvent, WasHiddenEvent;

    static Ref<TesterGUI> Instance();
    static bool IsShown();
    /// Whether it has been opened in this run.
    static bool WasShown() { return *wasShown_; }
    /// Lays it out again after a change of resolution.
    static void RecalculateScreenSize();

    void Enable();
    void Disable();
    void Initialize(Ref<Object> parent);
    void ShowTesterGUI(bool keepEnabled);
    void HideTesterGUI();

    bool IsHidden() const { return hidden; }
    DisplayScreen CurrentScreen() const { return displayScreen; }
    /// The corners of the trace so far.
    const StringList& InputSequence() const { return inputSequence; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDebugGui() override;
    void OnDisable() override;

    void Initialize();
    void UpdateParameters();
    /// Reads `Sequence` into `sequenceArray`, or warns why it cannot open the screen.
    void PrepareSequence();
    void OnTesterGUIWasShown();
    /// Ends the text with ";", which a missing text becomes.
    static std::string CheckSemicolonAtSequenceEnd(std::string sequence);
    /// The older codes UL, DL, DR and UR become TL, BL, BR and TR.
    static std::string ConvertSequence(std::string sequence);
    void CalculateScreenCorners();
    ScreenCorner GetCorner(Vector2 touchPosition) const;
    void ResetTracking();
    void TrackTouch(Vector2 touchPosition);
    void CheckSequence();
    bool CheckInputSequence();
    void RecalculateScreen();
    Routine RecalculateAfterFrames();
    void PrepareStyles();
    void DisplaySwitchScreenButtons();
    void ShowScreen(DisplayScreen nextScreenToShow);
    void HideAllScreens();
    void ClearAllPrefs();
    void ForceDebugLog();
    void LogLastAds();
    void PrintGDPRConsents();
    Routine DelayedQuit();
    void ShowDownloadedCampaign(const std::string& name, const std::string& url, const StringMap& table);
    void ShowDownloadedCrossPromoConfig(const std::string& url, const std::string& text);

    static inline RunLocal<bool> wasShown_;

    static constexpr const char* version = "3.1.0";
    bool hidden = true;
    bool keepEnabled = false;
    bool initialized = false;
    bool stylesPrepared = false;
    DisplayScreen displayScreen = DisplayScreen::ConfigEditor;
    ScreenOrientation orientation{};
    Vector2 vTopLeft, vBottomLeft, vTopRight, vBottomRight;  ///< Inner points of the corners, from the bottom left.
    ScreenCorner lastCorner = ScreenCorner::None;
    StringList sequenceArray, inputSequence;
    GuiStyle buttonStyle, backgroundBoxStyle;
    Rect topButtonsBackgroundRect;
    std::optional<ButtonArranger> buttonArranger;
    Ref<XmlDisplayGUI> xmlDisplayGUI;
    Ref<ConfigEditorGUI> configEditorGUI;
    Ref<ProvidersGUI> providersGUI;
    Ref<TextDisplayGUI> textDisplayGUI;
};

}  // namespace sdk
