/*
 * Small independent components that adjust an object's transform or watch for something that
 * layout depends on. Some act once, on creation or on the first frame; the parent-scale and
 * screen-size ones check again every frame.
 */
#include "game/ui/layout/transform_adjusters.h"

#include "game/foundation/utils/util.h"
#include "platform/render/screen.h"

namespace game {
namespace {

/// Under a parent that is squeezed to this or less, the object vanishes too.
constexpr float kLeastParentScale = 0.01f;

}  // namespace

void IgnorParentScale::OnFrame() {
    const auto parent = Owner().Parent();
    if (!parent) return;
    const float scale = parent->LocalScale().x;
    // A parent scale of 2 gives 0.5, which cancels out to 1. The threshold also keeps a zero scale
    // out of the division. Height and depth are set to 1 each frame.
    Owner().SetLocalScale({scale > kLeastParentScale ? 1 / scale : 0, 1, 1});
}

void ResetTransformAtStart::OnFirstFrame() {
    Owner().SetPose(Vector3::Zero(), Quaternion());
    Owner().SetWorldScale(Vector3::One());
}

void MoveObjectOnDevice::OnCreate() {
    // Moves along the world's axes, however the object is turned.
    if (!Util::IsScreenBig()) Owner().Translate(positionChangeVector, Space::World);
}

void ScreenChangeHandler::OnCreate() {
    // Taken on creation, so that the first frame does not report the initial size as a change.
    screenX = Screen::Width();
    screenY = Screen::Height();
}

void ScreenChangeHandler::OnFrame() {
    if (screenX == Screen::Width() && screenY == Screen::Height()) return;
    screenX = Screen::Width();
    screenY = Screen::Height();
    OnSizeChange();
    ScreenSizeChangeForAnimation();
}

Ref<Object> AnchorToOtherObject::AnchorTransform() {
    // An empty tag starts no search, and a found object is kept for later calls.
    if (!anchorTransform_ && !anchorTag.empty()) anchorTransform_ = Find::Tagged(anchorTag);
    return anchorTransform_;
}

REGISTER(IgnorParentScale, Component) { FIELDS(localScale); }
REGISTER(ResetTransformAtStart, Component) {}
REGISTER(MoveObjectOnDevice, Component) { FIELDS(positionChangeVector); }
REGISTER(ScreenChangeHandler, Component) {}
REGISTER(AnchorToOtherObject, Component) { FIELDS(anchorTag, individualRotation); }

}  // namespace game
