#pragma once

#include "platform/engine.h"

namespace game {

class ObjectAnimation;

/// The spinner that shows while a part of the level loads in the background. It fades in and out with its visibility
/// animation, and a change of mind half way turns that animation round where it stands.
class LoadingIndicator : public Component {
public:
    Ref<ObjectAnimation> visibilityAnimation;               ///< Forward shows, reverse hides.
    std::vector<Ref<ObjectAnimation>> indicatorAnimations;  ///< Keep it moving.
    std::vector<Ref<Object>> graphicsObjects;               ///< On only while it shows.
    bool isVisible = false;

    /// The indicator of the loaded scenes, or none. None is ever made.
    static Ref<LoadingIndicator> Instance();
    static void ShowActivityView();
    static void HideActivityView();

    void Show();
    void Hide();

private:
    void OnFirstFrame() override;
    void HandleHideFinished();
    void SetGraphics(bool on);
    /// Stops a run of the visibility animation that is under way, and gives the time from which the other way round
    /// goes on from the same pose; 0 when none was under way.
    float TakeOverVisibility();

    static RunLocal<Ref<LoadingIndicator>> instance_;
};

}  // namespace game
