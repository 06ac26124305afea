#include "game/ui/lists/list_clipping.h"

#include "game/foundation/settings/texture_quality_loader.h"
#include "game/foundation/utils/util.h"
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

std::string ClippingShaderHandler::GetAlphaTexturePath(const std::string& noAlphaTextureName) const {
    const auto loader = Owner().Get<TextureQualityLoader>();
    if (!loader) return fmt::format("2D/Atlases/{0}/{0}_alpha", noAlphaTextureName);
    for (const auto& data : loader->materialData) {
        if (data.pathLowResAndroid_no_alpha.ends_with(noAlphaTextureName)) return data.pathLowResAndroid_alpha;
    }
    for (const auto& data : loader->materialData) {
        if (data.pathHiResAndroid_no_alpha.ends_with(noAlphaTextureName)) return data.pathHiResAndroid_alpha;
    }
    return "";
}

Routine ClippingShaderHandler::SetTextures() {
    co_await Util::WaitForFrames(2);
    const std::shared_ptr<Shader> clipped = Shader::Find("Sprite/Clipped");
    for (const Ref<Renderer>& renderer : Find::All<Renderer>()) {
        const std::shared_ptr<Material> material = renderer->SharedMaterial();
        if (!material || material->GetShader() != clipped || !material->GetTexture()) continue;
        if (const auto alpha = Resources::Load<Texture>(GetAlphaTexturePath(material->GetTexture()->name))) {
            material->SetFloat("_HasAlphaChannel", 0);
            material->SetTexture("_AlphaTex", alpha);
        }
    }
}

REGISTER_ENUM(ListArea, ListVisibleArea, ListCollider);
REGISTER(ListElementClipping, Component) { FIELDS(list, hideArea); }
REGISTER(ClippingWheel, Component) { FIELDS(boxCollider, children); }
REGISTER(ClippingShaderHandler, Component) {}
REGISTER(ListClipping, ListClipRect) {}
REGISTER(SlideListElementHider, ListHider) { FIELDS(hideArea); }

}  // namespace game
