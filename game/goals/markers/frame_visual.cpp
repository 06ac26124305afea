#include "game/goals/markers/frame_visual.h"

#include "game/foundation/utils/util.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

Vector3 MeasureTemplate(const Object& source) {
    Object& copy = source.Clone();
    const Vector3 size = Util::CalculateObjectBounds(copy).Size();
    copy.DestroyNow();
    return size;
}

}  // namespace

void TiledFrame::OnCreate() {
    materialColorPorperty = "_Color";
    ParticleWaypointVisual::OnCreate();
}

Vector3 TiledFrame::CornerSize() {
    if (!cornerSize_) cornerSize_ = MeasureTemplate(*frameCorner);
    return *cornerSize_;
}

Object& TiledFrame::LayTile(const std::string& name, const Object& source, Vector3 position, float yaw) {
    const Ref<Object> laid = Owner().FindChild(name);
    Object& tile = laid ? *laid : source.Clone(Owner());
    tile.SetName(name);
    tile.SetLocalPosition(position.WithY(0));
    tile.SetLocalEulerAngles(source.LocalEulerAngles() + Vector3::Up() * yaw);
    return tile;
}

void TiledFrame::LaySide(const std::string& name, Vector3 position, float yaw, float length) {
    if (!sideLength_) sideLength_ = MeasureTemplate(*frameSide).z;
    const Vector3 scale = frameSide->LocalScale();
    LayTile(name, *frameSide, position, yaw).SetLocalScale(scale.WithZ(scale.z * length / *sideLength_));
}

void TiledFrame::LaySides(Vector3 offset) {
    const Vector3 between = size_ - 2 * CornerSize();
    LaySide("Front", {0, 0, offset.z}, 90, between.x);
    LaySide("Left", {-offset.x, 0, 0}, 0, between.z);
    LaySide("Right", {offset.x, 0, 0}, 0, between.z);
    LaySide("Back", {0, 0, -offset.z}, 90, between.x);
}

void TiledFrame::AdoptTiles() {
    if (std::exchange(tilesAdopted_, true)) return;
    renderers = Owner().GetAllInChildren<Renderer>();
    InitMaterials();
}

void FrameVisual::SetSize(Vector3 size) {
    TiledFrame::SetSize(size);
    const Vector3 offset = (size - CornerSize()) / 2;
    LayTile("FrontRight", *frameCorner, {offset.x, 0, offset.z}, 0);
    LayTile("FrontLeft", *frameCorner, {-offset.x, 0, offset.z}, 270);
    LayTile("BackLeft", *frameCorner, {-offset.x, 0, -offset.z}, 180);
    LayTile("BackRight", *frameCorner, {offset.x, 0, -offset.z}, 90);
    LaySides(size / 2);
    AdoptTiles();
}

void FrameVisualSquare::SetupFrame() {
    LaySides(Size() / 2);
    AdoptTiles();
}

void LayOutlineFrame(const Ref<TiledFrame>& frame, Vector3 size, Object& place) {
    const Ref<TiledFrame> copy = CloneWithObject(frame);
    copy->SetSize(size);
    copy->Owner().SetName("OutlineFrame");
    copy->Owner().SetPose(place.Position(), place.Rotation());
    copy->Owner().SetParent(place);
}

REGISTER(TiledFrame, ParticleWaypointVisual) { FIELDS(frameSide, frameCorner); }
REGISTER(FrameVisual, TiledFrame) {}
REGISTER(FrameVisualSquare, TiledFrame) {}

}  // namespace game
