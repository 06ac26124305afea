#pragma once

#include "common/alignment.h"
#include "game/ui/animation/object_animation.h"

namespace game {

class Label;

/// A bar that eases towards the progress written to it, and takes the colour of the zone that this lies in.
class BarProgress : public Component {
public:
    struct ColorZone {
        float changeValue = 0;      ///< The zone begins above this progress.
        Ref<Sprite> zoneIndicator;  ///< Marks that place on the bar.
        Color color = Color::White();
    };

    Ref<Object> bar;  ///< Full at scale 1, with its origin at the start.
    Alignment alignment = Alignment::Horizontal;
    Ref<Sprite> barSprite;              ///< Without it there are no zones.
    std::vector<ColorZone> colorZones;  ///< By rising `changeValue`.

    int zone = 0;         ///< How many change values the progress has passed.
    int currentZone = 0;  ///< The index of the zone whose colour the bar takes, from `zone` 1 on.
    Event<int> ZoneChanged;

    float Progress() const { return progress_; }
    /// From 0 to 1. The bar moves one step at each write, so write it every frame.
    void SetProgress(float progress);
    /// Places the indicators and empties the bar. Call it after changing a `changeValue`.
    void InitColorZones();

private:
    void OnCreate() override;
    void SetLength(float length);
    void UpdateZone();

    Color defaultColor_;
    Color currentColor_;
    float progress_ = 0;
};

/// Eases its object's x scale towards an aim.
class SmoothProgressBar : public Component {
public:
    float lerpSpeed = 0;  ///< The part of the gap that is closed in a game second.

    float Aim() const { return aim_.x; }
    void SetAim(float aim) { aim_.x = aim; }

private:
    void OnCreate() override { aim_ = Owner().LocalScale(); }
    void OnAfterFrame() override;

    Vector3 aim_;
};

/// A circular timer. Its tween is the time, the clock and the look.
class RoundProgress : public Component {
public:
    Ref<ObjectAnimation> objectAnimation;

    Event<> TimePassed;

    /// Runs for `time` seconds.
    void PlayProgress(float time);
    void StopProgress() { objectAnimation->Stop(); }
    void ResetProgress();
    void PauseProgress() { objectAnimation->Pause(); }
    void UnPauseProgress() { objectAnimation->UnPause(); }

    float Progress() const { return CurrentTime() / objectAnimation->animationTime; }
    float CurrentTime() const { return objectAnimation->CurrentTime(); }
    bool IsRunning() const { return objectAnimation->IsPlaying(); }
    bool IsPaused() const { return objectAnimation->IsPaused(); }

private:
    void OnCreate() override;
};

/// Says in words how many whole seconds a round display has left, rounded up, so that a countdown that acts by
/// itself is not told by its hand alone.
class RoundProgressSeconds : public Component {
public:
    Ref<RoundProgress> progress;
    Ref<Label> label;
    std::string format = "{}";  ///< "{}" stands for the seconds.

private:
    void OnFrame() override;

    int shown_ = -1;
};

}  // namespace game
