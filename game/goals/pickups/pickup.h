#pragma once

#include "game/session/levels/level_element.h"
#include "game/session/levels/persistent_level_state.h"

namespace platform {
class ClipPlayer;
}

namespace game {

/// Plays a pickup's two clips.
class PickupAnimationController : public Component {
public:
    Ref<ClipPlayer> anim;  ///< None: the first on this object or below it.
    std::string idleClipName;
    std::string pickupClipName;

    Event<> PickupAnimationFinished;

    /// Plays the pick-up clip. Without one it hides its object, and has finished at once.
    void Play();

private:
    void OnCreate() override;
    Routine AwaitEnd();
};

/// Something that vanishes when the vehicle drives through its trigger. It is taken once, and a restart does not
/// bring it back.
class Pickup : public LevelElement {
public:
    std::string pickupName;
    Ref<PickupAnimationController> pickupAnimController;  ///< None: the first below it, if there is one.

    Event<Pickup&> PickedUpEvent;

protected:
    // An override of any of these calls it.
    void OnCreate() override;
    void OnDestroy() override;
    virtual void OnPickedUp() { PickedUpEvent.Raise(*this); }

    /// Enrols it with the `PickupManager`.
    void OnFirstFrame() override;
    virtual void HandlePickedUp();
    virtual void HandlePickupAnimationFinished() { Owner().SetActive(false); }

private:
    void OnTriggerEnter(Collider& other) override;

    bool isTaken_ = false;
};

/// A pickup that stays gone in every later play of its level.
class PersistentPickup : public Pickup, public IPersistentLevelObject {
public:
    /// Makes one up when it has none.
    std::string ElementGUID() const override;
    void SetElementGUID(std::string guid) override { elementGUID_ = std::move(guid); }
    /// The state is whether it is still there.
    void SetObjectState(const Any& state) override;

protected:
    void OnFirstFrame() override;
    void OnPickedUp() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;

private:
    mutable std::string elementGUID_;
};

/// Marks a persistent pickup for the level editor. It does nothing in the game.
class PersistentPickupEditor : public Component {};

/// Lists a scene's pickups, and reports them all through one event.
class PickupManager : public Component {
public:
    Event<Pickup&> PickupEvent;

    /// Absent when the scene has none.
    static Ref<PickupManager> Instance();

    const std::vector<Ref<Pickup>>& Pickups() const { return pickups_; }
    void RegisterClient(Pickup& pickup);
    void RemoveClient(Pickup& pickup);

private:
    void HandlePickedUp(Pickup& pickup) { PickupEvent.Raise(pickup); }

    std::vector<Ref<Pickup>> pickups_;
};

}  // namespace game
