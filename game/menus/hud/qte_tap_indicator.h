#pragma once

#include "platform/engine.h"

namespace game {

class QTEBehaviur;

/// A mark that trails the moving object of a quick-time event on the screen, for as long as the event runs.
class QTETapIndicator : public Component {
public:
    Ref<Object> indicator;
    RoutineHandle updateRoutine;

    /// The part of the way to the target that is closed in a second of real time.
    static constexpr float kFollowRate = 15;

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void HandleStarted(QTEBehaviur& qte);
    void HandleFinished(QTEBehaviur&);
    Routine Follow(Ref<Object> target);
};

}  // namespace game
