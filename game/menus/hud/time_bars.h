#pragma once

#include "platform/engine.h"

namespace platform {
class Sprite;
}

namespace game {

class ObjectAnimation;

/// A star on a time bar. Its children are its looks: the first shows the star lost, the second held.
void ShowStarFrame(const Ref<Object>& star, int frame);

/// A bar that empties as the run's time goes by, with a star at each threshold that pops when its time has passed. Over
/// the first thresholds it loses a third for each; after the last it runs out at the level's best time.
class ProgressBar : public Component {
public:
    Ref<Object> bar;  ///< Scaled in x.
    std::vector<Ref<Object>> stars;
    Vector3 scale{1, 1, 1};

    std::vector<float> timeThresholds;  ///< Seconds, rising.
    int starIndex = 0;                  ///< The first star whose time has not passed.
    float elapsed = 0;
    float segmentTime = 0;
    float segmentCurrentTime = 0;
    float min = 0;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void HandleLevelLoaded();
    void UpdateScale(float used);
    Routine PopStar(Ref<Object> star);
};

/// A bar with one star in its middle: it is half empty at the target time and empty at the best time. Shortly before
/// the target the star shakes and its highlight blinks; once the target has passed the star is lost.
class ProgressBarSteady : public Component {
public:
    Ref<Object> bar;
    Ref<Object> star;
    Ref<ObjectAnimation> starAnimation;  ///< The star's own tween.
    Ref<Sprite> starHighlight;
    float starWarningTime = 4;  ///< Seconds before the target at which the warning begins.
    Vector3 scale{1, 1, 1};

    float targetTime = 0;
    Color opaque;
    Color transparent;
    bool isWarning = false;
    bool isDisabling = false;

    /// The one in the scene, if any.
    static Ref<ProgressBarSteady> Instance();

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void HandleLevelLoaded();
    void UpdateScale(float used);
    void CheckStar(float spent);
    Routine Blink();
    Routine FadeOut();
};

/// A bar of the time that is left.
class TimeProgressBar : public Component {
public:
    Ref<Object> bar;
    Vector3 scale{1, 1, 1};

    float segmentTime = 0;
    float segmentCurrentTime = 0;
    float min = 0;
    float scaleValue = 0;

    static Ref<TimeProgressBar> Instance();

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void HandleLevelLoaded();
};

}  // namespace game
