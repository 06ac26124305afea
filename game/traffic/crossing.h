#pragma once

#include "game/traffic/road_graph.h"

namespace platform {
class Renderer;
}

namespace game {

class TrafficClientBase;
class TrafficCarBehaviour;

enum class RecorderState;
enum class LightState { Red, Green, Yellow, YellowAndRed };

/// A junction of four sides. Its lights let the Bottom/Top and the Right/Left axis take turns, and it decides which
/// car may drive in, queueing the others until they may.
class TrafficCrossing : public Component {
public:
    using Cars = std::vector<Ref<TrafficCarBehaviour>>;

    Ref<Object> bottomLights, rightLights, topLights, leftLights;  ///< Lamps named GREEN, ORANGE and RED below.
    bool allwaysGreen = false;                                     ///< It has no lights.
    /// Its extent: x for lanes that enter from the Right or Left, y for those from the Bottom or Top.
    Vector2 connectionRange{10, 10};
    float curvePointMultipler = 1;
    Color gizmoColor{0, 0, 0, 0};
    bool allowGPSPathTurnAround = false;
    std::vector<int> lightsStates;  ///< A `LightState` for each side.
    std::vector<Ref<TrafficLineGroup>> bottomSideIncomming, rightSideIncomming, topSideIncomming, leftSideIncomming;
    std::vector<Ref<TrafficLineGroup>> bottomSideOutgoing, rightSideOutgoing, topSideOutgoing, leftSideOutgoing;
    std::vector<Ref<TrafficPoint>> outgoingPoints;
    std::array<Ref<TrafficLineGroup>, 4> pavementConnections;  ///< At the corners, for pedestrians.
    PavementConnectionType pavementConnectionType = PavementConnectionType::None;

    /// Far from the player a crossing holds its lights as they are.
    bool AllwaysGreen() const;
    /// A car at the end of `group` asks to drive in: true when it may now. Otherwise it is queued.
    bool IsCrossroadFree(const Ref<TrafficLineGroup>& group, TrafficCarBehaviour& car);
    bool CanDrive(TrafficCarBehaviour& car, int line, int side, bool registerCar);
    void AddCarToQueue(TrafficCarBehaviour& car, int line, int side);
    void AddCarToCrossRoad(TrafficCarBehaviour& car, int line, int side);
    /// The car has left the junction: wakes the green sides.
    void RemoveCarFromCrossRoad(TrafficCarBehaviour& car);
    void RemoveCarFromWaiting(TrafficCarBehaviour& car);
    void NotifyWaitingCars(int side);
    void NotifyWaitingCarsGoRight(int side);
    std::vector<Ref<TrafficLineGroup>>& IncommingGroups(int side);
    std::vector<Ref<TrafficLineGroup>>& OutgoingGroups(int side);
    Color GetLightColor(int id) const;
    void Clear();
    /// Once a rewind has ended, rebuilds the queues from the cars that were last in this junction.
    void OnStopRewind(RecorderState state);

    LightState StateOf(int side) const;
    const std::vector<Cars>& QueueOf(int side) const { return carQueue_[side]; }
    const std::vector<Cars>& CarsOnCrossroadOf(int side) const { return carsOnCrossroad_[side]; }
    /// The index of a lane among those that enter through its side, or -1.
    int LineIndex(const Ref<TrafficLineGroup>& group);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnFrame() override;

    void UpdateLights();
    void SetLights(bool bottomTopAxis, LightState state, LightState otherAxis = LightState::Red);
    bool IsExitFree(TrafficCarBehaviour& car, int line, int side, bool registerCar);
    bool IsBlocked(TrafficCarBehaviour& car, int line, int side);

    std::array<std::vector<Ref<Renderer>>, 4> redLights_, yellowLights_, greenLights_;
    std::array<std::vector<Cars>, 4> carQueue_;
    std::array<std::vector<Cars>, 4> carsOnCrossroad_;
    int timeOffset_ = 0;
    int framesCount_ = 0;
    int framesDelay_ = 3;
    Vector3 crossingPosition_;
    bool whichLine_ = true;
    bool notify_ = false;
    int currentMode_ = -1;
};

}  // namespace game
