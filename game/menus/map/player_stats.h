#pragma once

#include "platform/engine.h"

namespace game {

class Label;
class ObjectAnimation;

/// The player's statistics: the favourite car, what has been earned, the time played and the races by tier. Filled
/// each time its window's animation starts.
class PlayerStatsUI : public Component {
public:
    Ref<Label> vehicleNameLabel, tierValueLabel, ratingLabel, coinsEarnedLabel, premiumCurrencyLabel,
        totalGameTimeLabel, allRacesLabel, tier1RacesLabel, tier2RacesLabel, tier3RacesLabel, tier4RacesLabel,
        topVelocity, distanceLabel;
    Ref<ObjectAnimation> objectAnimation;
    std::vector<Ref<Object>> vehicleIcons;  ///< By vehicle type.

    void Show();

private:
    void OnFirstFrame() override;
    void HandleAnimationStarted(ObjectAnimation&) { Show(); }

    bool hasStatistics_ = false;  ///< They were loaded when the window first showed.
};

}  // namespace game
