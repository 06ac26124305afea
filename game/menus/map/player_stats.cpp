/*
 * Writes the player's statistics into the labels and icons of one window. Show reads them afresh
 * from the statistics manager, first on the first frame and then whenever the window's animation
 * starts. Labels that are not set are passed over.
 */
#include "game/menus/map/player_stats.h"

#include "game/goals/statistics/statistics_manager.h"
#include "game/ui/animation/object_animation.h"
#include "game/ui/widgets/label.h"
#include "game/ui/widgets/text_utils.h"
#include "game/vehicles/catalogue/vehicle_utils.h"

namespace game {

namespace {

void Write(const Ref<Label>& label, std::string_view text) {
    if (label) label->SetText(text);
}

}  // namespace

void PlayerStatsUI::OnFirstFrame() {
    // Taken before the first Show, which only logs an error while this is false.
    hasStatistics_ = StatisticsManager::Instance().IsInitialized();
    if (objectAnimation) objectAnimation->AnimationStarted.Subscribe(this, &PlayerStatsUI::HandleAnimationStarted);
    Show();
}

void PlayerStatsUI::Show() {
    if (!hasStatistics_) return Log::Error("Statistics manager is null");
    const StatisticsData& statistics = StatisticsManager::Instance().Stats();
    const VehicleType favourite = statistics.GetFavouriteCar();
    const VehicleTypeSettings& vehicle = VehicleUtils::GetVehicleTypeSettings(favourite);
    Write(vehicleNameLabel, vehicle.alias);
    Write(ratingLabel, std::to_string(VehicleUtils::GetVehicleRating(favourite)));
    Write(tierValueLabel, EnumName(vehicle.tier));
    // All icons go off before one goes on, so a refresh leaves no earlier favourite showing.
    for (const Ref<Object>& icon : vehicleIcons) {
        if (icon) icon->SetActive(false);
    }
    // The enum value is the position in the list, so the icons must follow the order of
    // VehicleType; a value beyond the list shows none.
    const auto index = static_cast<int>(favourite);
    if (index >= 0 && index < Count(vehicleIcons) && At(vehicleIcons, index)) At(vehicleIcons, index)->SetActive(true);
    Write(totalGameTimeLabel, TextUtils::TimeFormater(statistics.GetTotalTime()));
    // Cash goes with the coins label, crystals with the premium one.
    Write(coinsEarnedLabel, std::to_string(RoundToInt(statistics.gameStatTotal.totalCashEarned)));
    Write(premiumCurrencyLabel, std::to_string(RoundToInt(statistics.gameStatTotal.totalCrystalEarned)));
    Write(allRacesLabel, std::to_string(statistics.gameStatTotal.gamesTotal));
    // Label i belongs to the tier of value i + 1.
    const std::array<Ref<Label>, 4> tiers{tier1RacesLabel, tier2RacesLabel, tier3RacesLabel, tier4RacesLabel};
    for (int i = 0; i < 4; ++i)
        Write(tiers[i], std::to_string(statistics.GetTotalTierRaces(static_cast<CarTier>(i + 1))));
    Write(topVelocity, fmt::format("{:.0f} KM/H", statistics.GetTopVelocity()));
    // A total of 1500 reads 1.50 KM.
    Write(distanceLabel, fmt::format("{:.2f} KM", statistics.GetTotalDistance() / 1000));
}

REGISTER(PlayerStatsUI, Component) {
    FIELDS(vehicleNameLabel, tierValueLabel, ratingLabel, coinsEarnedLabel, premiumCurrencyLabel, totalGameTimeLabel,
           allRacesLabel, tier1RacesLabel, tier2RacesLabel, tier3RacesLabel, tier4RacesLabel, topVelocity,
           distanceLabel, objectAnimation, vehicleIcons);
}

}  // namespace game
