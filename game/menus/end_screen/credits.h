#pragma once

#include "platform/engine.h"

namespace platform {
class SpriteFont;
}

namespace game {

class MenuWindow;

/// One block of the credits: a title and the names under it.
struct CreditData {
    std::string title;
    std::vector<std::string> people;
};

/// A title with its names, stacked under it from a template line.
class Credit : public Component {
public:
    Ref<SpriteFont> title;
    std::string person;  ///< The template of a name line.
    float lineSpacing = 1;

    const std::vector<Ref<SpriteFont>>& Lines() const { return lines_; }
    void SetData(CreditData data);
    const CreditData& Data() const { return data_; }
    /// The union of the bounds of all its lines, from the title down.
    Bounds GetBounds() const;

private:
    CreditData data_;
    std::vector<Ref<SpriteFont>> people_;
    std::vector<Ref<SpriteFont>> lines_;
};

/// Rolls the text lines under it up through a visible area when the window "Credits" opens; lines fade in at the
/// bottom and out at the top, and the roll ends when the last has left, closing the window.
class Credits : public Component {
public:
    static constexpr std::string_view kWindow = "Credits";

    Ref<Object> parent;  ///< Carries the lines, and is moved to roll them.
    Vector2 visibleArea{60, 50};
    float hidingDistance = 6;
    float creditsSpeed = 10;  ///< Units a second of game time.

    bool IsPlaying() const { return isPlaying_; }
    void StartCredits();
    void StopCredits() { isPlaying_ = false; }

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnFrame() override;
    void HandleMenuOpened(MenuWindow& window);
    void HandleMenuClosed(MenuWindow& window);
    void ResetPosition();
    void UpdateColors();

    std::vector<Ref<SpriteFont>> lines_;
    bool isPlaying_ = false;
};

}  // namespace game
