#pragma once
// Road signs that judge how the player drives past them, for the comfort points of a level that keeps them. Traffic
// cars keep to stop signs through their lanes; these judge the player only.

#include "platform/engine.h"

namespace game {

enum class SignState { PlayerOutsideZone, PlayerInZone, PlayerStoppedInZone };

/// A sign with a start line, whose volume is its zone, and an end line.
class Sign : public Component {
public:
    SignState state = SignState::PlayerOutsideZone;

    virtual void OnEndLineEnter();
    /// The zone counts only for a vehicle that heads the sign's way.
    virtual void OnStartLineEnter();
    virtual void OnStartLineExit();

protected:
    /// Rewards or penalises the player, where the level keeps comfort points.
    static void Judge(bool isReward);
};

/// Driving through it costs comfort points.
class NoEntrySign : public Sign {
public:
    void OnEndLineEnter() override;
};

/// Coming to a standstill in its zone earns comfort points; driving through costs them.
class SignStop : public Sign {
public:
    void OnEndLineEnter() override;

private:
    void OnFrame() override;
};

/// A trigger volume of a sign, below it.
class SignTrigger : public Component {
public:
    LayerMask triggerLayer;  ///< The colliders that count.

protected:
    virtual void OnEnter() {}
    virtual void OnExit() {}
    void OnCreate() override;

    Ref<Sign> sign_;

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

class SignStartLineTrigger : public SignTrigger {
protected:
    void OnEnter() override;
    void OnExit() override;
};

class SignEndLineTrigger : public SignTrigger {
protected:
    void OnEnter() override;
};

}  // namespace game
