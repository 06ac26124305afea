#pragma once

#include "common/layout_bounds.h"
#include "common/list_window.h"

namespace game {

class ObserverCollider;
class ObserverTouch;
class SlideList;

/// An entry of a `SlideList`.
class ListElement : public Component {
public:
    Ref<LayoutBounds> boundsObject;  ///< None: the one on this object.
    Ref<SlideList> slideList;        ///< Set when it is added.

    /// Of its layout box; zero without one.
    Vector2 Size() const;
    /// Whether its list is being dragged, in which case a release is no tap.
    bool IsDragged() const;

private:
    void OnCreate() override;
};

/// The list that a finger drags: a strip that slides page by page or freely, or a wheel whose entries come round again.
/// There is no inertia: after a release it eases to the place that snapping has chosen. The object also carries a
/// `BoxCollider` and an `ObserverCollider`.
class SlideList : public ListWindow {
public:
    enum class SlideMode {
        Together,  ///< `parent` slides with all the entries.
        Wheel,     ///< Entries slide singly and wrap round, which reorders `elements`. Their order must run along +x or
                   ///< +y.
    };
    enum class SnapMode { None, CurrentPage };
    enum class ElementMovementBounds {
        ListBounds,  ///< Each entry has a page.
        Rotation,    ///< Entries are chained by their sizes.
    };

    /// What the list notes of an entry when it is added.
    struct ElementData {
        Vector3 currentLocalPosition;  ///< Its place in the layout, which a wheel moves.
        Vector3 initialPosition;
        Vector2 initialSize;
        Vector3 initialScale;
    };

    SlideMode slideMode = SlideMode::Together;
    SnapMode snapMode = SnapMode::CurrentPage;
    ElementMovementBounds movementBounds = ElementMovementBounds::ListBounds;
    bool clampMovementBounds = false;      ///< Gives a `Rotation` list ends too.
    float slideSpeed = 0;                  ///< The part of the way to the target that is covered in a real second.
    bool scale = false;                    ///< A wheel's entries shrink towards its ends.
    bool manuallySetFirstElement = false;  ///< After filling, the caller chooses the first entry to show.

    std::vector<Ref<ListElement>> elements;
    std::vector<ElementData> elementData;  ///< In the order of `elements`.

    Event<ListElement&> FocusChange;  ///< The list has been filled, has jumped, or has nearly arrived at an entry.
    Event<ListElement&> ElementAdded;
    Event<> ListCreated;  ///< A range has been added.
    Event<int> Snapped;   ///< A release has chosen this entry. Not raised for one beyond an end.
    Event<> EndDrag;      ///< After the frame in which a drag ended.

    // ---- Filling

    /// Also puts the list back at its start.
    void AddElement(ListElement& element);
    void AddElementRange(std::vector<Ref<ListElement>> range);
    /// Adds one entry a frame, passing over absent ones.
    void AddElementRangeAsync(std::vector<Ref<ListElement>> range);
    /// Forgets the entries, whose objects stay where they are.
    void ClearList();

    /// Keeps drags that start on an entry, or on one collider, from moving the list.
    void DisconnectElementsColliders(ListElement& element);
    void RemoveColliderEvents(ObserverCollider& collider);

    // ---- Moving

    /// The index of the entry that is, or is about to be, in the middle; 0 in an empty list.
    int CurrentIndex() const;
    /// The index is clamped. A jump reports the focus at once and again in the next frame.
    void SetCurrentElement(int index, bool animate);
    /// Eases there, or jumps where the device's graphics are too old to slide lists.
    void SetCurrentElement(int index) { SetCurrentElement(index, !blockSlideWithOpenGL1_); }
    /// Does nothing for the current entry and for one that is not in the list.
    void SetCurrentElement(ListElement& element, bool animate);
    /// Back for a negative `step`, else forward.
    void SwitchToElementByOne(int step) { SetCurrentElement(CurrentIndex() + (step < 0 ? -1 : 1)); }
    void ResetSliderPlacement();
    /// Puts every entry at its `currentLocalPosition`.
    void UpdateElemetsPositions();

    /// Where the strip is going. What is set is clamped, if the list has ends.
    Vector3 DesiredPosition() const { return desiredPosition_; }
    void SetDesiredPosition(Vector3 position);

    /// A drag has gone far enough to be no tap. Stays set through the frame of the release.
    bool IsDragging() const;
    /// The easing moved the list in this frame.
    bool IsAnimating() const { return isAnimating_; }

    /// Chooses where a released list comes to rest.
    void SnapList();
    /// Whether the target lay beyond an end and was brought back.
    bool ClampPositionToBounds();
    void ClampPositionToPage();

    /// Whether an entry of a wheel, shifted by `offset`, has not left it on that side.
    bool ElementShouldBeVisibleStart(int index, float offset, float scaleFactor) const;
    bool ElementShouldBeVisibleEnd(int index, float offset) const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAfterFrame() override;

    virtual void HandleObserverColliderBeginMove(ObserverTouch& touch);
    virtual void HandleObserverColliderMoving(ObserverTouch& touch);
    virtual void HandleObserverColliderEndMove(ObserverTouch& touch);

private:
    float HalfView() const override;
    void MakeTouchable(Object& blocker) override;

    int Count() const { return static_cast<int>(elements.size()); }
    bool IsPaged() const { return movementBounds == ElementMovementBounds::ListBounds; }
    void Append(ListElement& element);
    float NextPlace(Vector2 size) const;
    void UpdateTravel();
    Routine AppendEachFrame(std::vector<Ref<ListElement>> range);
    void FinishRange();
    void ListenTo(ObserverCollider& collider);
    void HandleTouchCancel(ObserverTouch& touch);

    void AimAt(int index);
    void ReportFocus();
    void ApplyPositionLerp();
    void MoveElements();

    void MoveListAsWheel();
    /// Answers how many more entries are hidden before the visible ones than after them.
    int LayOutWheel();
    void WrapFirstToBack();
    void WrapLastToFront();
    void PutAt(int index, float place);
    float WheelReach() const;

    Vector3 lastPosition_;  ///< Of the strip at the last wheel layout.
    float fingerDistance_ = 0;
    int startingFocusedElement_ = 0;
    int aimedIndex_ = -1;  ///< The entry that the list was last sent to, until a finger moves it.
    int dragTouchId_ = 0;
    bool hasEnoughElementsForMovement_ = true;
    bool blockSlideWithOpenGL1_ = false;  ///< Drags are ignored on legacy graphics.
    bool isDragging_ = false;             ///< A drag has begun, and its end has not been reported yet.
    bool isAutoAnimatingList_ = false;    ///< The focus is to be reported on arrival.
    bool isAnimating_ = false;
};

}  // namespace game
