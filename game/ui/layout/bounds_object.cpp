/*
 * Computes an object's layout box, from the bounds field or from the base class's measurement, and
 * widens it by the margin.
 */
#include "game/ui/layout/bounds_object.h"

#include "game/foundation/utils/util.h"
#include "platform/physics/collider.h"

namespace game {

Ref<Renderer> BoundsObject::GetRenderer() const {
    if (!rendererThis || &rendererThis->Owner() != &Owner()) rendererThis = Owner().Get<Renderer>();
    return rendererThis;
}

Ref<Collider> BoundsObject::GetCollider() const {
    if (!colliderThis || &colliderThis->Owner() != &Owner()) colliderThis = Owner().Get<Collider>();
    return colliderThis;
}

std::optional<Bounds> BoundsObject::Measure() const {
    const std::optional<Bounds> box =
        boundsMode == BoundsCalculation::BoundsRelative
            ? Bounds(Owner().Position() + bounds.center, bounds.Size() * Owner().WorldScale())
            : LayoutBounds::Measure();
    // A margin alone makes no box: where the base measures nothing, the result stays empty.
    if (!box) return std::nullopt;
    const Margin& m = margin;
    // Half the difference of opposite margins moves the centre, so that each side grows by its
    // own. A left margin of 2 and a right of 0 widen the box by 2 and shift it by +1: the +x edge
    // moves by 2 and the other stays.
    return Bounds(box->center + Vector3((m.marginLeft - m.marginRight) / 2, (m.marginTop - m.marginBottom) / 2, 0),
                  box->Size() + Vector3(m.marginLeft + m.marginRight, m.marginTop + m.marginBottom, 0));
}

void CalculateBoundsUpdate::OnFirstFrame() { bounds = Util::CalculateObjectBounds(Owner()); }

REGISTER(Margin) { FIELDS(marginTop, marginBottom, marginLeft, marginRight); }
REGISTER(BoundsObject, LayoutBounds) { FIELDS(bounds, margin); }
REGISTER(CalculateBoundsUpdate, Component) { FIELDS(bounds); }

}  // namespace game
