#pragma once

#include "game/traffic/road_graph.h"

namespace game {

/// Rides on the player's vehicle and follows it through the junctions: the GPS reads whether it is on one, and the
/// side it came in by and whether that light was red.
class GPSPlayerCar : public Component {
public:
    std::string _layerName = "Crossroad";

    float playerSpeed = 0;  ///< km/h, as the traffic counts it.
    CrossroadSide enterSide = CrossroadSide::Bottom;
    CrossroadSide exitSide = CrossroadSide::Bottom;
    int _enteredOnRed = -1;  ///< -1 not known, 0 on green or yellow, 1 on red.

    /// The side of a junction that a direction points to.
    static CrossroadSide GetSide(const Object& crossing, Vector3 direction);
    int EnteredOnRed() const { return _enteredOnRed; }

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    int _layerIndex = -1;
};

}  // namespace game
