#pragma once

#include <functional>

#include "common/screen_edge.h"

namespace game {

/// Knows the GUI camera and the screen, and where things go to sit at its edges. The GUI is laid out as landscape,
/// whichever way round the device reports its screen.
class PlacementManager : public Referable {
public:
    /// The touch dispatcher has got its camera.
    Event<> CameraLoaded;

    static PlacementManager& Instance();
    PlacementManager();

    /// The dispatcher's camera, absent until it has one. Without a dispatcher, the main camera.
    Ref<Camera> Cam() const;
    /// Calls `action` now when there is a camera, or else once when it comes and `waiter` is still there.
    void WhenCameraLoaded(Referable* waiter, std::function<void()> action);

    /// The longer and the shorter side of the screen, in pixels.
    static float ScreenWidth();
    static float ScreenHeight();
    /// What the camera sees, in world units. Measured once a run.
    Vector2 ScreenWorldSize();

    static Vector2 GetRelativeDirection(ScreenEdgePosition edge) { return ScreenEdges::GetRelativeDirection(edge); }
    static ScreenEdgePosition GetOppositeEdge(ScreenEdgePosition edge) { return ScreenEdges::GetOppositeEdge(edge); }

    /// Where an object must stand for its world `bounds` to lie `margin` inside or outside an edge; other axes are
    /// those of `originPosition`. With `localPosition` the answer is for a parent that stands in mid-screen.
    Vector3 GetScreenEdgePosition(ScreenEdgePosition edge, const Object& object, Vector3 originPosition,
                                  const Bounds& bounds, Vector2 margin, bool localPosition, bool insideScreen) const;
    /// Moves the object to the inside of an edge and returns its new position.
    Vector3 SetScreenEdgePosition(ScreenEdgePosition edge, Object& object, const Bounds& bounds, Vector2 margin,
                                  bool localPosition) const;

    /// From the camera's space to the world.
    Vector3 TransformPoint(Vector3 localPosition) const;

private:
    Vector2 HalfView() const;
    ScreenEdges Edges(bool localPosition) const;

    Vector2 screenWorldSize_;
    bool screenWorldSizeRead_ = false;
};

/// Makes the camera on its object the GUI camera, as soon as there is a touch dispatcher.
class RegisterGUICamera : public Component {
private:
    void OnCreate() override;
    void Register();
};

}  // namespace game
