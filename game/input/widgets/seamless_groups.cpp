/*
 * Passes one finger on to the member beneath it. The areas are measured on the first frame, and
 * each touch event then looks up the finger's area and lets MoveTo release the old member and
 * press the new one.
 */
#include "game/input/widgets/seamless_groups.h"

#include "platform/physics/collider.h"

namespace game {

void SeamlessGroup::OnFirstFrame() {
    GUIMember::OnFirstFrame();
    Initialize();
}

void SeamlessGroup::InitButtonAreas() {
    buttonAreas_.clear();
    for (const Ref<Object>& member : Members()) {
        const Ref<BoxCollider> box = member->Get<BoxCollider>();
        const Bounds world = Bounds(box->Center(), box->Size()).Transformed(member->LocalToWorld());
        buttonAreas_.emplace_back((world.Min() - Owner().Position()).XY(), world.Size().XY());
        // Switched off so that touches reach the group's own collider instead of the member's.
        box->SetEnabled(false);
    }
}

int SeamlessGroup::AreaAt(const ObserverTouch& touch) const {
    const Vector2 point = touch.worldPosition - Owner().Position().XY();
    const auto found = std::ranges::find_if(buttonAreas_, [&](const Rect& area) { return area.Contains(point); });
    return found == buttonAreas_.end() ? kNone : static_cast<int>(found - buttonAreas_.begin());
}

void SeamlessGroup::HandleColliderTouchDown(ObserverTouch& touch) { MoveTo(AreaAt(touch), touch); }

void SeamlessGroup::MoveTo(int index, ObserverTouch& touch) {
    // The index is stored before the members are told. A finger that stays on one member, or in a
    // gap, changes nothing; otherwise the release comes before the press.
    const int left = std::exchange(currentIndex_, index);
    if (left == index) return;
    if (left != kNone) SetPressed(left, false, touch);
    if (index != kNone) SetPressed(index, true, touch);
}

REGISTER(SeamlessButtonGroup, GUIMember) { FIELDS(controlls); }
REGISTER(SeamlessControllGroup, GUIMember) { FIELDS(controlls); }

}  // namespace game
