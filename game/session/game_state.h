#pragma once

namespace game {

/// Where a level session stands. The order is fixed, because states are compared.
enum class GameState {
    LoadingKalderScene,  ///< Only at creation.
    LoadingLevel,
    RestartingLevel,
    WaitingForPlayer,  ///< For the count-down, or in a sandbox level for the first pedal.
    Playing,
    CheckingContinue,  ///< A crash or a time-out is with the second-chance logic.
    EndGameAnimation,  ///< Also while an end story runs.
    EndGameScreen,
    EndGameStory,  ///< Never entered.
};

enum class GameResult { Finished, Failed };

/// What ended a failed run, for the end screen to tell the player. `Unnamed` for the goals that end it their own way.
enum class FailCause { Unnamed, Crash, OutOfTime, GivenUp, NoStar };

}  // namespace game
