#pragma once

#include "game/session/levels/level_element.h"

namespace platform {
class BoxCollider;
class Renderer;
}  // namespace platform

namespace game {

enum class CrashHandlingResult;

/// A box in the level that gives the driver extra time the first time the vehicle drives into it. Its marker fades out
/// once it has been visited.
class PointOfInterest : public LevelElement {
public:
    float timeBonus = 30;  ///< Seconds.
    Ref<BoxCollider> collider;
    Ref<Object> marker;
    Ref<Renderer> visualRenderer;
    Color visualsColor{1, 1, 1, 0.5f};  ///< Its alpha is that of a zone not yet visited.
    std::string materialColorPropertyName = "_Color";
    float colorChangeSpeed = 1;            ///< Alpha a second, of real time.
    float visualToCollidrScaleFactor = 1;  ///< The marker's scale over the box's size.

    bool IsVisited() const { return isVisited_; }
    /// Tells the manager, with the bonus when it is now visited and without it when it is no longer.
    void SetIsVisited(bool visited);
    /// Fades the marker towards what the visited flag calls for.
    void SetVisuals();

    void ResetObjectState() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;

private:
    void OnTriggerEnter(Collider& other) override;
    Routine AnimateMaterialAplha(float alpha);
    void ScaleMarker();

    bool isVisited_ = false;
    RoutineHandle activeCourtine_;
};

/// Keeps the points of interest of the level, counts them, and can end the level at the last one.
class PointsOfInterestManager : public Component {
public:
    bool allowGameFinishOnLastPoint = false;

    Event<PointOfInterest&> PointOfInterestVisited;  ///< After each change of a zone's visited flag.

    /// Absent when the scene has none; zones then work alone.
    static Ref<PointsOfInterestManager> Instance();

    void RegisterPoint(PointOfInterest& point);
    void DeregisterPoint(PointOfInterest& point);
    /// The bonus is negative for a zone that is no longer visited.
    void PointVisited(PointOfInterest& point, float bonus);
    void UpdatePointsOfInterest();
    std::vector<Ref<PointOfInterest>> GetAllPoints() const { return points_; }

    int visitedPoints = 0;
    int remainingPoints = 0;
    int pointsCount = 0;
    bool canShowMassage = true;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void Init();
    void HandleLevelPreload();
    void HandleLevelLoaded();
    void HandleShouldGameEnd(CrashHandlingResult result);

    std::vector<Ref<PointOfInterest>> points_;
};

}  // namespace game
