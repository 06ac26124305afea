#pragma once

#include "common/screen_edge.h"

namespace sdk {

/// Knows the SDK's GUI camera, and where things go to sit at the edges of its view.
class PlacementManagerQXGUI {
public:
    using ScreenEdgePosition = common::ScreenEdgePosition;

    static PlacementManagerQXGUI& Instance();

    /// The touch dispatcher's camera. Without a dispatcher, the main camera.
    Ref<Camera> Cam() const;
    /// What the camera sees, in world units. Measured once a run.
    Vector2 ScreenWorldSize();
    /// Half of what it sees now.
    Vector2 HalfView() const;

    static Vector2 GetRelativeDirection(ScreenEdgePosition edge) { return ScreenEdges::GetRelativeDirection(edge); }
    static ScreenEdgePosition GetOppositeEdge(ScreenEdgePosition edge) { return ScreenEdges::GetOppositeEdge(edge); }

    /// As `ScreenEdges::PositionAt`. With `localPosition` the answer is for a parent that stands at the camera.
    Vector3 GetScreenEdgePosition(ScreenEdgePosition edge, const Object& transform, Vector3 originPosition,
                                  const Bounds& bounds, Vector2 margin, bool localPosition, bool insideScreen) const {
        return Edges(localPosition).PositionAt(edge, transform, originPosition, bounds, margin, insideScreen);
    }

    /// As `ScreenEdges::PlaceAt`.
    Vector3 SetScreenEdgePosition(ScreenEdgePosition edge, Object& transform, const Bounds& bounds, Vector2 margin,
                                  bool localPosition) const {
        return Edges(localPosition).PlaceAt(edge, transform, bounds, margin, localPosition);
    }

    /// From the camera's space to the world.
    Vector3 TransformPoint(Vector3 localPosition) const;

private:
    ScreenEdges Edges(bool localPosition) const;

    Vector2 screenWorldSize_;
};

/// Switches the scene's fog off while the camera on its object draws.
class DisableFogPerCamera : public Component {
private:
    void OnPreRender() override;
    void OnPostRender() override;

    bool revertFogState_ = false;
};

}  // namespace sdk
