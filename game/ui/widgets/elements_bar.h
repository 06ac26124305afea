#pragma once

#include "platform/engine.h"

namespace platform {
class Sprite;
}

namespace game {

class Button;

/// Shows a value from 0 to 1 as a row of sprites, of which the first so many are lit.
class ElementsBar : public Component {
public:
    enum class BarOrientation { LeftToRight, RightToLeft };

    BarOrientation orientation = BarOrientation::LeftToRight;
    int elementCount = 0;
    Bounds bounds;                      ///< From the bar's position; the row fills its width.
    std::vector<Ref<Sprite>> elements;  ///< None: made on the first frame, from the one sprite on or below the bar.
    float val = 0;

    Event<float> ValueChange;  ///< At every write.

    float Value() const { return val; }
    void SetValue(float value);
    /// How many sprites are lit.
    int ValueInt() const { return RoundToInt(val * static_cast<float>(elements.size())); }
    void SetValueInt(int count);

    /// Copies the first sprite, or destroys the first ones, until there are `elementCount`.
    void MatchElementCount();
    /// Takes the sprites on and below the bar as its elements, and spreads them over its width.
    void SetElementPlacement();
    void MatchBarVisuals();
    int GetDirection() const { return orientation == BarOrientation::RightToLeft ? -1 : 1; }

private:
    void OnFirstFrame() override;
};

/// Steps the `ElementsBar` on its object with two buttons, ever faster while one is held.
class ElementsBarSlider : public Component {
public:
    bool debug = false;                ///< Logs the bar's count every frame.
    std::vector<Ref<Button>> buttons;  ///< The first steps up and the second down.

    /// Makes a step due at the next frame, and the next ones slow again.
    void ResetValueChangeInterval();

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void Bind(Button& button, int step);

    Ref<ElementsBar> bar_;
    float interval_ = 0;
    double startTime_ = 0;
    int valueChange_ = 0;
    bool isPressed_ = false;
};

/// Prints the value of the canvas slider on or above its object into the canvas text on it.
class SliderText : public Component {
private:
    void OnCreate() override;
    void Show(float value);
};

}  // namespace game
