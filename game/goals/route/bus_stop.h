#pragma once

#include "game/goals/route/waypoint.h"

namespace game {

/// A stop on a bus route. The bus stops in it and opens its doors with the door button, and the comfort scoring's stop
/// scene then visits it. Driving off with the doors still open upsets the passengers, also after the visit.
class BusStop : public Waypoint {
public:
    float timeToGetThere = 5;  ///< Seconds from the stop becoming active to the bus being due.
    // Where the outside camera looks from during the stop's scene.
    float busOutsideCameraPich = 35;
    float busOutsideCameraYaw = -150;
    float busOutsideCameraDistance = 25;
    Ref<Object> CamPos;  ///< What the camera looks at: the child "CamPos".
    bool playerInside = false;

    bool DoorsOpened() const { return doorsOpened_; }
    void SetDoorsOpened(bool opened) { doorsOpened_ = opened; }

    /// Makes the bus due `timeToGetThere` from now.
    void ResetTargeTime();
    /// Visits the stop, so that the route moves on.
    void ActivateNextBusStop() { VisitWaypoint(); }
    void OnBecameActive() override { ResetTargeTime(); }

protected:
    void OnCreate() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

private:
    bool doorsOpened_ = false;
};

}  // namespace game
