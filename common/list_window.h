#pragma once

#include "common/alignment.h"
#include "platform/engine.h"

namespace platform {
class BoxCollider;
class Material;
}  // namespace platform

namespace common {

/// What the game's `SlideList` and the SDK's `SlideListQXGUI` share: a window on a strip of entries, the strip's travel
/// and the finger on it. How the strip is laid out, eased and snapped is theirs. The object needs a `BoxCollider`.
class ListWindow : public Component {
public:
    Vector2 visibleArea{175, 118};  ///< In units, centred on the object; also the length of a page.
    bool matchColliderToVisibleArea = true;
    /// Covers the screen on both sides of the window, so that entries which have slid out cannot be touched. Whatever
    /// must be touched there, such as an arrow, lies more than 0.9 in front of the list; an entry's buttons, less.
    bool createBlockingColliders = true;
    Alignment alignment = Alignment::Horizontal;
    Direction direction = Direction::Increasing;
    float elementMargin = 1;           ///< Between entries that are chained by their sizes.
    float depthElementOffset = -0.2f;  ///< The local z of every entry.

    Ref<Object> parent;  ///< The child "Parent", which holds the entries.

    Event<> BeginMove;  ///< A drag has begun, or the list was sent to an entry.
    Event<> ListCleared;
    Event<Vector2> ListVisibleAreaChanged;

    Vector2 VisibleArea() const { return visibleArea; }
    /// Refits the collider and the blockers.
    void SetVisibleArea(Vector2 area);
    BoxCollider& BoxCol() const;

    /// The index of the slide axis in a vector.
    int Axis() const { return static_cast<int>(alignment); }
    /// +1 when later entries lie further along the axis, else -1.
    int LayoutSign() const { return static_cast<int>(direction) * (alignment == Alignment::Horizontal ? 1 : -1); }

    /// Makes `parent`, unless it is there.
    void CreateParent();

protected:
    void OnCreate() override;

    void CreateBlockers();
    /// Sizes and places the blockers beside the window; the first covers the far side along the axis.
    virtual void FitBlockers();
    const std::array<Ref<BoxCollider>, 2>& Blockers() const { return blockingColliders_; }
    /// Takes an entry into the strip, at a place on the axis and on the list's layer.
    void Adopt(Object& entry, float place);

    /// Where entry `index` lies when each has a page of its own. The strip shows it from minus that.
    float PagePlace(int index) const { return visibleArea[Axis()] * static_cast<float>(index * LayoutSign()); }
    /// The page nearest to where the strip is going; negative in a list that runs along the axis.
    int PageNumber() const { return RoundToInt(desiredPosition_[Axis()] / visibleArea[Axis()]); }

    /// Lets the strip travel from the first entry centred to the last one centred.
    void TravelBetweenCenters(float lastPlace) { SetTravel(0, -lastPlace); }
    /// Lets it travel from the first entry at one edge of the window to the last one at the other edge.
    /// Unless `keepShortStripAtStart`, entries that do not quite fill the window give an end beyond the start, and a
    /// release that is clamped takes the strip there.
    void TravelBetweenEdges(float lastPlace, float firstSize, float lastSize, bool keepShortStripAtStart = true);
    /// Brings the target within the travel, and answers whether it lay outside.
    bool ClampTarget();
    void JumpToStart();
    /// Closes a part of the gap to the target, by the real time since the last step.
    void EaseTowardsTarget(float speed);
    float DistanceToTarget() const { return std::abs(desiredPosition_[Axis()] - currentPosition_[Axis()]); }
    void MoveListTogether();

    void BeginDrag();
    /// Moves the target with the finger, also beyond the travel.
    void Drag(Vector2 deltaWorldPosition);
    /// For a last drag step that was fast, the step through the entries that it asks for; else 0.
    int FlickStep() const;

    /// Within this distance the strip jumps onto its target.
    static constexpr float kArrivalDistance = 0.05f;
    /// Within this distance the focus is reported.
    static constexpr float kFocusDistance = 2;

    Vector3 desiredPosition_;  ///< Where the strip is going.
    Vector3 currentPosition_;  ///< Where it is shown.
    float realTime_ = 0;       ///< Of the last easing step.
    bool isMoving_ = false;    ///< A finger drags it.

private:
    /// Half the length of the screen along the axis, in units.
    virtual float HalfView() const = 0;
    /// Gives a blocker the component that makes it take touches.
    virtual void MakeTouchable(Object& blocker) = 0;

    void FitCollider();
    void SetTravel(float start, float end);

    std::array<Ref<BoxCollider>, 2> blockingColliders_;
    float sliderPositionMin_ = 0;
    float sliderPositionMax_ = 0;
    float fingerVelocity_ = 0;  ///< Of the last drag step, in units a second.
    float previousRealTime_ = 0;
};

/// Keeps the list's window in the "_ClipRect" of materials with the shader "Sprite/Clipped".
class ListClipRect : public Component {
public:
    std::vector<std::shared_ptr<Material>> elementMaterials;
    Ref<ListWindow> list;
    std::string shaderPropertyName = "_ClipRect";

protected:
    void OnFrame() override;

private:
    Vector4 lastVector_;
};

/// Base of the components that hide a resting list's entries on a layer which the GUI camera does not draw.
class ListHider : public Component {
public:
    std::string guiLayerVisible = "GUI";
    std::string guiLayerInvisible = "GUIInvisible";
    bool hideOutsideAreaOnly = false;  ///< Otherwise all but the focused entry are hidden.

protected:
    void SetShown(Object& entry, bool shown) const;
    /// Hides or shows one entry of a list that has come to rest. `area` is centred on the list.
    void Settle(const ListWindow& window, Vector2 area, Object& entry, Vector2 size, bool isFocused) const;
};

}  // namespace common
