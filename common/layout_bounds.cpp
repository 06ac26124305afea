/*
 * Measures an object's box by its mode and keeps the last result, from which the offsets are
 * taken. `Measure` answers nothing when there is nothing to measure, and the kept box then stays.
 * With `BoundsObjects` a measurement also measures each listed part anew, so those lists must not
 * lead back to the object.
 */
#include "common/layout_bounds.h"

#include "common/shared_util.h"
#include "platform/physics/collider.h"

namespace common {
namespace {

template <class Part>
std::optional<Bounds> BoundsOfOwn(const Object& object) {
    const Ref<Part> part = object.Get<Part>();
    return part ? std::optional(part->WorldBounds()) : std::nullopt;
}

Bounds Union(const std::vector<Ref<LayoutBounds>>& parts) {
    // An empty list counts as a measured zero box, so unlike a missing renderer it replaces the
    // last box.
    if (parts.empty()) return {};
    // Starts from the first part, because a default box would draw the world's origin into the
    // union.
    Bounds all = parts.front()->GetBounds();
    for (size_t i = 1; i < parts.size(); ++i) all.Encapsulate(parts[i]->GetBounds());
    return all;
}

}  // namespace

void LayoutBounds::Init() {
    if (std::exchange(isInitialized_, true)) return;
    if (boundsMode == BoundsCalculation::AllRenderers) renderers.clear();
    CalculateBounds();
}

void LayoutBounds::CalculateBounds() { boundsCalculated = Measure().value_or(boundsCalculated); }

Bounds LayoutBounds::GetBounds() {
    CalculateBounds();
    return boundsCalculated;
}

Vector3 LayoutBounds::TransformOffset() {
    if (GetBounds() == Bounds()) return Vector3::Zero();
    return OffsetFrom(boundsCalculated);
}

Vector3 LayoutBounds::TransformOffsetLast() { return OffsetFrom(boundsCalculated); }

Vector3 LayoutBounds::OffsetFrom(const Bounds& bounds) {
    transformOffset_ = (Owner().Position() - bounds.center).WithZ(0);
    return transformOffset_;
}

std::optional<Bounds> LayoutBounds::Measure() const {
    switch (boundsMode) {
        case BoundsCalculation::AllRenderers: return SharedUtil::CalculateObjectBounds(Owner());
        case BoundsCalculation::MainRenderer: return BoundsOfOwn<Renderer>(Owner());
        case BoundsCalculation::SelectedRenderers: return SharedUtil::CalculateObjectBounds(renderers);
        case BoundsCalculation::MainCollider: return BoundsOfOwn<Collider>(Owner());
        case BoundsCalculation::BoundsObjects: return Union(boundsObjects);
        // `BoundsRelative` ends here, so it keeps the last box unless a derived class overrides
        // `Measure`.
        default: return std::nullopt;
    }
}

REGISTER_ENUM(LayoutBounds::BoundsCalculation, AllRenderers, MainRenderer, SelectedRenderers, MainCollider,
              BoundsObjects, BoundsRelative);
REGISTER(LayoutBounds, Component) { FIELDS(boundsMode, renderers, boundsObjects); }

}  // namespace common
