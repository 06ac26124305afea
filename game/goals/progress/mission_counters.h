#pragma once

#include "game/goals/scores/level_score_data_manager.h"
#include "platform/engine.h"

namespace game {

class Label;

/// A level counts as passed once it is open and has a star.
bool IsPassed(const LevelScoreData& record);

/// Passed and all levels, as "passed/total", over every configured mode at the chosen difficulty.
class MissionCountForAllGameModes : public Component {
public:
    Ref<Label> title;
    std::string titleAppendix;  ///< Follows the count.

    void Refresh();

private:
    void OnCreate() override;
};

/// Passed and all levels of the chosen mode, with a picture of the chosen vehicle.
class MissionCountForCurrentGameMode : public Component {
public:
    Ref<Label> title;
    std::string titleAppendix;
    Ref<Object> imagesParent;  ///< Its children are named after the vehicles that they show.
    OrderedMap<VehicleType, Ref<Object>> images;
    VehicleType currentVehicleType = kNoVehicleType;
    ScoreList modeScores;  ///< What the last count was made of.

    void Refresh();

private:
    void OnCreate() override;
    void SetImageActive(VehicleType vehicle, bool active);
};

/// Passed and all levels of the chosen mode that are made for one vehicle, or its locked look while it is not owned.
class MissionCountForSpecifiedVehicle : public Component {
public:
    Ref<Object> stateUnlocked;
    Ref<Object> stateLocked;
    Ref<Label> spriteText;
    VehicleType vehicleType = kNoVehicleType;
    int iap = -1;  ///< The vehicle's item in the store; none is always owned.
    int passedLevels = 0;
    int totalLevels = 0;

    void SetGarageVehicle(VehicleType vehicle);
    void Refresh();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void CountLevels();
};

}  // namespace game
