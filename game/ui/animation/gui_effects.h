#pragma once

#include "platform/engine.h"

namespace platform {
class Sprite;
}

namespace game {

/// Makes its object pulse between 0.8 and 1.2 of its size, a step each frame, also while the game is paused.
class Poping : public Component {
public:
    bool CanPoping = false;
    bool ScaleWay = false;  ///< Whether it is growing.
    float Scaler = 0;       ///< The scale last written. A pulse that is switched on again goes on from it.

    /// Switches the pulse on or off.
    void SetBool(bool setter);

private:
    void OnFirstFrame() override;
    Routine PopingEnumerator();
};

/// Makes the sprite on its object flicker like a neon sign.
class SpriteNeonEffect : public Component {
public:
    Color offColor = Color::Clear();
    Color onColor = Color::Clear();
    float flashingTime = 0;  ///< How far from off to on a flash ends. It starts lower by its length.
    Vector2 flashTimeRange;  ///< The least and the most game seconds that a flash takes.
    Vector2 onTimeRange;     ///< The least and the most real seconds between flashes.

private:
    void OnFirstFrame() override;
    Routine FlashingRoutine(Ref<Sprite> sprite);
};

/// Slides its object between the place where it was created and a hidden one, in real time. It is enabled only while
/// it slides.
class GuiTranslateObject : public Component {
public:
    bool useLocalPos = false;
    float speed = 0.5f;      ///< A slide gathers pace, and takes at most 1 / `speed` seconds.
    Vector3 hideOrDeltaPos;  ///< The hidden place.
    bool delta = false;      ///< That is an offset from the shown place.
    bool hideAtCreation = false;
    bool showAnimAtCreation = false;
    bool disableObjectAfterHide = false;  ///< Whoever calls `Show` must then activate it first.
    bool is3D = false;                    ///< Otherwise it hides at the z at which it shows.

    void Show() { Slide(true); }
    void Hide() { Slide(false); }
    /// Ends a slide by a jump to the shown place.
    void FixShowPos();
    /// Moves the object along its own axes, and the hidden and the world's shown place by the same numbers.
    void TranslateObject(Vector3 del);

private:
    void OnCreate() override;
    void OnFrame() override;

    void Slide(bool show);
    Vector3 ShownPlace() const { return useLocalPos ? showPosLocal_ : showPos_; }
    Vector3 Place() const { return useLocalPos ? Owner().LocalPosition() : Owner().Position(); }
    void SetPlace(Vector3 place) { useLocalPos ? Owner().SetLocalPosition(place) : Owner().SetPosition(place); }

    Vector3 showPosLocal_;
    Vector3 showPos_;
    Vector3 hidePos_;
    double slideBegan_ = 0;
    bool show_ = false;
};

/// Slides a frame out and in with the tween on its object. It begins by sliding in.
class SlidingFrame : public Component {
public:
    /// Ignored while it slides.
    void Slide();

private:
    void OnFirstFrame() override;

    bool hidden_ = false;
};

}  // namespace game
