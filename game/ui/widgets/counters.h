#pragma once

#include "game/garage/store/shop_data.h"
#include "game/ui/widgets/label.h"

namespace game {

class ObjectAnimation;

/// Shows a count on a label. At a change the label swells or shrinks and counts to the new number, in real time.
class DisplayItemCount : public Component {
public:
    Ref<Label> label;  ///< None: the one on this object.
    bool animate = true;
    float baseAnimationtime = 0.5f;
    float scaleFactor = 1.25f;  ///< For an increase; anything else shrinks the label by as much.
    std::string displayFormat;  ///< With "{0}" for the number. Empty: the bare number.

    int Count() const { return count_; }
    void SetCount(int count);

private:
    void OnCreate() override;
    void OnEnable() override;
    Routine Pulse(float factor);
    Routine CountTo(int from, int to);
    void Show(int number);

    Vector3 baseTextScale_;
    int count_ = 0;
    bool hasAnimated_ = false;
};

/// Keeps a count display on the number of one game item that the player holds.
class DisplayGameItemCount : public Component {
public:
    GameItemID itemID = GameItemID::continue_level;
    Ref<DisplayItemCount> itemCountDisplay;

private:
    void OnFirstFrame() override;
    void HandleItemChanged(GameItemID item);
};

/// Counts a label smoothly towards a target, also while the game is paused.
class SmoothCountDisplay : public Component {
public:
    Ref<Label> label;
    float lerpSpeed = 10;  ///< The part of the gap that is closed in a second.

    void ChangeLabelCount(int val);
    void SetLabelCountImmediate(int val);

private:
    void OnEnable() override { Show(aimCount_); }
    void OnDisable() override;
    Routine CountToAim();
    void Show(int number);

    int currentCount_ = 0;
    int aimCount_ = 0;
    RoutineHandle counting_;
};

/// Shows a title and a total of stars such as "7/30", and fades the two.
class StarDisplay : public Component {
public:
    Ref<SpriteFont> titleFont;  ///< May be left out.
    Ref<SpriteFont> starCountFont;

    std::string Title() const;
    /// A title that is not empty also names the object.
    void SetTitle(const std::string& title);
    int StarCount() const { return starCount_; }
    void SetStarCount(int count) { ShowStars(count, starMax_); }
    int StarMax() const { return starMax_; }
    void SetStarMax(int max) { ShowStars(starCount_, max); }

    float Opacity() const { return opacity_; }
    void SetOpacity(float opacity);
    /// Puts back the colours that the texts had at creation, leaving `Opacity` as it is.
    void ResetColor() { Paint(1); }

private:
    struct Painted {
        Ref<SpriteFont> font;
        Color top;
        Color bottom;
    };

    void OnCreate() override;
    void ShowStars(int count, int max);
    void Paint(float opacity);

    std::vector<Painted> defaultColors_;
    int starCount_ = 0;
    int starMax_ = 0;
    float opacity_ = 1;
};

/// Lists the tweens of a row of stars, for whoever awards them.
class StarsVisualization : public Component {
public:
    std::vector<Ref<ObjectAnimation>> medals;
};

}  // namespace game
