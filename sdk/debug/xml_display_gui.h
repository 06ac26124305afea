#pragma once

#include <map>

#include "common/word_order.h"
#include "platform/debug_gui/gui_style.h"
#include "platform/engine.h"
#include "platform/render/screen.h"
#include "sdk/facade/quorix_types.h"

namespace sdk {

/// Shows a table of keys and values below the tester screen's bar, as a read-only list of two columns that pages
/// every hundred rows.
class XmlDisplayGUI : public Component {
public:
    static constexpr const char* buttonShowNextText = "SHOW NEXT";
    static constexpr const char* buttonShowPrevText = "SHOW PREVIOUS";
    static constexpr const char* defaultHeaderKey = "KEY";
    static constexpr const char* defaultHeaderValue = "VALUE";
    static constexpr int dictRowsToDisplay = 100;  ///< Rows a page.

    /// A missing table shows as an empty list.
    void Show(const StringMap* table, std::string headerKey = defaultHeaderKey,
              std::string headerValue = defaultHeaderValue);
    void Hide();
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

    bool IsShown() const { return show; }
    /// The keys in the order they are listed.
    const StringList& Keys() const { return dictKeys; }
    /// The first key of the page on show.
    int PageStart() const { return dictShowStartIndex; }
    bool HasNextPage() const;
    bool HasPreviousPage() const { return dictShowStartIndex > 0; }
    void ShowNextPage() { dictShowStartIndex += dictRowsToDisplay; }
    void ShowPreviousPage() { dictShowStartIndex = std::max(0, dictShowStartIndex - dictRowsToDisplay); }
    /// Rows of keys that name an address are twice as tall.
    static bool IsDoubleRow(std::string_view key);

private:
    void OnDebugGui() override;
    /// Lays the viewer out for a turned screen once the turn has settled.
    Routine UpdateSizes();
    void PrepareStyles();

    static constexpr const char* version = "1.8.0";
    std::string headerKey = defaultHeaderKey, headerValue = defaultHeaderValue;
    std::map<std::string, std::string, common::WordOrder> sortedDictionary;  ///< Keys in the order of words.
    StringList dictKeys;
    int dictShowStartIndex = 0;
    bool show = false;
    bool stylesReady = false;
    bool recalculating = false;
    ScreenOrientation screenOrientation{};
    Vector2 scrollPosition;
    GuiStyle textStyle, backgroundStyle, scrollbarStyle;
};

}  // namespace sdk
