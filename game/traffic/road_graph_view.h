#pragma once

#include "game/traffic/road_graph.h"

namespace game {

/// The developers' view of the road graph, drawn over what the camera on its object sees: each lane as arrows from
/// point to point, the ways on from its end, the sampled curves of authored roads, and what the GPS matched the
/// vehicle to. `TrafficLineGroup::DrawGizmos`, `DrawGPSGizmos` and `DrawPedestrialsGizmos` pick the kinds of lane.
class TrafficGraphView : public Component {
public:
    bool show = false;
    float range = 120;  ///< Metres from the camera beyond which nothing is drawn.

    /// Shows or hides the view; the testers' panel calls it.
    void Toggle() { show = !show; }

private:
    void OnPostRender() override;
    void DrawLane(TrafficLineGroup& lane, Vector3 eye) const;
    bool Near(Vector3 at, Vector3 eye) const { return (at - eye).LengthSquared() < range * range; }
};

}  // namespace game
