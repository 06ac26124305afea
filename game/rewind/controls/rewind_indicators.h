#pragma once

#include "game/rewind/game_state_recorder.h"

namespace platform {
class Sprite;
}

namespace game {

class ObjectAnimation;
class RoundProgress;

/// Slides the rewind's panel in while the recorder is in `shownState`, and reveals the play button once the player
/// has scrubbed back.
class RewindPanelAnimationController : public Component {
public:
    Ref<ObjectAnimation> objectAnimation;  ///< None: the one on this object.
    Ref<ObjectAnimation> playButtonAnimation;
    RecorderState shownState = RecorderState::Rewinding;
    bool valueChanged = false;  ///< The play button was revealed in this rewind.

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void HandleStateChanged(RecorderState state);
    void HandleTimeSet(float time);
    void HidePlayButton();
};

/// Shows the rewind button while a rewind is offered after a crash.
class RewindOnDemandAnimationController : public Component {
public:
    Ref<ObjectAnimation> objectAnimation;  ///< None: the one on this object.
    Ref<Object> rewindTimeButton;
    bool stateWithRewindOnDemand = false;  ///< The offer's state in which the element shows.

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleOnDemandChanged(bool active);
};

/// Fades HUD sprites while the recorder is in `stateTransparent`.
class MakeSpriteTransparentWithGameRecorderState : public Component {
public:
    RecorderState stateTransparent = RecorderState::Idle;
    Ref<ObjectAnimation> objectAnimation;  ///< None: the one on this object.
    std::vector<Ref<Sprite>> sprites;      ///< None: every sprite below the object.

    void SetState(RecorderState state);
    void SetState();

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
};

/// The ring that shows how long the protection after a second chance lasts.
class CrashInvulnerabilityIndicator : public Component {
public:
    Ref<RoundProgress> roundProgress;
    Ref<ObjectAnimation> enablingAnimation;

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void HandleStarted(float seconds);
    void HandleEnded();
    void HandleGameEnded();
};

}  // namespace game
