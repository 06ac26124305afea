#pragma once

namespace game {

/// `Gold` is a level finished with three stars. Any state but `Locked` can be played.
enum class LevelState { Locked, Unlocked, Gold };

/// The saved result of one level.
struct LevelScoreData {
    LevelState levelState = LevelState::Locked;
    int scoreBest = 0;
    int starCount = 0;
    float timeBest = 0;  ///< Seconds; 0 for none.
};

}  // namespace game
