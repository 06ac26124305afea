#pragma once

#include "game/ui/widgets/label.h"

namespace platform {
class SpriteFont;
}

namespace game {

class Label;
class ObjectAnimation;

/// The drift in progress: its points, the combo, and a bar that empties while the next drift can still chain on. It
/// slides in while there are points pending and out when they have been banked or lost.
class DriftHUDPanel : public Component {
public:
    Ref<ObjectAnimation> currentScoreAnimation;  ///< Played forward to show the panel.
    Ref<Object> nextDriftIndicator;              ///< Scaled along x by the share of the chaining window left.
    Ref<Label> currnetScore;
    Ref<Label> comboCounter;
    Vector3 indicatorScale{1, 1, 1};

    bool IsShown() const { return isCurrentScorePanelShown_; }

private:
    void OnAfterFrame() override;
    void Animate(bool show);
    void HandleAnimationFinished(ObjectAnimation&);

    bool isCurrentScorePanelShown_ = false;
    bool panelRoutine_ = false;  ///< A show or hide is playing.
    bool showing_ = false;
};

/// The race clock: elapsed and penalty time while it counts up, the time left while it counts down. On a level without
/// a time limit nothing runs out, so it counts up whichever way the level's clock runs.
class ShowTime : public Component {
public:
    Ref<SpriteFont> elapsedTime;
    std::vector<Ref<Object>> elementsTimeLeft;    ///< Shown while the clock gives the time left, as its caption.
    std::vector<Ref<Object>> elementsTimeDriven;  ///< Shown while it gives the time driven.

private:
    void OnAfterFrame() override;
};

/// How far along the route the player is: a percentage, a bar that grows to its full width and a marker that runs along
/// it.
class ShowRaceProgress : public Component {
public:
    Ref<Label> progressLabel;
    Ref<Object> bar;             ///< Scaled along x from 0 to 1.
    Ref<Object> marker;          ///< Moved along x between the two `markerBounds`.
    Vector2 markerBounds{0, 1};  ///< The marker's local x at the start and at the finish.

private:
    void OnAfterFrame() override;
};

/// A speed given in metres a second, shown as a whole number in the player's unit, and again when the unit changes.
class SpeedLabel : public Label {
public:
    float value = 0;  ///< The speed last set.

    /// A text that is no number changes nothing.
    void SetText(std::string_view text) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandleUnitsChanged() { SetText(fmt::format("{}", value)); }
};

}  // namespace game
