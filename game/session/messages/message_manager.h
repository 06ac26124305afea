#pragma once

#include "platform/engine.h"

namespace game {

/// Runs the 3-2-1 count-down, and warns a driver who comes to the finish too early or the wrong way round.
///
/// Subscribe to both events before `PlayCountDown`, and leave both in whichever comes.
class MessageManager : public Component {
public:
    float warningMessageDuration = 4;
    // A digit is up for the sum of these two, in real seconds.
    float countdownDisplayTime = 0.4f;
    float countdownAnimationTime = 0.2f;

    Event<> CountdownFinished;
    Event<> CountdownCanceled;

    /// Absent outside the game scene.
    static Ref<MessageManager> Instance();

    /// Counts from 3, also when it is counting already.
    void PlayCountDown();
    /// Raises `CountdownCanceled` whether it was counting or not.
    void StopCountDown();
    bool CountDownRunning() const { return countDown_.IsRunning(); }

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    Routine CountDown();

    void WatchEndZone();
    void HandleEndZoneEntered(bool isApproachWrong);
    void Warn(std::string_view text);

    RoutineHandle countDown_;
    int lastMessageId_ = -1;
    bool turnAroundActive_ = false;  ///< A warning is up, and no other is given.
};

}  // namespace game
