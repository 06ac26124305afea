#pragma once

namespace game {

/// What kind of crash the second-chance logic is asked about.
enum class CrashContext {
    RegularCrash,  ///< A collision.
    StuckCrash,    ///< The vehicle cannot move.
    EndAreaCrash,  ///< The vehicle has left the level.
    CruelCrash,    ///< Ends the game whatever the configuration says, as hitting a pedestrian does.
};

/// Its answer. `CrashHandlingCanceled` means that it is busy with another crash.
enum class CrashHandlingResult { EndGame, ContinueGame, CrashHandlingCanceled };

}  // namespace game
