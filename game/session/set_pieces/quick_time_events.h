#pragma once

#include "game/session/levels/obstacle.h"

namespace platform {
class SphereCollider;
}

namespace game {

/// A ball-shaped zone whose object swings towards its destination in slow motion when the vehicle drives in, and
/// snaps back when the slow motion is over.
class QTEBehaviur : public Obstacle {
public:
    bool forceEnable = false;  ///< Enabled whatever the draw.
    float duration = 3;        ///< Seconds of the slow motion and of the move.
    Ref<Object> obstacle;      ///< What moves.
    Ref<Object> endTransform;  ///< Where it moves to, and what it turns to face.

    bool Enabled() const { return isEnabled_; }
    void SetEnabled(bool enabled);
    bool WasLaunched() const { return wasLaunched_; }
    void SetWasLaunched(bool launched) { wasLaunched_ = launched; }
    bool IsRunning() const { return currentQTE_.IsRunning(); }

    /// Puts the object back where it started and stops its move.
    void Reset();

protected:
    void OnFirstFrame() override;

private:
    void OnTriggerEnter(Collider& other) override;
    Routine UpdateQTE();

    Vector3 startPosition_;
    Quaternion startRotation_;
    Ref<SphereCollider> trigger_;
    bool isEnabled_ = true;
    bool wasLaunched_ = false;
    RoutineHandle currentQTE_;
};

/// Keeps the level's quick-time zones, enables some of them at random at each load, and launches them.
class QTEManager : public Component {
public:
    int maxAmountOfActiveQTE = 2;

    Event<QTEBehaviur&> QTEStarted;
    Event<QTEBehaviur&> QTEFinished;  ///< Its time is over, and its object is back in place.
    Event<QTEBehaviur&> QTESucces;
    Event<QTEBehaviur&> QTEFailed;

    /// Absent when the scene has none.
    static Ref<QTEManager> Instance();
    Ref<QTEBehaviur> CurrentQTE() const { return currentQTE_; }

    void RegisterQTE(QTEBehaviur& qte) { qteBehaviurs_.emplace_back(qte); }
    void LaunchQTE(QTEBehaviur& qte);
    void FinishQTE(QTEBehaviur& qte);

    void OnQTEStarted(QTEBehaviur& qte) { QTEStarted.Raise(qte); }
    void OnQTEFinished(QTEBehaviur& qte) { QTEFinished.Raise(qte); }
    void OnQTESucces(QTEBehaviur& qte) { QTESucces.Raise(qte); }
    void OnQTEFailed(QTEBehaviur& qte) { QTEFailed.Raise(qte); }

    int EnabledCount() const;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void HandleLevelPreload() { qteBehaviurs_.clear(); }
    void HandleLevelLoaded();
    Routine WaitAndSignalFinished(Ref<QTEBehaviur> qte);

    std::vector<Ref<QTEBehaviur>> qteBehaviurs_;
    Ref<QTEBehaviur> currentQTE_;
};

}  // namespace game
