#pragma once

#include "game/input/driving/hold_controls.h"
#include "game/ui/touch/touch_surface.h"

namespace game {

/// Lets one finger slide across neighbouring controls, pressing whichever is under it. Its own collider covers them
/// all; each member needs a box collider, which gives its area and is then switched off.
class SeamlessGroup : public GUIMember {
public:
    void Initialize() override { InitButtonAreas(); }

    void HandleColliderTouchDown(ObserverTouch& touch) override;
    void HandleColliderMoving(ObserverTouch& touch) override { MoveTo(AreaAt(touch), touch); }
    void HandleColliderTouchUp(ObserverTouch& touch) override { MoveTo(kNone, touch); }
    void HandleColliderTouchCancel(ObserverTouch& touch) override { MoveTo(kNone, touch); }

private:
    static constexpr int kNone = -1;

    /// The members' objects. Where two overlap, the earlier one wins.
    virtual std::vector<Ref<Object>> Members() const = 0;
    virtual void SetPressed(int index, bool pressed, ObserverTouch& touch) = 0;

    void OnFirstFrame() override;

    void InitButtonAreas();
    int AreaAt(const ObserverTouch& touch) const;
    void MoveTo(int index, ObserverTouch& touch);

    /// Relative to the group, so that they move with it: in the world they would stay behind when the HUD's anchors
    /// move the group after it was set up, and a finger on a member would press nothing.
    std::vector<Rect> buttonAreas_;
    int currentIndex_ = kNone;
};

/// A seamless group of controls of the class `T`.
template <class T>
class SeamlessGroupOf : public SeamlessGroup {
public:
    std::vector<Ref<T>> controlls;

private:
    std::vector<Ref<Object>> Members() const override {
        std::vector<Ref<Object>> members;
        for (const Ref<T>& controll : controlls) members.emplace_back(controll->Owner());
        return members;
    }

    void SetPressed(int index, bool pressed, ObserverTouch& touch) override {
        T& controll = *At(controlls, index);
        pressed ? controll.HandleColliderTouchDown(touch) : controll.HandleColliderTouchUp(touch);
    }
};

class SeamlessButtonGroup : public SeamlessGroupOf<TouchSurface> {};
class SeamlessControllGroup : public SeamlessGroupOf<Pedal> {};

}  // namespace game
