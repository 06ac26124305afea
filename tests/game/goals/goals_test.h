#pragma once

#include "game/goals/route/waypoint_manager.h"
#include "game/vehicles/vehicle.h"
#include "tests/game/session/session_test.h"

namespace game {

/// A session with the route's HUD, and a vehicle of 2 by 4 m at the origin that the test moves by hand.
class GoalsTest : public SessionTest {
public:
    GoalsTest() {
        WriteResource("Prefabs/PerLevel/Vehicles/Car0/Normal/Car.json", R"({
            "layer": "Vehicle", "components": {"LevelElement": {}},
            "children": [{"name": "Body",
                "components": {"Vehicle": {}, "VehicleStatsMeter": {}, "RigidBody": {"useGravity": false},
                               "BoxCollider": {"size": [2, 1, 4]}, "BoxCollider#2": {}},
                "children": [{"scale": [2, 1, 4], "components": {"MeshRenderer": {"mesh": "Builtin/Cube"}}}]}]})");
        level.elements.clear();
        level.settings->targetTime = 100;
        Place("Vehicles/Car", {});
    }

    ParameterMap& PlaceWaypoint(Vector3 position, const std::string& kind = "Waypoint") {
        ParameterMap& parameters = Place("Waypoint/" + kind, position);
        parameters.Set("index", waypoints_++);
        return parameters;
    }

    void Play() {
        Open();
        Templates::Require("Prefabs/Hud/Route").Clone();
        ASSERT_TRUE(Reaches(GameState::Playing));
    }

    void Restart() {
        Session().RestartLevel();
        ASSERT_TRUE(Reaches(GameState::Playing));
    }

    /// Puts the vehicle somewhere, at rest, and lets the triggers notice.
    void MoveTo(Vector3 position, float yaw = 0) {
        Session().GetVehicle()->Owner().SetPose(position, Quaternion::Euler(0, yaw, 0));
        RunFrames(5);
    }

    static WaypointManager& Route() { return *WaypointManager::Instance(); }
    static bool IsPlaying() { return Session().GetGameState() == GameState::Playing; }

private:
    int waypoints_ = 0;
};

}  // namespace game
