/*
 * Lists a table's keys and values in two columns, a page at a time. Show copies the table into a
 * sorted map and its keys into a list, so that a page is just a range of indexes and the caller's
 * table is not needed afterwards. OnDebugGui draws the page that begins at dictShowStartIndex, and
 * its header buttons move that index. Styles are built in the first pass after Show, and again
 * once UpdateSizes has waited out a turn of the screen.
 */
#include "sdk/debug/xml_display_gui.h"

#include "platform/debug_gui/debug_gui.h"
#include "platform/render/screen.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_utils.h"

namespace sdk {
namespace {

constexpr float guiStartHeightRatio = 0.15f;
constexpr float fieldHeightRatio = 0.04f;
constexpr float listHeightRatio = 0.74f;
constexpr float keyColumnWidthRatio = 0.35f;
constexpr float valueColumnWidthRatio = 0.55f;
constexpr float scrollBarWidthRatio = 0.06f;
constexpr float backgroundOpacity = 0.9f;
const Color kBackgroundColor{0, 0.5f, 0.5f, 1};

}  // namespace

void XmlDisplayGUI::Show(const StringMap* table, std::string key, std::string value) {
    KVLogger::Info(fmt::format("v.{} Show: {} - {}", version, key, value));
    dictShowStartIndex = 0;
    headerKey = std::move(key);
    headerValue = std::move(value);
    sortedDictionary.clear();
    if (table) {
        // Keys that the map's order holds to be equal share one entry, and the value met last
        // stays.
        for (const auto& [k, v] : *table) sortedDictionary[k] = v;
    }
    dictKeys.clear();
    // Walking the map keeps its order, so index i in dictKeys is row i of the whole list.
    for (const auto& [k, v] : sortedDictionary) dictKeys.push_back(k);
    screenOrientation = Screen::Orientation();
    show = true;
}

void XmlDisplayGUI::Hide() {
    KVLogger::Info("Hide", LogPriority::Low);
    show = false;
    stylesReady = false;
}

// With 250 keys the pages start at 0, 100 and 200; at 200 the test 200 + 100 < 250 fails and ends
// the paging. Exactly 100 keys make a single page.
bool XmlDisplayGUI::HasNextPage() const {
    const int count = static_cast<int>(dictKeys.size());
    return count > dictRowsToDisplay && dictShowStartIndex + dictRowsToDisplay < count;
}

bool XmlDisplayGUI::IsDoubleRow(std::string_view key) {
    std::string lower(key);
    // The cast to unsigned char matters, because std::tolower is undefined for negative values,
    // which bytes of UTF-8 text can give.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The match may lie anywhere in the key: "ConfigURL" counts, and so does "Curly".
    return lower.find("url") != std::string::npos;
}

void XmlDisplayGUI::PrepareStyles() {
    textStyle = QXUtils::CreateStyle(DebugGui::Skin().label, Color(1, 1, 1, 1), Anchor::Left);
    backgroundStyle = QXUtils::CreateBackgroundBoxStyle(kBackgroundColor, backgroundOpacity);
    scrollbarStyle = QXUtils::CreateVerticalScrollbarStyle(scrollBarWidthRatio);
    stylesReady = true;
}

void XmlDisplayGUI::OnDebugGui() {
    if (!show) return;
    const int guiDepth = DebugGui::Depth();
    DebugGui::SetDepth(1);
    if (!recalculating && Screen::Orientation() != screenOrientation) {
        // Blocks a second routine, and a rebuild of the styles, until UpdateSizes has finished.
        recalculating = true;
        StartRoutine(UpdateSizes());
    }
    if (!stylesReady && !recalculating) PrepareStyles();

    const float w = Screen::Width(), h = Screen::Height();
    const float row = fieldHeightRatio * h;
    const float keyWidth = std::round(keyColumnWidthRatio * w), valueWidth = std::round(valueColumnWidthRatio * w);
    const Rect background(0, guiStartHeightRatio * h, w, listHeightRatio * h);
    DebugGui::Area(
        background,
        [&] {
            DebugGui::Row([&] {
                DebugGui::Label(headerKey, GuiSize{.width = keyWidth, .height = row}, textStyle);
                DebugGui::Label(headerValue, GuiSize{.height = row}, textStyle);
                if (HasPreviousPage() && DebugGui::Button(buttonShowPrevText, GuiSize{.height = row}))
                    ShowPreviousPage();
                // ShowNextPage has no upper limit of its own, so HasNextPage must be asked first.
                // A click moves the start before the rows below are drawn, so the new page appears
                // in the same pass.
                if (HasNextPage() && DebugGui::Button(buttonShowNextText, GuiSize{.height = row})) ShowNextPage();
            });
            GuiStyle& thumb = DebugGui::Skin().verticalScrollbarThumb;
            const float thumbWidth = thumb.fixedWidth;
            // The skin's thumb is shared, so its width is changed only around this scroll view and
            // put back after it.
            thumb.fixedWidth = scrollbarStyle.fixedWidth;
            DebugGui::ScrollView(
                scrollPosition, GuiSize{.width = w, .maxHeight = listHeightRatio * h - row},
                [&] {
                    // Cuts the last page short: with 250 keys and a start of 200, the end is 250
                    // and not 300.
                    const int end = std::min(static_cast<int>(dictKeys.size()), dictShowStartIndex + dictRowsToDisplay);
                    for (int i = dictShowStartIndex; i < end; ++i) {
                        std::string key = dictKeys[i], value = sortedDictionary[key];  // Edits are not kept.
                        const float height = IsDoubleRow(key) ? 2 * row : row;
                        DebugGui::Row([&] {
                            DebugGui::TextField(key, GuiSize{.width = keyWidth, .height = height});
                            DebugGui::TextField(value, GuiSize{.width = valueWidth, .height = height});
                        });
                    }
                },
                scrollbarStyle);
            thumb.fixedWidth = thumbWidth;
        },
        backgroundStyle);
    DebugGui::SetDepth(guiDepth);
}

Routine XmlDisplayGUI::UpdateSizes() {
    // The old styles stay in use during these frames, and the orientation is read only after them,
    // when the turn has had time to finish.
    for (int i = 0; i < 3; ++i) co_await EndOfFrame();
    screenOrientation = Screen::Orientation();
    recalculating = false;
    stylesReady = false;
}

REGISTER(XmlDisplayGUI, Component) {}

}  // namespace sdk
