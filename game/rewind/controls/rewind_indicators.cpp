/*
 * Keeps HUD elements in step with the recorder and the crash handling by playing their animations
 * forward to show and in reverse to hide. The components subscribe when they start, unsubscribe
 * when destroyed, and do their work in the event handlers between. Where an animation would not be
 * seen, they jump straight to its first or last frame instead. The recorder's indicators subscribe
 * only if recording is enabled.
 */
#include "game/rewind/controls/rewind_indicators.h"

#include "game/foundation/settings/game_settings.h"
#include "game/rewind/crash_handling.h"
#include "game/session/game_manager.h"
#include "game/ui/animation/object_animation.h"
#include "game/ui/widgets/progress_bars.h"
#include "platform/sprites/sprite.h"

namespace game {

namespace {

/// Hiding plays out only where the player sees it; elsewhere the element is reset at once.
bool HidesAnimated() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session) return false;
    const GameState state = session->GetGameState();
    return state == GameState::Playing || state == GameState::EndGameAnimation;
}

void StopIfPlaying(ObjectAnimation& animation) {
    if (animation.IsPlaying()) animation.Stop();
}

// Tells whether rewinding is available at all, not whether an offer is open right now.
bool RewindOffered() { return GameStateRecorder::Instance() && GameStateRecorder::RecordingEnabled(); }

}  // namespace

// ---- RewindPanelAnimationController

void RewindPanelAnimationController::OnFirstFrame() {
    if (!objectAnimation) objectAnimation = Owner().Get<ObjectAnimation>();
    if (RewindOffered()) {
        const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
        recorder->StateChanged.Subscribe(this, &RewindPanelAnimationController::HandleStateChanged);
        recorder->TimeSet.Subscribe(this, &RewindPanelAnimationController::HandleTimeSet);
    }
    // Done even when recording is off, so the panel and the play button start out hidden in either
    // case.
    if (objectAnimation) objectAnimation->Rewind();
    if (playButtonAnimation) {
        playButtonAnimation->Rewind();
        playButtonAnimation->Owner().SetActive(false);
    }
}

void RewindPanelAnimationController::OnDestroy() {
    if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance()) {
        recorder->StateChanged.UnsubscribeAll(this);
        recorder->TimeSet.UnsubscribeAll(this);
    }
}

void RewindPanelAnimationController::HandleTimeSet(float time) {
    const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
    // Only the first move to before the end counts. With the end at 30, setting 30 does nothing,
    // while 29 reveals the button; later moves do not restart its animation.
    if (valueChanged || !recorder || time >= recorder->recordingEndTime) return;
    valueChanged = true;
    if (!playButtonAnimation) return;
    playButtonAnimation->Owner().SetActive(true);
    playButtonAnimation->Play();
}

// Puts the button back to its first frame as well as hiding it, so the next reveal plays from the
// start.
void RewindPanelAnimationController::HidePlayButton() {
    if (!playButtonAnimation) return;
    StopIfPlaying(*playButtonAnimation);
    playButtonAnimation->Rewind();
    playButtonAnimation->Owner().SetActive(false);
}

void RewindPanelAnimationController::HandleStateChanged(RecorderState state) {
    if (state == shownState) {
        if (objectAnimation) {
            StopIfPlaying(*objectAnimation);
            objectAnimation->Play();
        }
        HidePlayButton();
        // Cleared only when the panel is shown again. After a rewind with a scrub it stays set,
        // which keeps later time changes during play from bringing the button back.
        valueChanged = false;
        return;
    }
    if (objectAnimation) StopIfPlaying(*objectAnimation);
    HidePlayButton();
    if (!objectAnimation) return;
    // Slides out only during play or the end animation; in other states, or with no session, the
    // panel is reset at once.
    if (HidesAnimated()) {
        objectAnimation->PlayReverse();
    } else {
        objectAnimation->Rewind();
    }
}

// ---- RewindOnDemandAnimationController

void RewindOnDemandAnimationController::OnCreate() {
    if (!objectAnimation) objectAnimation = Owner().Get<ObjectAnimation>();
    // The current offer is not asked for here: the element stays at its first frame until the
    // first change is reported.
    if (objectAnimation) objectAnimation->Rewind();
    if (RewindOffered()) {
        GameStateRecorder::Instance()->RewindOnDemandStateChanged.Subscribe(
            this, &RewindOnDemandAnimationController::HandleOnDemandChanged);
    }
}

void RewindOnDemandAnimationController::OnDestroy() {
    if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance()) {
        recorder->RewindOnDemandStateChanged.UnsubscribeAll(this);
    }
}

void RewindOnDemandAnimationController::HandleOnDemandChanged(bool active) {
    if (!objectAnimation) return;
    StopIfPlaying(*objectAnimation);
    // With `stateWithRewindOnDemand` at its default of false, the element plays in when the offer
    // ends and goes when one starts; true turns this round.
    if (active == stateWithRewindOnDemand) {
        objectAnimation->Play();
    } else if (HidesAnimated()) {
        objectAnimation->PlayReverse();
    } else {
        objectAnimation->Rewind();
    }
}

// ---- MakeSpriteTransparentWithGameRecorderState

void MakeSpriteTransparentWithGameRecorderState::OnFirstFrame() {
    // With recording off the sprites are left untouched.
    if (!RewindOffered()) return;
    if (!objectAnimation) objectAnimation = Owner().Get<ObjectAnimation>();
    if (!objectAnimation) return;
    if (sprites.empty()) sprites = Owner().GetAllInChildren<Sprite>(Include::Inactive);
    // The list has to be handed over before `InitStartValues`, so that the start values are set up
    // for these sprites.
    objectAnimation->sprites = sprites;
    objectAnimation->InitStartValues();
    // `SetState` is overloaded, so the cast picks the version that takes the recorder's state.
    GameStateRecorder::Instance()->StateChanged.Subscribe(
        this, static_cast<void (MakeSpriteTransparentWithGameRecorderState::*)(RecorderState)>(
                  &MakeSpriteTransparentWithGameRecorderState::SetState));
}

void MakeSpriteTransparentWithGameRecorderState::OnDestroy() {
    if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance())
        recorder->StateChanged.UnsubscribeAll(this);
}

// Applies the recorder's present state again, without waiting for its next change.
void MakeSpriteTransparentWithGameRecorderState::SetState() {
    if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance()) SetState(recorder->State());
}

void MakeSpriteTransparentWithGameRecorderState::SetState(RecorderState state) {
    if (!objectAnimation) return;
    // On a disabled component or inactive object the animation is not played; it jumps to the
    // frame where it would have ended, so the sprites are right when the object shows again.
    const bool running = IsEnabled() && Owner().IsActive();
    if (state == stateTransparent) {
        running ? objectAnimation->Play() : objectAnimation->SetLastFrame();
    } else {
        running ? objectAnimation->PlayReverse() : objectAnimation->SetLastFrameReversed();
    }
}

// ---- CrashInvulnerabilityIndicator

void CrashInvulnerabilityIndicator::OnFirstFrame() {
    if (enablingAnimation) enablingAnimation->Rewind();
    // At this difficulty nothing is subscribed, so the ring stays at the first frame set just
    // above.
    if (GameSettings::Instance().levelSettings.GetGameDifficulty() == GameDifficulty::Baby) return;
    if (const Ref<CrashHandling> crashes = CrashHandling::Instance()) {
        crashes->InvulnerabilityStarted.Subscribe(this, &CrashInvulnerabilityIndicator::HandleStarted);
        crashes->InvulnerabilityCanceled.Subscribe(this, &CrashInvulnerabilityIndicator::HandleEnded);
    }
    // The ring running out and the protection being canceled end the same way.
    if (roundProgress) roundProgress->TimePassed.Subscribe(this, &CrashInvulnerabilityIndicator::HandleEnded);
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->GameRestart.Subscribe(this, &CrashInvulnerabilityIndicator::HandleGameEnded);
        session->GameFinished.Subscribe(this, &CrashInvulnerabilityIndicator::HandleGameEnded);
    }
}

void CrashInvulnerabilityIndicator::OnDestroy() {
    if (const Ref<CrashHandling> crashes = CrashHandling::Instance()) {
        crashes->InvulnerabilityStarted.UnsubscribeAll(this);
        crashes->InvulnerabilityCanceled.UnsubscribeAll(this);
    }
    if (roundProgress) roundProgress->TimePassed.UnsubscribeAll(this);
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->GameRestart.UnsubscribeAll(this);
        session->GameFinished.UnsubscribeAll(this);
    }
}

// Shows the ring and runs it for the length of the protection, which comes with the event.
void CrashInvulnerabilityIndicator::HandleStarted(float seconds) {
    if (enablingAnimation) enablingAnimation->Play();
    if (roundProgress) roundProgress->PlayProgress(seconds);
}

// Stops the ring before fading it out, as it may still be running when the protection is canceled.
void CrashInvulnerabilityIndicator::HandleEnded() {
    if (roundProgress) roundProgress->StopProgress();
    if (enablingAnimation) enablingAnimation->PlayReverse();
}

// A restart or finish resets the ring at once, with no fade carried over into the next run.
void CrashInvulnerabilityIndicator::HandleGameEnded() {
    if (roundProgress) roundProgress->StopProgress();
    if (enablingAnimation) enablingAnimation->Rewind();
}

REGISTER(RewindPanelAnimationController, Component) { FIELDS(objectAnimation, playButtonAnimation, shownState); }
REGISTER(RewindOnDemandAnimationController, Component) {
    FIELDS(objectAnimation, rewindTimeButton, stateWithRewindOnDemand);
}
REGISTER(MakeSpriteTransparentWithGameRecorderState, Component) { FIELDS(stateTransparent, objectAnimation, sprites); }
REGISTER(CrashInvulnerabilityIndicator, Component) { FIELDS(roundProgress, enablingAnimation); }

}  // namespace game
