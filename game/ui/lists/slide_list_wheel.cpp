/*
 * Lays out a list whose entries circulate endlessly, like a wheel. MoveListAsWheel places the
 * entries through LayOutWheel, which returns how many more are hidden before the visible range
 * than after it. While the two sides differ too much, entries move from the fuller end to the
 * other and the layout is done again. The lists elements and elementData run in parallel, so
 * whatever reorders one has to reorder the other in the same way.
 */
#include "game/ui/lists/slide_list.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

constexpr float kSmallestScale = 0.3f;
constexpr float kVisibilityMargin = 0.1f;
/// Entries are wrapped round when this many more are hidden on one side than on the other.
constexpr int kWrapImbalance = 3;
/// A wheel that has been sent very far catches up over several frames, rather than stalling the frame in one long
/// loop of wraps.
constexpr int kMaxWrapsPerFrame = 16;

}  // namespace

float SlideList::WheelReach() const { return BoxCol().Size()[Axis()]; }

bool SlideList::ElementShouldBeVisibleStart(int index, float offset, float scaleFactor) const {
    const ElementData& data = At(elementData, index);
    // With a reach of 10, a size of 2 and a scale of 1, an entry centred at -11.2 ends at -10.2;
    // the margin lifts that to -10.1, still short of -10, so it is hidden.
    const float farEdge = data.currentLocalPosition[Axis()] + offset + data.initialSize[Axis()] / 2 * scaleFactor;
    return farEdge + kVisibilityMargin >= -WheelReach();
}

bool SlideList::ElementShouldBeVisibleEnd(int index, float offset) const {
    const ElementData& data = At(elementData, index);
    const float nearEdge = data.currentLocalPosition[Axis()] + offset - data.initialSize[Axis()] / 2;
    return nearEdge - kVisibilityMargin <= WheelReach();
}

void SlideList::MoveListAsWheel() {
    int imbalance = LayOutWheel();
    for (int round = 0; round < kMaxWrapsPerFrame && std::abs(imbalance) >= kWrapImbalance; ++round) {
        // Moves half the imbalance, rounded down, plus one: with 5 hidden before and 2 after, the
        // imbalance is 3 and two entries move, leaving 3 and 4 if both stay hidden on the far
        // side.
        for (int i = 0; i <= std::abs(imbalance) / 2; ++i) {
            if (imbalance > 0) {
                WrapFirstToBack();
            } else {
                WrapLastToFront();
            }
        }
        imbalance = LayOutWheel();
    }
}

int SlideList::LayOutWheel() {
    const int axis = Axis();
    const float reach = WheelReach();
    // The exchange makes a second call in the same frame see no movement, so laying out again
    // after a wrap does not shift the entries twice.
    const Vector3 delta = currentPosition_ - std::exchange(lastPosition_, currentPosition_);
    int hiddenBefore = 0;
    int hiddenAfter = 0;

    for (int i = 0; i < Count(); ++i) {
        ElementData& data = elementData[i];
        const float size = data.initialSize[axis];
        float shrink = 1;
        float pull = 0;  // Closes the gaps that shrinking leaves.
        if (scale) {
            const float distance = data.currentLocalPosition[axis] + parent->LocalPosition()[axis];
            if (distance != 0) shrink = Clamp(1 - std::abs(distance) / reach, kSmallestScale, 1.0f);
            const Vector3 full = data.initialScale;
            elements[i]->Owner().SetLocalScale({full.x * shrink, full.y * shrink, full.z});
            // With a reach of 10, a distance of 4 and a size of 2, shrink is 0.6 and pull is -2 *
            // 0.16 * 2 = -0.64, towards the middle.
            pull = -2 * Sign(distance) * (1 - shrink) * (1 - shrink) * size;
        }
        data.currentLocalPosition += delta;

        // Only an unbroken run from the first entry counts as hidden before.
        if (hiddenBefore == i && !ElementShouldBeVisibleStart(i, pull, shrink)) {
            ++hiddenBefore;
            PutAt(i, size / 2 - reach);
        } else if (ElementShouldBeVisibleEnd(i, pull)) {
            PutAt(i, data.currentLocalPosition[axis] + pull);
        } else {
            ++hiddenAfter;
            PutAt(i, reach - size / 2);
        }
    }
    return hiddenBefore - hiddenAfter;
}

// Moves only the object: currentLocalPosition keeps the place without pull or parking, from which
// the next layout starts.
void SlideList::PutAt(int index, float place) {
    Vector3 position = elementData[index].currentLocalPosition;
    position[Axis()] = place;
    Object& entry = elements[index]->Owner();
    if (entry.LocalPosition() != position) entry.SetLocalPosition(position);
}

void SlideList::WrapFirstToBack() {
    const int axis = Axis();
    ElementData& moved = elementData.front();
    const ElementData& last = elementData.back();
    // Worked out before the rotations, after which these references name other entries.
    moved.currentLocalPosition[axis] =
        last.currentLocalPosition[axis] + (last.initialSize[axis] + moved.initialSize[axis]) / 2 + elementMargin;
    std::ranges::rotate(elements, elements.begin() + 1);
    std::ranges::rotate(elementData, elementData.begin() + 1);
    // A flick counts from the entry on which the drag began, whose index has just changed.
    --startingFocusedElement_;
}

void SlideList::WrapLastToFront() {
    const int axis = Axis();
    ElementData& moved = elementData.back();
    const ElementData& first = elementData.front();
    moved.currentLocalPosition[axis] =
        first.currentLocalPosition[axis] - (first.initialSize[axis] + moved.initialSize[axis]) / 2 - elementMargin;
    std::ranges::rotate(elements, elements.end() - 1);
    std::ranges::rotate(elementData, elementData.end() - 1);
    ++startingFocusedElement_;
}

}  // namespace game
