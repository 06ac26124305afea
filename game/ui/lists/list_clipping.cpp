#include "game/ui/lists/list_clipping.h"

#include "platform/physics/collider.h"
#include "platform/sprites/sprite_plane.h"

// A clipping rectangle needs no camera, so nothing here waits for the GUI's.

namespace game {
namespace {

void FitTo(ClippingRectangle& clipping, const BoxCollider& box) {
    clipping.offset = {-box.Center().x, box.Center().y};
    clipping.width = box.Size().x;
    clipping.height = box.Size().y;
}

void ClipPlanesOf(const Object& object, ClippingRectangle& clipping) {
    for (const auto& plane : object.GetAllInChildren<SpritePlane>(Include::Inactive)) clipping.AddPlane(*plane);
}

}  // namespace

void ListElementClipping::OnCreate() {
    if (!list) list = Owner().Get<SlideList>();
    list->ElementAdded.Subscribe(this, &ListElementClipping::HandleElementAdded);
    clipping_ = Owner().Add<ClippingRectangle>();
    if (hideArea == ClipArea::ListCollider) return FitTo(*clipping_, list->BoxCol());
    list->ListVisibleAreaChanged.Subscribe(this, &ListElementClipping::Resize);
    Resize(list->VisibleArea());
}

void ListElementClipping::Resize(Vector2 size) {
    clipping_->width = size.x;
    clipping_->height = size.y;
}

void ListElementClipping::HandleElementAdded(ListElement& element) { ClipPlanesOf(element.Owner(), *clipping_); }

void ClippingWheel::Reinitialize(std::vector<Ref<Object>> objects) {
    children = std::move(objects);
    FitTo(Owner().GetOrAdd<ClippingRectangle>(), *boxCollider);
    for (const Ref<Object>& child : children) HandleElementAdded(*child);
}

void ClippingWheel::HandleElementAdded(Object& object) { ClipPlanesOf(object, Owner().GetOrAdd<ClippingRectangle>()); }

void SlideListElementHider::OnCreate() {
    list_ = Owner().Get<SlideList>();
    list_->BeginMove.Subscribe(this, &SlideListElementHider::HandleBeginMove);
    list_->FocusChange.Subscribe(this, &SlideListElementHider::HandleFocusChange);
}

void SlideListElementHider::HandleBeginMove() {
    for (const Ref<ListElement>& element : list_->elements) SetShown(element->Owner(), true);
}

void SlideListElementHider::HandleFocusChange(ListElement& focused) {
    const Vector2 area = hideArea == HideArea::ListCollider ? list_->BoxCol().Size().XY() : list_->VisibleArea();
    for (const Ref<ListElement>& element : list_->elements) {
        Settle(*list_, area, element->Owner(), element->Size(), element == &focused);
    }
}

REGISTER_ENUM(ListArea, ListVisibleArea, ListCollider);
REGISTER(ListElementClipping, Component) { FIELDS(list, hideArea); }
REGISTER(ClippingWheel, Component) { FIELDS(boxCollider, children); }
REGISTER(ListClipping, ListClipRect) {}
REGISTER(SlideListElementHider, ListHider) { FIELDS(hideArea); }

}  // namespace game
