/*
 * Steps a cell position across and down the screen in fractions and has each button drawn in the
 * cell it lands on. The position and column count persist between calls, so FirstGUIButton must
 * open every pass and the others continue from where it stopped.
 */
#include "sdk/debug/button_arranger.h"

#include "platform/debug_gui/debug_gui.h"
#include "sdk/foundation/qx_utils.h"

namespace sdk {

ButtonArranger::ButtonArranger(int buttonsInRow, float buttonHeightRatio, GuiStyle buttonStyle,
                               float startHeightRatio) {
    SetParameters(buttonsInRow, buttonHeightRatio, std::move(buttonStyle), startHeightRatio);
}

void ButtonArranger::SetParameters(int count, float heightRatio, GuiStyle style, float startRatio) {
    RecalculateGrid(count);
    buttonHeightRatio = heightRatio;
    buttonStyle = std::move(style);
    startHeightRatio = startRatio;
}

void ButtonArranger::RecalculateGrid(int count) {
    buttonsInRow = count;
    buttonWidthRatio = 1.0f / static_cast<float>(count);
}

bool ButtonArranger::FirstGUIButton(std::string_view buttonText) {
    lastButtonPosRatio = {0, startHeightRatio};
    return DebugGui::Button(buttonText, GetCurrentButtonRect(), buttonStyle);
}

bool ButtonArranger::NextGUIButton(std::string_view buttonText) {
    return DebugGui::Button(buttonText, GetNextButtonRect(), buttonStyle);
}

Rect ButtonArranger::GetNextButtonRect() {
    MoveToNextPosition();
    return GetCurrentButtonRect();
}

Vector2 ButtonArranger::GetNextPosRatio() const {
    const float x = lastButtonPosRatio.x + buttonWidthRatio;
    // This applies the row wrap of MoveToNextPosition to a copy; the bottom of the screen is not
    // checked, so y can reach 1 or more.
    return x >= 1 ? Vector2{0, lastButtonPosRatio.y + buttonHeightRatio} : Vector2{x, lastButtonPosRatio.y};
}

void ButtonArranger::MoveToNextPosition() {
    lastButtonPosRatio.x += buttonWidthRatio;
    if (lastButtonPosRatio.x >= 1) {
        lastButtonPosRatio.x = 0;
        lastButtonPosRatio.y += buttonHeightRatio;
    }
    if (lastButtonPosRatio.y >= 1) {
        // The restart is at 0, not at startHeightRatio: with a start of 0.5 and a height of 0.25,
        // rows sit at 0.5 and 0.75, then at 0. The raised column count stays until SetParameters
        // sets another.
        lastButtonPosRatio.y = 0;
        RecalculateGrid(buttonsInRow + 1);
    }
}

Rect ButtonArranger::GetCurrentButtonRect() const {
    return QXUtils::MakeRect(lastButtonPosRatio.x, lastButtonPosRatio.y, buttonWidthRatio, buttonHeightRatio);
}

}  // namespace sdk
