#pragma once

#include "game/ui/lists/slide_list.h"

namespace platform {
class ClippingRectangle;
class SpritePlane;
}  // namespace platform

namespace game {

/// Which of a list's two rectangles is meant. Only the visible area is followed when it changes.
enum class ListArea { ListVisibleArea, ListCollider };

/// Cuts off the sprites and texts of every entry at the edge of its list.
class ListElementClipping : public Component {
public:
    using ClipArea = ListArea;

    Ref<SlideList> list;  ///< None: the one on this object.
    ClipArea hideArea = ClipArea::ListVisibleArea;

private:
    void OnCreate() override;
    /// Makes the rectangle once the GUI camera is there, and clips what waited for it.
    void Initialize();
    void HandleElementAdded(ListElement& element);
    void Resize(Vector2 size);

    Ref<ClippingRectangle> clipping_;
    std::vector<Ref<SpritePlane>> planeBuffer_;  ///< Planes of entries added before the GUI camera.
};

/// Cuts off the sprites and texts of some objects at the edge of a box collider.
class ClippingWheel : public Component {
public:
    Ref<BoxCollider> boxCollider;
    std::vector<Ref<Object>> children;

    void Reinitialize(std::vector<Ref<Object>> objects);
    void HandleElementAdded(Object& object);

private:
    void OnCreate() override;
    void Initialize();

    std::vector<Ref<SpritePlane>> planeBuffer_;  ///< Planes of objects added before the GUI camera.
};

/// Clips by material, for entries that are not sprites.
class ListClipping : public ListClipRect {};

/// Stops drawing the entries of the list on its object that are out of view while that rests.
class SlideListElementHider : public ListHider {
public:
    using HideArea = ListArea;

    HideArea hideArea = HideArea::ListVisibleArea;

    void HideListElement(ListElement& element) const { SetShown(element.Owner(), false); }

private:
    void OnCreate() override;
    void HandleBeginMove();
    void HandleFocusChange(ListElement& focused);

    Ref<SlideList> list_;
    Vector2 hideAreaSize_;  ///< Of the list as it was when the hider was made.
};

/// Two frames after its creation, gives the clipping materials of the loaded scenes the opacity textures that belong to
/// their colour textures.
class ClippingShaderHandler : public Component {
public:
    /// From the `TextureQualityLoader` on this object, and empty when that does not list the texture. Without a loader,
    /// the path beside the texture's atlas.
    std::string GetAlphaTexturePath(const std::string& noAlphaTextureName) const;

private:
    void OnCreate() override { StartRoutine(SetTextures(), "SetTextures"); }
    Routine SetTextures();
};

}  // namespace game
