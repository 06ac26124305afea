#pragma once

#include "sdk/gui/bounds_object_qxgui.h"
#include "sdk/gui/object_animation_qxgui.h"

namespace sdk {

/// A part of a window that comes and goes with a tween of its own.
class MenuElementQXGUI : public Component {
public:
    Ref<ObjectAnimationQXGUI> gameObjectAnimation;  ///< None: the one on this object.
    Ref<BoundsObjectQXGUI> boundsObject;            ///< None: the one on this object.

    bool IsAnimationPlayable() const { return gameObjectAnimation && gameObjectAnimation->IsDefined(); }

protected:
    void OnCreate() override;
};

/// Where a closed window waits when it has no move tween.
struct WindowPlacementData {
    ScreenEdgePosition defaultOffscreenPosition = ScreenEdgePosition::Bottom;
    Vector2 defaultOffscreenMargin;
    bool useLocalPosition = true;
};

enum class MenuState { Closed, Open, Closing, Opening };

/// Whether the elements open after the window and close before it, or together with it. With "OnlyEnable" they stay as
/// they are while it closes.
enum class MenuAnimationMode {
    ChildrenSequential,
    ChildrenSimultaneous,
    ChildrenSequentialOnlyEnable,
    ChildrenSimultaneousOnlyEnable,
};

/// A full-screen window of the SDK: in front of the camera when open, and beyond an edge when closed. It opens by
/// playing its tween and closes by playing that in reverse. Its object needs a collider; a box is fitted to the screen.
class MenuWindowQXGUI : public MenuElementQXGUI {
public:
    WindowPlacementData defaultPlacementData;
    MenuAnimationMode animationMode = MenuAnimationMode::ChildrenSequential;
    bool isDefault = false;     ///< Opened as soon as it registers.
    bool isLockingMenu = true;  ///< No new touch begins during its transitions.
    float guiZPosition = 0;     ///< In the world.

    Event<> ChildrenAnimationsFinished;

    MenuState CurrentMenuState() const { return state_; }
    bool IsAnimating() const { return isAnimating_; }
    bool IsAnimationMovementDefined() const;

    /// A transition that is under way is first reported as completed.
    void Open();
    void Close();
    /// A transition that is under way is dropped.
    void OpenImmediate();
    void CloseImmediate();

    /// Puts it outside the screen, as `defaultPlacementData` says.
    void ResetPlacementDisabled();

private:
    /// The tweens that one stage of a transition plays together.
    struct Stage {
        bool main = false;
        bool children = false;
    };

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDisable() override { StopCurrentAnimation(); }
    void OnDestroy() override;

    void HandleSceneLoaded();
    void KeepDepthInTween();
    void CenterOnCamera();
    void SetDisabledPlacement();
    bool CanAnimate() const;
    bool IsSequential() const;

    /// Enters a state and reports it. False when a handler has taken the window somewhere else.
    bool Enter(MenuState state);
    void Run(Stage first, Stage second);
    void PlayNextStage();
    /// Whether the tween has really started.
    bool PlayTween(const MenuElementQXGUI& element, void (MenuWindowQXGUI::*finished)(ObjectAnimationQXGUI&));
    void HandleMainFinished(ObjectAnimationQXGUI& tween);
    void HandleChildFinished(ObjectAnimationQXGUI& tween);
    void SetAnimating(bool animating);
    void DropTransition();
    void StopCurrentAnimation();
    void FinishTransition();

    std::vector<Ref<MenuElementQXGUI>> childElements_;
    std::vector<Stage> stages_;  ///< Those of the transition that have not begun.
    MenuState state_ = MenuState::Closed;
    int runningChildren_ = 0;
    bool isAnimatingMain_ = false;
    bool isAnimating_ = false;
};

}  // namespace sdk
