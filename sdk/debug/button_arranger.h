#pragma once

#include "platform/debug_gui/gui_style.h"
#include "platform/engine.h"
#include "platform/math/geometry.h"

namespace sdk {

/// Puts the tester tools' buttons into a grid of equal cells, left to right and top to bottom: draw the first with
/// `FirstGUIButton` and each further one with `NextGUIButton`. Ratios are fractions of the screen, from the top left.
class ButtonArranger {
public:
    ButtonArranger(int buttonsInRow, float buttonHeightRatio, GuiStyle buttonStyle, float startHeightRatio);
    /// The same on an arranger that keeps its place.
    void SetParameters(int buttonsInRow, float buttonHeightRatio, GuiStyle buttonStyle, float startHeightRatio);

    /// Draws in the first cell; true in the pass in which it is pressed.
    bool FirstGUIButton(std::string_view buttonText);
    bool NextGUIButton(std::string_view buttonText);
    /// Moves to the next cell and answers it, in pixels.
    Rect GetNextButtonRect();
    /// Leaves a cell empty, so that later buttons keep theirs.
    void SkipButton() { MoveToNextPosition(); }
    /// Where the next cell starts, without moving there. It does not wrap to the top.
    Vector2 GetNextPosRatio() const;

    int ButtonsInRow() const { return buttonsInRow; }

private:
    /// Once the rows have filled the screen, the next starts at the top with one more button a row.
    void MoveToNextPosition();
    Rect GetCurrentButtonRect() const;
    void RecalculateGrid(int count);

    // Single precision on purpose: six steps of 1/6 make exactly 1, so a row holds exactly `buttonsInRow` buttons.
    int buttonsInRow = 5;
    float buttonWidthRatio = 0.2f;
    float buttonHeightRatio = 0.1f;
    float startHeightRatio = 0;
    Vector2 lastButtonPosRatio;
    GuiStyle buttonStyle;
};

}  // namespace sdk
