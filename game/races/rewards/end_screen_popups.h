#pragma once

#include "game/foundation/settings/game_types.h"

namespace game {

/// What the map shows after a race's reward has been claimed: a notice that the whole set is done, or once per tier a
/// word that the next tier is open.
class EndScreenPopups {
public:
    static constexpr std::string_view kFinishedRacesPopup = "FinishedRacesPopup";
    static constexpr std::string_view kNewTierUnlocked = "NewTierUnlocked";
    static constexpr std::string_view kTierUnlockedSuffix = "TierUnlocked";

    /// Opens one window at most.
    static void ShowEndScreenPopup();
    /// Every race of the set is finished; true for an empty set.
    static bool CanShowNewEventPopup();
    /// Opens the announcement when the next tier is open.
    static bool CanShowNewTierPopup(CarTier tier);
};

}  // namespace game
