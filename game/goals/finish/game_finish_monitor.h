#pragma once

#include "game/session/levels/level_element.h"

namespace game {

/// The level element that says when the level is won. A level has at most one, and its class is the finish condition.
class GameFinishMonitor : public LevelElement {
public:
    /// The one way in which the session learns of a successful finish.
    Event<> FinishGame;

    /// Asked each frame of play, until it holds.
    virtual bool CanEndGame() = 0;
    /// Called once a play. An override calls it.
    virtual void EndGame() { OnFinishGame(); }
    void OnFinishGame() { FinishGame.Raise(); }

protected:
    // An override of either calls it.
    void OnCreate() override;
    void OnFrame() override;

private:
    bool finishTriggered_ = false;
};

}  // namespace game
