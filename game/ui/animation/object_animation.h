#pragma once

#include "common/transform_tween.h"

namespace platform {
class Sprite;
class SpriteFont;
}  // namespace platform

namespace game {

/// One animated property of an `ObjectAnimation`. Texts have values of their own, for their top and their bottom, but
/// take their kinds from `colorFromType`, `colorToType`, `alphaFromType` and `alphaToType`.
struct AnimationData : TweenData {
    Color fontColorFromTop = Color::White();
    Color fontColorFromBot = Color::White();
    Color fontColorToTop = Color::White();
    Color fontColorToBot = Color::White();

    float fontAlphaFromTop = 0;
    float fontAlphaFromBot = 0;
    float fontAlphaToTop = 1;
    float fontAlphaToBot = 1;
};

/// The game's tween: moves, scales and turns its object, and tints or fades sprites and texts. Content names each
/// record for its kind ("move", "scale", "rotate", "color", "alpha", "fontColor", "fontAlpha"):
///
///     "ObjectAnimation": {"animationTime": 0.3, "scale": {"scaleFrom": [0, 0, 1], "ease": "EaseOutBack"},
///                         "sprites": ["Panel"], "alpha": {}}
///
/// Starting a play does not end one that runs: call `Stop` first. A reversed play swaps the ends, not the ease.
class ObjectAnimation : public TweenOf<AnimationData> {
public:
    /// What it does before its first frame.
    enum class ActionOnCreation { None, Play, Rewind };

    float animationStartTime = 0;  ///< Where `Play()` begins.
    ActionOnCreation actionOnCreation = ActionOnCreation::None;
    /// After changing the length of either list, call `InitStartValues`.
    std::vector<Ref<Sprite>> sprites;
    std::vector<Ref<SpriteFont>> spriteFonts;

    Event<ObjectAnimation&> AnimationFinished;  ///< One frame after the end pose was written.
    Event<ObjectAnimation&> AnimationStarted;
    Event<ObjectAnimation&> AnimationReverseStarted;
    Event<ObjectAnimation&> AnimationStopped;

    void Play() { Play(animationStartTime); }
    void Play(float startTime);
    void PlayReverse();
    /// Raises no event.
    void PlayReverse(float startTime);
    /// Leaves the pose as it is.
    void Stop();

    bool IsPaused() const { return isPaused_; }
    void Pause();
    /// Goes on from `CurrentTime`, after the start delay.
    void UnPause();

private:
    /// The colours of a text.
    struct Gradient {
        Color top;
        Color bottom;
    };
    class FontColorAnimation;

    void OnFirstFrame() override;
    void RecordStartValues() override;
    void AddContainers() override;
    Vector3 FromCameraSpace(Vector3 point) const override;
    Vector3 EdgePosition(ScreenEdgePosition edge, Vector3 origin, const Bounds& bounds, Vector2 margin,
                         bool localPosition, bool insideScreen) const override;
    void ReportFinished() override { AnimationFinished.Raise(*this); }

    void StartAnimationRoutine(bool reversed, float shownTime, float offset);
    Routine ShowAndPlay(float shownTime, float offset);
    void AddSpriteColors(const AnimationData& data);
    void AddSpriteAlphas(const AnimationData& data);
    void AddFontColors(const AnimationData& data);
    void AddFontAlphas(const AnimationData& data);

    std::vector<Color> startColor_;
    std::vector<Gradient> startFontColor_;
    bool isPaused_ = false;
};

}  // namespace game
