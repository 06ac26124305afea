#pragma once

#include "common/list_window.h"

namespace sdk {

class ObserverColliderQXGUI;
class ObserverTouchQXGUI;

using AlignmentQXGUI = common::Alignment;
using DirectionQXGUI = common::Direction;

/// An entry of a `SlideListQXGUI`. It measures itself once, when it is created.
class ListElementQXGUI : public Component {
public:
    Vector2 Size() const { return bounds.Size().XY(); }
    /// Measures now, unless that has been done.
    void Init();

protected:
    void OnCreate() override { Init(); }
    virtual void CalculateBounds();

    Bounds bounds;  ///< In the world.

private:
    bool isInitialized_ = false;
};

/// The SDK's scrolling list. A release carries no momentum: it only chooses where the list comes to rest. The object
/// also carries a `BoxCollider` and an `ObserverColliderQXGUI`.
class SlideListQXGUI : public ListWindow {
public:
    enum class SlideMode { Together };
    enum class SnapMode {
        None,         ///< All entries lie at the origin, and the list stays wherever it is dragged to.
        CurrentPage,  ///< Each entry has a page.
        ListBounds,   ///< Entries are chained by their sizes, and the list rests anywhere between its ends.
    };

    SlideMode slideMode = SlideMode::Together;
    SnapMode snapMode = SnapMode::CurrentPage;
    float slideSpeedBase = 10;  ///< The part of the way to the target that is covered in a real second.
    bool blockMoving = false;   ///< Ignores drags, and jumps where it would ease.

    std::vector<Ref<ListElementQXGUI>> elements;

    /// Carries the page. Raised after a jump, and in every frame of the last stretch of an easing.
    Event<int> FocusChange;
    Event<ListElementQXGUI&> ElementAdded;

    /// Also sends the list back to its start.
    void AddElement(ListElementQXGUI& element);
    /// Destroys the entries' objects.
    void ClearList();

    /// The page nearest to where the list is going; negative in a list that runs along its axis.
    int CalculateCurrentElement() const { return PageNumber(); }
    /// The index is clamped.
    void SetCurrentElement(int element, bool animate);
    void SetCurrentElement(int element) { SetCurrentElement(element, !blockMoving); }
    /// Back for a negative `step`, else forward.
    void SwitchToElementByOne(int step) { SetCurrentElement(CurrentPage() + (step < 0 ? -1 : 1)); }
    void OnFocusChange() { FocusChange.Raise(CurrentPage()); }

    /// Keeps drags that start on an entry, or on one collider, from moving the list.
    void DisconnectElementsColliders(ListElementQXGUI& element);
    void RemoveColliderEvents(ObserverColliderQXGUI& collider);

private:
    void OnFirstFrame() override;
    void OnFrame() override { Step(); }
    float HalfView() const override;
    void MakeTouchable(Object& blocker) override;
    /// Beside the visible area itself: the first blocker on the near side along the axis, the second on the far side.
    void FitBlockers() override;

    int CurrentPage() const { return std::abs(PageNumber()); }
    int ClampIndex(int index) const { return Clamp(index, 0, Max(static_cast<int>(elements.size()) - 1, 0)); }
    float NextPlace(const ListElementQXGUI& element) const;
    void UpdateTravel(float lastPlace);
    void Step();

    void ListenTo(ObserverColliderQXGUI& collider);
    bool TakesDrags() const { return !blockMoving && hasEnoughElementsForMovement_; }
    void HandleBeginMove();
    void HandleMoving(ObserverTouchQXGUI& touch);
    void HandleEndMove();

    int startingFocusedElement_ = 0;  ///< The index at which the drag began.
    bool hasEnoughElementsForMovement_ = true;
};

/// Stops drawing the entries that are out of view while a list rests.
class SlideListElementHiderQXGUI : public ListHider {
public:
    Ref<SlideListQXGUI> list;  ///< None: the one on this object.

private:
    void OnCreate() override;
    void HandleBeginMove();
    void HandleFocusChange(int focused);
};

/// Clips a list's entries by their materials. A failure is only logged, and the next frame tries again.
class ListClippingQXGUI : public ListClipRect {
private:
    void OnFrame() override;
};

}  // namespace sdk
