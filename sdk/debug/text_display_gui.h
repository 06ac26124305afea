#pragma once

#include "platform/debug_gui/gui_style.h"
#include "platform/engine.h"
#include "platform/render/screen.h"
#include "sdk/facade/quorix_types.h"

namespace sdk {

/// Shows a long text below the tester screen's bar, in pieces the GUI can draw, with buttons to copy it and to open
/// its address in an online JSON editor.
class TextDisplayGUI : public Component {
public:
    static constexpr const char* version = "1.2.0";
    static constexpr size_t pieceLength = 8192;

    /// The online JSON editor's page; "?url=" and the text's address follow it.
    std::string jsonEditorUrl;

    void Show(const std::string& title, const std::string& url, const std::string& text);
    void Hide();
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

    bool IsShown() const { return show; }
    const StringList& Pieces() const { return textToDisplay; }
    /// The editor's page with the address as one query value, so that its own "&" or "#" stays in it.
    std::string JsonEditorAddress() const;

private:
    void OnDebugGui() override;
    /// Lays the viewer out for a turned screen once the turn has settled.
    Routine UpdateSizes();
    void PrepareStyles();

    std::string headerValue = "Cross Promo Config url";
    std::string sourceUrl, fullText;
    StringList textToDisplay;
    bool show = false;
    bool stylesReady = false;
    bool recalculating = false;
    ScreenOrientation screenOrientation{};
    Vector2 scrollPosition;
    GuiStyle textStyle, buttonStyle, backgroundStyle, scrollbarStyle;
    float probableScrollViewHeight = 0;  ///< Pixels that all the pieces are thought to take.
};

}  // namespace sdk
