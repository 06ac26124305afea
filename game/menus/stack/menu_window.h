#pragma once

#include "common/screen_edge.h"

namespace game {

class BoundsObject;
class ObjectAnimation;

enum class MenuWindowType {
    NormalWindow,       ///< Takes the place of the one before, and is on the back stack.
    PopupWindow,        ///< Lies over whatever is shown.
    IndependentWindow,  ///< Is in no list and never current.
};

enum class MenuState { Closed, Open, Closing, Opening };

/// When the elements inside a window play their tweens. Sequential is after the window's own on opening and before it
/// on closing. The `OnlyEnable` kinds leave them alone on closing.
enum class MenuAnimationMode {
    ChildrenSequential,
    ChildrenSimultaneous,
    ChildrenSequentialOnlyEnable,
    ChildrenSimultaneousOnlyEnable,
};

/// Where a window without a move tween is parked while it is closed.
struct WindowPlacementData {
    ScreenEdgePosition defaultOffscreenPosition = ScreenEdgePosition::Bottom;
    Vector2 defaultOffscreenMargin;
    bool useLocalPosition = true;
};

/// A window, or a thing inside one that is animated when the window opens and closes.
class MenuElement : public Component {
public:
    Ref<ObjectAnimation> objectAnimation;  ///< None: the one on this object, if any.
    Ref<BoundsObject> boundsObject;        ///< Likewise.

    /// Whether it is active and has a tween with something in it.
    bool IsAnimationPlayable() const;

protected:
    /// A class that overrides it calls it first.
    void OnCreate() override { FindOwnParts(); }
    void FindOwnParts();
};

/// One screen of the game's GUI, known to the `MenuManager` by its object's name. A closed window stays active: it is
/// parked beside the screen.
class MenuWindow : public MenuElement {
public:
    MenuWindowType windowType = MenuWindowType::NormalWindow;
    bool isDefault = false;     ///< Opens as soon as it is registered.
    bool isLockingMenu = true;  ///< Blocks all touches while it animates.
    MenuAnimationMode animationMode = MenuAnimationMode::ChildrenSequential;
    float guiZPosition = 0;  ///< Its z in the world, unless it opened in front of others.
    WindowPlacementData defaultPlacementData;

    Event<> ChildrenAnimationsFinished;

    const std::string& Name() const { return Owner().Name(); }
    MenuState CurrentMenuState() const { return state_; }
    bool IsOpenOrOpening() const { return state_ == MenuState::Open || state_ == MenuState::Opening; }
    bool IsAnimating() const { return transition_.has_value(); }

    // These only move the window and change its state. To keep the back stack right, go through the `MenuManager`.
    void Open();
    void OpenImmediate();
    void Close();
    void CloseImmediate();

    /// Parks the window as `defaultPlacementData` says.
    void ResetPlacementDisabled();

    /// Its z in the world while it is open: `guiZPosition`, or nearer the camera when it opened over other windows.
    float OpenDepth() const { return openDepth_; }
    /// Takes effect at its next opening.
    void SetOpenDepth(float z);

protected:
    /// A class that overrides these two calls them.
    void OnFirstFrame() override;
    void OnDestroy() override;

    // Each sets the state and raises the manager's event.
    void OnStartOpening();
    void OnFinishedOpening();
    void OnStartClosing();
    void OnFinishedClosing();

private:
    /// The window's own tween is one stage of an opening or closing, and those of its elements are the other.
    enum class Stage { Waiting, Playing, Done };

    struct Transition {
        bool opens = false;
        Stage main = Stage::Done;
        Stage children = Stage::Done;
        std::vector<Ref<ObjectAnimation>> playingChildren;
        bool announced = false;  ///< Its start has been reported, so its end may be.
    };

    void Initialize();
    void PrepareTween();
    bool HasMovement() const;
    void Center();
    void CenterIfOpen();
    void FollowScreenSize();
    void Park();
    std::vector<Ref<ObjectAnimation>> ChildTweens() const;

    void BeginTransition(bool opens, bool withChildren, bool sequential);
    void PlayMain();
    void PlayChildren();
    void HandleMainFinished();
    void HandleChildFinished(ObjectAnimation& tween);
    void FinishChildren();
    void FinishIfDone();
    void StopCurrentAnimation();
    void SetBlocking(bool block);

    MenuState state_ = MenuState::Closed;
    float openDepth_ = 0;
    float tweenEndZ_ = 0;  ///< Where its move tween ends in z when it is open at `guiZPosition`.
    std::vector<Ref<MenuElement>> childElements_;
    bool canAnimateChildren_ = false;
    bool isBlockingTouches_ = false;
    std::optional<Transition> transition_;
};

}  // namespace game
