#pragma once

// Zones of a level that react when the player's vehicle drives in or out: one that passes its contacts on, one that
// shows a floating text, one that sets off fireworks, and an object that shows only in some game modes.

#include "game/foundation/settings/game_types.h"
#include "game/session/levels/level_element.h"

namespace platform {
class AudioClip;
class AudioSource;
class ParticleSystem;
class SpriteFont;
}  // namespace platform

namespace game {

class ObjectAnimation;

/// Passes every contact of its trigger zone on, unfiltered.
class TriggerObject : public Component {
public:
    Event<Collider&> TriggerEnter;
    Event<Collider&> TriggerExit;

    void CallTriggerEnter(Collider& collider) { TriggerEnter.Raise(collider); }
    void CallTriggerExit(Collider& collider) { TriggerExit.Raise(collider); }

private:
    void OnTriggerEnter(Collider& other) override { CallTriggerEnter(other); }
    void OnTriggerExit(Collider& other) override { CallTriggerExit(other); }
};

/// Tells an animated object "AnimationStart" when the vehicle drives in and "AnimationBack" when it leaves.
class UniversalTrigger : public Component {
public:
    Ref<Object> AnimObject;

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

/// A text that floats over the road while the vehicle is in its zone.
class TextTrigger : public LevelElement {
public:
    Ref<SpriteFont> font;
    Ref<TriggerObject> trigger;
    Ref<ObjectAnimation> fontAnimation;
    int vehicleLayer = -1;
    int colliderCount = 0;

    int ColliderCount() const { return colliderCount; }
    void ResetObjectState() override;

protected:
    void OnDestroy() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;

private:
    void OnFirstFrame() override;
    void HandleEnter(Collider& collider);
    void HandleExit(Collider& collider);
};

/// Opens a numbered tutorial pop-up, "Tutorial_" and its number, and pauses the level when the vehicle first drives
/// in; with `repeatAfterRestart` it does so again after every restart.
class TutorialTrigger : public LevelElement {
public:
    int tutorialIndex = 1;
    bool repeatAfterRestart = false;
    bool triggeredOnce = false;

    bool TriggeredOnce() const { return triggeredOnce; }

protected:
    void OnDestroy() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;

private:
    void OnFirstFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void HandleGameRestart();
};

/// Two bursts of fireworks and a cheer when the vehicle arrives; a trailer alone sets nothing off.
class FireworksTrigger : public LevelElement {
public:
    Ref<Object> rootAnim;
    Ref<ParticleSystem> fireworksAnim1, fireworksAnim2;
    int inZone = 0;
    std::vector<std::shared_ptr<AudioClip>> fireworksSounds;

    int InZone() const { return inZone; }
    /// Left alone: the next load stops the fireworks.
    void ResetObjectState() override {}

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void HandleLevelLoaded();
    static bool Counts(const Collider& collider);
};

/// Shows its object only in the sandbox mode, or only outside it.
class ToggleObjectInSandboxMode : public Component {
public:
    bool ActiveInSandbox = true;

    void SetObjectState(GameMode mode);

private:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace game
