#pragma once

#include "game/audio_performance/audio_manager.h"

namespace platform {
class SpriteBorder;
}

namespace game {

class MenuWindow;

/// The frame that glides onto the button which the pad has selected. It outlives the scenes.
class ButtonHighlightController : public Component {
public:
    float zPosOffset = -0.5f;        ///< In front of the button.
    float boarderScaleFactor = 200;  ///< GUI pixels of frame per unit of the button's half size.
    float addScaleFactor = 0;        ///< GUI pixels added to its width and height.
    Sound highlightSwitchSound = Sound::Default;
    float speed = 4;  ///< A move takes about the inverse of this, in real seconds.
    Color movingColor{0.5f, 0.5f, 0.5f, 0.5f};

    /// Moves the frame onto a button's world bounds. The first move is a jump.
    void UpdateHighlight(const Bounds& bounds);
    void EnableHighlight() { Owner().SetActive(true); }
    void DisableHighlight() { Owner().SetActive(false); }
    /// While a window is up, hides the frame for as long as touches are blocked.
    void HandleTouchBlockingStateChanged(bool blockTouches);
    void HandleAllButtonsDeactivate();

private:
    void OnCreate() override;
    void OnFrame() override;

    /// Shows the frame only over the window it was placed in, so that it never points at a button of one gone.
    void ShowIfPlaced();
    void HandleMenuClosed(MenuWindow& window);
    void PlaySwitchSound();

    Ref<SpriteBorder> border_;
    Color activeColor_;
    Vector3 targetPosition_;
    Vector2 targetScale_;
    std::optional<double> moveStart_;  ///< Real time; none at rest.
    bool firstHighlightSet_ = true;    ///< It has never been placed.
    Ref<MenuWindow> placedIn_;  ///< The window in front when the frame was placed; none once the buttons are let go.
    double lastPlayedSoundTime_ = 0;
};

}  // namespace game
