#pragma once

#include "game/ui/touch/observer_touch.h"

namespace game {

using ObserverColliderTouchEventHandler = Event<ObserverTouch&>;

/// Makes the collider on its object touchable, and passes on what the fingers that land there do.
class ObserverCollider : public TouchEvents<ObserverTouch> {
public:
    bool cancelOnExitCollider = true;  ///< A finger that slides off is cancelled.
    /// It can be held beside other colliders, as the pedals are. A finger landing here cancels those on ordinary ones.
    bool multiColliderTouch = false;

    bool TakesTouches() const override;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void Register();
};

}  // namespace game
