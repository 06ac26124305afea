#pragma once

#include "game/traffic/road_graph.h"

namespace game {

class Axles;
class Car;
class CarController;
class ComfortPoints;

/// Rides on the player's vehicle and judges its driving for the passengers' comfort, where a level keeps comfort
/// points: speed against the lane's limit, long hard braking, seatbelt and headlights, a line that must not be crossed,
/// and at each junction the blinkers and the light that it was entered on. It also tells the GPS when the vehicle is on
/// a junction, on every level.
class GPSPlayerCar : public Component {
public:
    std::string _layerName = "Crossroad";

    float playerSpeed = 0;  ///< km/h, as the traffic counts it.
    CrossroadSide enterSide = CrossroadSide::Bottom;
    CrossroadSide exitSide = CrossroadSide::Bottom;
    int _enteredOnRed = -1;  ///< -1 not known, 0 on green or yellow, 1 on red.

    /// The side of a junction that a direction points to; ties go to Right, Top, Left, then Bottom.
    static CrossroadSide GetSide(const Object& crossing, Vector3 direction);
    int EnteredOnRed() const { return _enteredOnRed; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void CheckBraking(ComfortPoints& comfort, float now);
    void CheckSpeed(ComfortPoints& comfort, float now);
    void CheckDoubleLine(ComfortPoints& comfort, float now);
    void JudgeCrossroad();

    int _layerIndex = -1;
    int _doubleLineLayerIndex = -1;
    Ref<Car> car_;
    Ref<CarController> controller_;
    Ref<Axles> axles_;
    float _currentBrakingTime = 0;
    float _timeLimit = 0;
    bool _calculatedTime = false;
    float _nextPenalitySpeedTime = 0;
    float _nextRewardSpeedTime = 0;
    float _nextPenalitySeatbeltTime = 0;
    float _nextPenalityForHeadlights = 0;
    float _nextPenalityForDoubleLine = 0;
};

}  // namespace game
