#pragma once

#include "common/touch_slot.h"

namespace game {

class DragObserver;
class ObserverCollider;

/// A finger on the game's GUI.
class ObserverTouch : public TouchSlot<ObserverTouch, ObserverCollider, DragObserver> {
public:
    /// Whether the collider hears of this touch now.
    bool SendMessage() const;

private:
    friend class DragObserver;
    friend TouchSlot;

    void CancelTouch(int systemId, Vector3 at);
    void EndOnCollider();
};

using ObserverMultiTouch = TouchGroup<ObserverTouch, DragObserver>;

}  // namespace game
