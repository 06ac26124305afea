#pragma once

#include "game/goals/markers/mesh_markers.h"

namespace game {

/// A rectangle of tiles on the ground. It is laid out anew, not scaled, so its lines keep their width.
class TiledFrame : public ParticleWaypointVisual {
public:
    Ref<Object> frameSide;    ///< A template that runs along z.
    Ref<Object> frameCorner;  ///< A template, as it lies at the front right.

    /// The laid tiles, absent until laid: of a full frame the corners FrontRight, FrontLeft, BackLeft and BackRight,
    /// then the sides Front, Left, Right and Back; of a frame of sides only, its sides in that order.
    std::array<Ref<Object>, 8> frameObjects;
    std::vector<Ref<Renderer>> frameRenderers;  ///< Of all the tiles, once they are laid.
    Bounds cornerBounds;                        ///< Of one corner tile, measured on first need.

    /// The outer size.
    Vector3 Size() const override { return size_; }
    void SetSize(Vector3 size) override { size_ = size; }
    void SetPosition(Vector3 position) override { Owner().SetPosition(position); }

protected:
    void OnCreate() override;

    Vector3 CornerSize();
    /// Places the tile of that slot and name, which is copied from `source` the first time.
    Object& LayTile(int slot, const std::string& name, const Object& source, Vector3 position, float yaw);
    /// Lays the four sides from slot `first` on, `offset` from the middle and between the corners.
    void LaySides(int first, Vector3 offset);
    /// Makes the tiles what the marker fades and tints, unless they are already.
    void AdoptTiles();

private:
    void LaySide(int slot, const std::string& name, Vector3 position, float yaw, float length);

    Vector3 size_;
    std::optional<float> sideLength_;
    bool tilesAdopted_ = false;
};

/// The outline of a parking place: four corners and four sides, laid whenever its size is set.
class FrameVisual : public TiledFrame {
public:
    void SetSize(Vector3 size) override;
};

/// A frame of four sides without corners, which are laid only on request.
class FrameVisualSquare : public TiledFrame {
public:
    void SetupFrame();
};

/// Copies a frame's template, gives the copy a size and lays it round `place`, as its child "OutlineFrame".
void LayOutlineFrame(const Ref<TiledFrame>& frame, Vector3 size, Object& place);

}  // namespace game
