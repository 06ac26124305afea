/*
 * Builds rectangular frames from copied corner and side tiles and hands their renderers to the
 * marker base for tinting and fading. A frame's size is turned into tile positions and side
 * lengths; each slot's tile is cloned once and only moved and stretched afterwards, so a frame can
 * be laid again at another size.
 */
#include "game/goals/markers/frame_visual.h"

#include "game/foundation/utils/util.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

Bounds MeasureTemplate(const Object& source) {
    Object& copy = source.Clone();
    const Bounds bounds = Util::CalculateObjectBounds(copy);
    copy.DestroyNow();
    return bounds;
}

constexpr int kFirstSideOfFullFrame = 4;

}  // namespace

void TiledFrame::OnCreate() {
    // Must be set before the base call, which reads each material's colour by this property name.
    materialColorPorperty = "_Color";
    ParticleWaypointVisual::OnCreate();
}

Vector3 TiledFrame::CornerSize() {
    if (cornerBounds.Size() == Vector3::Zero()) cornerBounds = MeasureTemplate(*frameCorner);
    return cornerBounds.Size();
}

Object& TiledFrame::LayTile(int slot, const std::string& name, const Object& source, Vector3 position, float yaw) {
    Ref<Object>& laid = At(frameObjects, slot);
    if (!laid) laid = source.Clone(Owner());
    Object& tile = *laid;
    tile.SetName(name);
    tile.SetLocalPosition(position.WithY(0));
    // The yaw is added to the template's own rotation, so a template may itself be turned.
    tile.SetLocalEulerAngles(source.LocalEulerAngles() + Vector3::Up() * yaw);
    return tile;
}

void TiledFrame::LaySide(int slot, const std::string& name, Vector3 position, float yaw, float length) {
    if (!sideLength_) sideLength_ = MeasureTemplate(*frameSide).Size().z;
    // The measured length already holds the template's own scale, so the length is reached against that scale; a
    // bare "length / measured" would leave a side of a scaled template too short or too long by that scale.
    const Vector3 scale = frameSide->LocalScale();
    // A template with a z scale of 2 that measures 4 and has to span 6 gets 2 * 6 / 4 = 3.
    LayTile(slot, name, *frameSide, position, yaw).SetLocalScale(scale.WithZ(scale.z * length / *sideLength_));
}

void TiledFrame::LaySides(int first, Vector3 offset) {
    // Sides fill what the corners leave: a frame of 6 by 10 with corners of 1 by 1 gets 4 for
    // Front and Back and 8 for Left and Right.
    const Vector3 between = size_ - 2 * CornerSize();
    LaySide(first, "Front", {0, 0, offset.z}, 90, between.x);
    LaySide(first + 1, "Left", {-offset.x, 0, 0}, 0, between.z);
    LaySide(first + 2, "Right", {offset.x, 0, 0}, 0, between.z);
    LaySide(first + 3, "Back", {0, 0, -offset.z}, 90, between.x);
}

void TiledFrame::AdoptTiles() {
    // Only the first call passes. It must come after the tiles are laid, since it collects
    // existing children, and a second pass would record tinted or faded colours as the tiles' own.
    if (std::exchange(tilesAdopted_, true)) return;
    frameRenderers = Owner().GetAllInChildren<Renderer>();
    renderers = frameRenderers;
    InitMaterials();
}

void FrameVisual::SetSize(Vector3 size) {
    TiledFrame::SetSize(size);
    // Corners are set in by half their size: a width of 6 and a corner of 1 put them at x = 2.5
    // and -2.5.
    const Vector3 offset = (size - CornerSize()) / 2;
    LayTile(0, "FrontRight", *frameCorner, {offset.x, 0, offset.z}, 0);
    LayTile(1, "FrontLeft", *frameCorner, {-offset.x, 0, offset.z}, 270);
    LayTile(2, "BackLeft", *frameCorner, {-offset.x, 0, -offset.z}, 180);
    LayTile(3, "BackRight", *frameCorner, {offset.x, 0, -offset.z}, 90);
    LaySides(kFirstSideOfFullFrame, size / 2);
    AdoptTiles();
}

void FrameVisualSquare::SetupFrame() {
    LaySides(0, Size() / 2);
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
