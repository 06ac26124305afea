#pragma once

#include "game/ui/touch/observer_collider.h"

namespace game {

/// Base of every control that is worked by touch: turns the events of one collider into handlers to override. They
/// are called also while this component is disabled.
class TouchSurface : public Component {
public:
    Ref<ObserverCollider> observerCollider;  ///< None: the first on this object or below it.

    /// The component on this object, or else the first below it.
    template <class T>
    Ref<T> GetComponentCustom() const {
        return Owner().GetInChildren<T>();
    }

    virtual void HandleColliderTouchDown(ObserverTouch&) {}
    virtual void HandleColliderTouchUp(ObserverTouch&) {}
    virtual void HandleColliderBeginMove(ObserverTouch&) {}
    virtual void HandleColliderMoving(ObserverTouch&) {}
    virtual void HandleColliderEndMove(ObserverTouch&) {}
    virtual void HandleColliderTouchCancel(ObserverTouch&) {}

protected:
    /// A class that overrides these two calls them.
    void OnCreate() override;
    void OnFirstFrame() override;
};

/// A touch surface that tells when it is switched on or off.
class GUIMember : public TouchSurface {
public:
    /// Carries whether the object is active, which it still is when only the component was disabled.
    Event<GUIMember&, bool> ActiveStateChanged;

    /// Called by the HUD's animation controller when that starts.
    virtual void Initialize() {}

protected:
    void OnEnable() override { OnActiveStateChanged(); }
    void OnDisable() override { OnActiveStateChanged(); }
    void OnActiveStateChanged() { ActiveStateChanged.Raise(*this, Owner().IsActive()); }
};

}  // namespace game
