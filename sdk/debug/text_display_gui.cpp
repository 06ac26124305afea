/*
 * Cuts a long text into pieces and draws them in a scrolling panel with two buttons. Show stores
 * the text and sets the flag that OnDebugGui tests on each pass. Styles and the height estimate
 * are built inside a drawing pass while stylesReady is false, as they depend on the skin and the
 * screen width. Hide clears that flag, so the next opening measures its own pieces. After a turn
 * of the screen, UpdateSizes holds the rebuild back for a few frames.
 */
#include "sdk/debug/text_display_gui.h"

#include "platform/core/text.h"
#include "platform/debug_gui/debug_gui.h"
#include "platform/render/screen.h"
#include "platform/services/device.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_utils.h"

namespace sdk {
namespace {

constexpr float guiStartHeightRatio = 0.15f;
constexpr float headerHeightRatio = 0.05f;
constexpr float textAreaWidthRatio = 0.85f;
constexpr float textAreaHeightRatio = 0.7f;
constexpr float buttonWidthRatio = 0.15f;
constexpr float buttonHeightRatio = 0.1f;
constexpr float scrollBarWidthRatio = 0.06f;
/// Above this many pixels of text the thumb keeps a height that a finger can hold.
constexpr float kTallText = 1000;
constexpr float backgroundOpacity = 0.9f;
const Color kBackgroundColor{0, 0.5f, 0.5f, 1};

}  // namespace

void TextDisplayGUI::Show(const std::string& title, const std::string& url, const std::string& text) {
    // Pieces are counted in characters, so that none is cut in two.
    const std::u32string characters = DecodeUtf8(text);
    KVLogger::Info(fmt::format("v.{} Show: {}. Text length: {}", version, url, characters.size()));
    sourceUrl = url;
    fullText = text;
    headerValue = title + ": " + url;
    textToDisplay.clear();
    // A length that is a whole number of pieces ends with an empty one.
    const size_t length = characters.size();
    // The last piece takes the remainder: 20000 characters give 20000 / 8192 + 1 = 3 pieces, of
    // 8192, 8192 and 3616. Exactly 8192 give two, and an empty text gives one empty piece.
    const size_t pieces = length < pieceLength ? 1 : length / pieceLength + 1;
    for (size_t i = 0; i < pieces; ++i) {
        const std::u32string_view all = characters;
        textToDisplay.push_back(i * pieceLength < length ? EncodeUtf8(all.substr(i * pieceLength, pieceLength)) : "");
    }
    // Taken here so that the first pass does not mistake the current orientation for a turn.
    screenOrientation = Screen::Orientation();
    show = true;
}

void TextDisplayGUI::Hide() {
    KVLogger::Info("Hide", LogPriority::Low);
    show = false;
    stylesReady = false;
}

std::string TextDisplayGUI::JsonEditorAddress() const { return jsonEditorUrl + "?url=" + UrlEscape(sourceUrl); }

void TextDisplayGUI::PrepareStyles() {
    textStyle = QXUtils::CreateStyle(DebugGui::Skin().label, Color(1, 1, 1, 1), Anchor::Left);
    buttonStyle = QXUtils::CreateStyle(DebugGui::Skin().button);
    backgroundStyle = QXUtils::CreateBackgroundBoxStyle(kBackgroundColor, backgroundOpacity);
    scrollbarStyle = QXUtils::CreateVerticalScrollbarStyle(scrollBarWidthRatio);
    const float width = std::round(textAreaWidthRatio * Screen::Width());
    probableScrollViewHeight = 0;
    for (const std::string& piece : textToDisplay) {
        // The sum only decides in OnDebugGui whether the thumb gets a height of its own; the
        // scroll view is not given it.
        probableScrollViewHeight += DebugGui::TextHeight(piece, width, DebugGui::Skin().textArea);
    }
    stylesReady = true;
}

void TextDisplayGUI::OnDebugGui() {
    if (!show) return;
    const int guiDepth = DebugGui::Depth();
    DebugGui::SetDepth(1);
    if (!recalculating && Screen::Orientation() != screenOrientation) {
        // Set before the routine starts, so that passes during its wait do not start another.
        recalculating = true;
        StartRoutine(UpdateSizes());
    }
    if (!stylesReady && !recalculating) PrepareStyles();
    const float w = Screen::Width(), h = Screen::Height();
    const float width = std::round(textAreaWidthRatio * w);
    const Rect background(0, guiStartHeightRatio * h, w, textAreaHeightRatio * h);
    DebugGui::Area(
        background,
        [&] {
            DebugGui::Label(headerValue, GuiSize{.width = width, .height = headerHeightRatio * h}, textStyle);
            // The thumb belongs to the shared skin, so its sizes are saved here and put back after
            // the scroll view; otherwise they would leak into other debug windows.
            GuiStyle& thumb = DebugGui::Skin().verticalScrollbarThumb;
            const float thumbHeight = thumb.fixedHeight, thumbWidth = thumb.fixedWidth;
            thumb.fixedWidth = scrollbarStyle.fixedWidth;
            if (probableScrollViewHeight > kTallText) {
                thumb.fixedHeight = static_cast<float>(QXUtils::GetVerticalScrollbarThumbOptimalHeight());
            }
            DebugGui::ScrollView(
                scrollPosition, GuiSize{.width = width, .maxHeight = textAreaHeightRatio * h},
                [&] {
                    // The loop copies each piece, so typing in the area cannot change
                    // textToDisplay.
                    for (std::string piece : textToDisplay)
                        DebugGui::TextArea(piece, GuiSize{.width = width}, textStyle);
                },
                scrollbarStyle);
            thumb.fixedHeight = thumbHeight;
            thumb.fixedWidth = thumbWidth;
        },
        backgroundStyle);
    // The buttons fill the strip beside the text, as 0.85 + 0.15 = 1. On a 1000 by 2000 screen
    // this one starts at y 300 and the next at y 500.
    const Rect copy(0.85f * w, background.y, buttonWidthRatio * w, buttonHeightRatio * h);
    if (DebugGui::Button("Copy config", copy, buttonStyle)) {
        Quorix::CopyToClipboard(fullText);
        KVLogger::Info("Cross Promo Config copied to clipboard");
    }
    const Rect open(0.85f * w, background.y + 0.1f * h, buttonWidthRatio * w, buttonHeightRatio * h);
    if (DebugGui::Button("Open in Json Editor", open, buttonStyle)) Device::OpenUrl(JsonEditorAddress());
    DebugGui::SetDepth(guiDepth);
}

Routine TextDisplayGUI::UpdateSizes() {
    // The orientation is read after these frames, so a further turn during the wait is taken in as
    // well.
    for (int i = 0; i < 3; ++i) co_await EndOfFrame();
    screenOrientation = Screen::Orientation();
    recalculating = false;
    stylesReady = false;
}

REGISTER(TextDisplayGUI, Component) { FIELDS(jsonEditorUrl); }

}  // namespace sdk
