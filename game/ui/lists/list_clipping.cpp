/*
 * Keeps list entries from showing outside their view, by clipping them or by not drawing them. The
 * two clipping components feed sprite planes to a rectangle that is normally made once the camera
 * has loaded; planes that come earlier wait in a buffer, which is drained when the rectangle has
 * its size. The hider instead follows the list's events, showing entries when movement begins and
 * settling them when the focus is reported. A separate routine pairs clipped materials with their
 * alpha textures.
 */
#include "game/ui/lists/list_clipping.h"

#include "game/foundation/settings/texture_quality_loader.h"
#include "game/foundation/utils/util.h"
#include "game/ui/layout/placement_manager.h"
#include "platform/physics/collider.h"
#include "platform/sprites/sprite_plane.h"

namespace game {
namespace {

void FitTo(ClippingRectangle& clipping, const BoxCollider& box) {
    clipping.offset = {-box.Center().x, box.Center().y};
    clipping.width = box.Size().x;
    clipping.height = box.Size().y;
}

/// Clips the planes of `object` and its descendants, inactive ones too, or keeps them in `buffer` while there is no
/// rectangle yet.
void ClipPlanesOf(const Object& object, ClippingRectangle* clipping, std::vector<Ref<SpritePlane>>& buffer) {
    for (const auto& plane : object.GetAllInChildren<SpritePlane>(Include::Inactive)) {
        if (clipping) {
            clipping->AddPlane(*plane);
        } else {
            buffer.push_back(plane);
        }
    }
}

void ClipBuffered(ClippingRectangle& clipping, std::vector<Ref<SpritePlane>>& buffer) {
    for (const Ref<SpritePlane>& plane : buffer) {
        // The buffer may have waited many frames, so a reference can be empty by now; such a plane
        // is passed over.
        if (plane) clipping.AddPlane(*plane);
    }
    // Emptied so that a later Initialize does not add the same planes again.
    buffer.clear();
}

}  // namespace

void ListElementClipping::OnCreate() {
    if (!list) list = Owner().Get<SlideList>();
    // Subscribed before the wait for the camera, so that entries added meanwhile reach the buffer.
    list->ElementAdded.Subscribe(this, &ListElementClipping::HandleElementAdded);
    PlacementManager::Instance().WhenCameraLoaded(this, [this] { Initialize(); });
}

void ListElementClipping::Initialize() {
    clipping_ = Owner().Add<ClippingRectangle>();
    if (hideArea == ClipArea::ListCollider) {
        FitTo(*clipping_, list->BoxCol());
    } else {
        // The event tells only of later changes, so the present size is applied separately below.
        list->ListVisibleAreaChanged.Subscribe(this, &ListElementClipping::Resize);
        clipping_->offset = Vector2::Zero();
        Resize(list->VisibleArea());
    }
    ClipBuffered(*clipping_, planeBuffer_);
}

void ListElementClipping::Resize(Vector2 size) {
    clipping_->width = size.x;
    clipping_->height = size.y;
}

void ListElementClipping::HandleElementAdded(ListElement& element) {
    ClipPlanesOf(element.Owner(), clipping_.Get(), planeBuffer_);
}

void ClippingWheel::OnCreate() {
    PlacementManager::Instance().WhenCameraLoaded(this, [this] { Initialize(); });
}

void ClippingWheel::Reinitialize(std::vector<Ref<Object>> objects) {
    children = std::move(objects);
    Initialize();
}

void ClippingWheel::Initialize() {
    // Reinitialize comes here again, so the rectangle of an earlier run is reused rather than a
    // second one added.
    ClippingRectangle& clipping = Owner().GetOrAdd<ClippingRectangle>();
    FitTo(clipping, *boxCollider);
    for (const Ref<Object>& child : children) ClipPlanesOf(*child, &clipping, planeBuffer_);
    ClipBuffered(clipping, planeBuffer_);
}

void ClippingWheel::HandleElementAdded(Object& object) {
    Ref<ClippingRectangle> clipping;
    // Without a camera the reference stays empty, which sends the planes to the buffer for
    // Initialize to clip.
    if (PlacementManager::Instance().Cam()) clipping = Owner().Get<ClippingRectangle>();
    ClipPlanesOf(object, clipping.Get(), planeBuffer_);
}

void SlideListElementHider::OnCreate() {
    list_ = Owner().Get<SlideList>();
    list_->BeginMove.Subscribe(this, &SlideListElementHider::HandleBeginMove);
    list_->FocusChange.Subscribe(this, &SlideListElementHider::HandleFocusChange);
    hideAreaSize_ = hideArea == HideArea::ListCollider ? list_->BoxCol().Size().XY() : list_->VisibleArea();
}

void SlideListElementHider::HandleBeginMove() {
    // Entries may come into view during the movement, so all are shown until the next focus
    // report.
    for (const Ref<ListElement>& element : list_->elements) SetShown(element->Owner(), true);
}

void SlideListElementHider::HandleFocusChange(ListElement& focused) {
    for (const Ref<ListElement>& element : list_->elements) {
        Settle(*list_, hideAreaSize_, element->Owner(), element->Size(), element == &focused);
    }
}

std::string ClippingShaderHandler::GetAlphaTexturePath(const std::string& noAlphaTextureName) const {
    const auto loader = Owner().Get<TextureQualityLoader>();
    // For a texture named shop this gives 2D/Atlases/shop/shop_alpha.
    if (!loader) return fmt::format("2D/Atlases/{0}/{0}_alpha", noAlphaTextureName);
    // The low-resolution paths are all tried before the first high-resolution one, so a name found
    // in both gives the low-resolution alpha. A stored path matches by its ending, and the first
    // match wins.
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
        const auto alpha = Resources::Load<Texture>(GetAlphaTexturePath(material->GetTexture()->name));
        // When no alpha texture loads, the material is left wholly as it was, flag included.
        if (!alpha || !material->HasProperty("_AlphaTex")) continue;
        if (material->HasProperty("_HasAlphaChannel")) material->SetFloat("_HasAlphaChannel", 0);
        material->SetTexture("_AlphaTex", alpha);
    }
}

REGISTER_ENUM(ListArea, ListVisibleArea, ListCollider);
REGISTER(ListElementClipping, Component) { FIELDS(list, hideArea); }
REGISTER(ClippingWheel, Component) { FIELDS(boxCollider, children); }
REGISTER(ClippingShaderHandler, Component) {}
REGISTER(ListClipping, ListClipRect) {}
REGISTER(SlideListElementHider, ListHider) { FIELDS(hideArea); }

}  // namespace game
