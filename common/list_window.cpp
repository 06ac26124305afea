/*
 * Slides a strip of entries behind a window by means of two positions: dragging shifts the desired
 * one, and easing brings the current one after it. Easing changes only the numbers;
 * `MoveListTogether` then writes them to the parent of the entries. The limits of the travel are
 * positions of the strip, not of entries, which is why the places of entries enter them negated.
 * The two components at the end deal with entries outside the window, one by a clip rectangle in
 * materials, the other by changing layers.
 */
#include "common/list_window.h"

#include "common/shared_util.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"

namespace common {
namespace {

constexpr float kBlockerDepth = -0.9f;
constexpr float kFlickSpeed = 30;

}  // namespace

void ListWindow::OnCreate() {
    FitCollider();
    CreateParent();
}

void ListWindow::CreateParent() {
    if (!parent) parent = Object::Create("Parent", Owner());
}

BoxCollider& ListWindow::BoxCol() const { return *Owner().Get<BoxCollider>(); }

void ListWindow::SetVisibleArea(Vector2 area) {
    if (area == visibleArea) return;
    visibleArea = area;
    FitCollider();
    // The blockers exist only once `CreateBlockers` has run; until then there is nothing to refit.
    if (createBlockingColliders && blockingColliders_[0]) FitBlockers();
    ListVisibleAreaChanged.Raise(area);
}

void ListWindow::FitCollider() {
    if (!matchColliderToVisibleArea) return;
    BoxCol().SetSize(Vector3(visibleArea, 0));
    BoxCol().SetCenter({});
}

void ListWindow::CreateBlockers() {
    Object& holder = Object::Create("CollisionBlockers", Owner());
    for (size_t i = 0; i < blockingColliders_.size(); ++i) {
        Object& blocker = Object::Create(fmt::format("CollisionBlocker{}", i + 1), holder);
        blocker.SetLayer(Owner().Layer());
        blockingColliders_[i] = blocker.Add<BoxCollider>();
        MakeTouchable(blocker);
    }
    FitBlockers();
}

void ListWindow::FitBlockers() {
    const int along = Axis();
    const Vector3 scale = Owner().LocalScale();
    const Vector3 center(BoxCol().Center().x / scale.x, BoxCol().Center().y / scale.y, kBlockerDepth);
    const Vector3 window(BoxCol().Size().x / scale.x, BoxCol().Size().y / scale.y, 0);
    const float offCenter = Owner().LocalPosition()[along] + center[along];

    float side = 1;
    for (const Ref<BoxCollider>& blocker : blockingColliders_) {
        Vector3 size = window;
        // Reaches from the window's edge to the screen's. At scale 1, with half a view of 200, a
        // window of 175 and the list 20 off centre, the first blocker is 92.5 long and the second
        // 132.5. Where the window passes the screen's edge the length is 0.
        size[along] = Max(HalfView() - side * offCenter - window[along] / 2, 0.0f);
        Vector3 position = center;
        // Half of both lengths from the window's centre, so that the blocker touches the window
        // without covering it.
        position[along] += side * (window[along] + size[along]) / 2;
        blocker->SetSize(size);
        blocker->Owner().SetLocalPosition(position);
        side = -side;
    }
}

void ListWindow::Adopt(Object& entry, float place) {
    // Lets an entry be adopted before `OnCreate` has made the parent.
    CreateParent();
    Vector3 position(0, 0, depthElementOffset);
    position[Axis()] = place;
    // By its local pose, because the list may be in a window that is scaled down to nothing while it is filled.
    entry.SetParent(parent, Keep::LocalPose);
    entry.SetLocalPosition(position);
    SharedUtil::MoveToLayer(entry, Owner().Layer());
}

void ListWindow::TravelBetweenEdges(float lastPlace, float firstSize, float lastSize, bool keepShortStripAtStart) {
    const auto sign = static_cast<float>(LayoutSign());
    const float window = visibleArea[Axis()];
    // With sign +1, a window of 175 and a first entry of 75 this is -50: the entry then spans
    // -87.5 to -12.5 and begins at the window's edge.
    const float start = sign * (firstSize - window) / 2;
    const float end = sign * (window - lastSize) / 2 - lastPlace;
    if (keepShortStripAtStart) return SetTravel(start, end);
    sliderPositionMin_ = LayoutSign() > 0 ? end : start;
    sliderPositionMax_ = LayoutSign() > 0 ? start : end;
}

// With sign +1 the strip moves towards the negative as later entries come in, so the start is the
// upper limit. A start of -50 and an end of -25 mean too few entries; both limits become -50 and
// the strip cannot travel.
void ListWindow::SetTravel(float start, float end) {
    // Entries that do not fill the window stay at its start.
    sliderPositionMin_ = LayoutSign() > 0 ? Min(end, start) : start;
    sliderPositionMax_ = LayoutSign() > 0 ? start : Max(end, start);
}

bool ListWindow::ClampTarget() {
    float& target = desiredPosition_[Axis()];
    // `exchange` hands back the target as it was before clamping, for the comparison below.
    const float wanted = std::exchange(target, Clamp(target, sliderPositionMin_, sliderPositionMax_));
    return target != wanted;
}

void ListWindow::JumpToStart() {
    // Both positions are set, so no gap is left to ease over.
    currentPosition_[Axis()] = desiredPosition_[Axis()] = LayoutSign() < 0 ? sliderPositionMin_ : sliderPositionMax_;
}

void ListWindow::EaseTowardsTarget(float speed) {
    if (DistanceToTarget() > kArrivalDistance) {
        // The share of the gap grows with the time since the last call: 0.016 s at speed 10 closes
        // 16% of it.
        currentPosition_ = Lerp(currentPosition_, desiredPosition_, (Time::RealNow() - realTime_) * speed);
    } else if (!isMoving_) {
        currentPosition_ = desiredPosition_;
    }
    // Also kept up to date at rest, so that the next step does not count the whole rest as its
    // time.
    realTime_ = Time::RealNow();
}

void ListWindow::MoveListTogether() {
    if (parent && parent->LocalPosition() != currentPosition_) parent->SetLocalPosition(currentPosition_);
}

void ListWindow::BeginDrag() {
    // The first `Drag` measures its speed from here.
    previousRealTime_ = Time::RealNow();
    // A drag whose one move only began it has no speed of its own; the last drag's would flick it on a page.
    fingerVelocity_ = 0;
    isMoving_ = true;
}

void ListWindow::Drag(Vector2 deltaWorldPosition) {
    const float step = deltaWorldPosition[Axis()];
    desiredPosition_[Axis()] += step;
    // A step that took no time is infinitely fast, and so a flick.
    fingerVelocity_ = step == 0 ? 0 : step / (Time::RealNow() - previousRealTime_);
    previousRealTime_ = Time::RealNow();
}

int ListWindow::FlickStep() const {
    if (std::abs(fingerVelocity_) <= kFlickSpeed) return 0;
    // A finger moving along the axis pulls earlier entries into view, so with sign +1 a speed of
    // 50 asks for -1. A speed of exactly 30 is no flick.
    return fingerVelocity_ > 0 ? -LayoutSign() : LayoutSign();
}

void ListClipRect::OnFrame() {
    const Vector3 center = list->Owner().Position();
    // The centre in x and y, the full width and height in z and w.
    const Vector4 rect{center.x, center.y, list->visibleArea.x, list->visibleArea.y};
    if (rect == lastVector_) return;
    lastVector_ = rect;
    for (const auto& material : elementMaterials) {
        if (material) material->SetVector(shaderPropertyName, rect);
    }
}

void ListHider::SetShown(Object& entry, bool shown) const {
    SharedUtil::MoveToLayer(entry, Layers::Require(shown ? guiLayerVisible : guiLayerInvisible));
}

void ListHider::Settle(const ListWindow& window, Vector2 area, Object& entry, Vector2 size, bool isFocused) const {
    const int axis = window.Axis();
    if (hideOutsideAreaOnly) {
        const float distance = std::abs(entry.Position()[axis] - window.Owner().Position()[axis]);
        // Shown as long as it overlaps or touches the area: with an area of 175 and an entry of
        // 75, up to 125 between their centres.
        SetShown(entry, distance <= (area[axis] + size[axis]) / 2);
    } else if (!isFocused) {
        // The focused entry is left on the layer it has; nothing here shows it.
        SetShown(entry, false);
    }
}

REGISTER_ENUM(Alignment, Horizontal, Vertical);
REGISTER_ENUM(Direction, Increasing, Decreasing);

REGISTER(ListWindow, Component) {
    FIELDS(visibleArea, matchColliderToVisibleArea, createBlockingColliders, alignment, direction, elementMargin,
           depthElementOffset);
}

REGISTER(ListClipRect, Component) { FIELDS(elementMaterials, list, shaderPropertyName); }
REGISTER(ListHider, Component) { FIELDS(guiLayerVisible, guiLayerInvisible, hideOutsideAreaOnly); }

}  // namespace common
