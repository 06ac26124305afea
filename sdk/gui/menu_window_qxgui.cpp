/*
 * Takes a window through Opening, Open, Closing and Closed, and tells the menu manager of each
 * state as it is entered. Open and Close queue up to two stages of tweens, and PlayNextStage
 * starts the next stage once nothing from the previous one is running. The finish handlers lead
 * back to it until the queue is empty, when FinishTransition enters the resting state. The
 * immediate variants pass through the same states without playing a tween. Handlers called along
 * the way may start another transition, so the state is checked again after each report that more
 * work depends on.
 */
#include "sdk/gui/menu_window_qxgui.h"

#include "platform/core/text.h"
#include "platform/render/camera.h"
#include "sdk/gui/drag_observer_qxgui.h"
#include "sdk/gui/menu_manager_qxgui.h"
#include "sdk/gui/placement_manager_qxgui.h"

namespace sdk {

using AnimationType = AnimationDataQXGUI::AnimationType;

void MenuElementQXGUI::OnCreate() {
    if (!gameObjectAnimation) gameObjectAnimation = Owner().Get<ObjectAnimationQXGUI>();
    if (!boundsObject) boundsObject = Owner().Get<BoundsObjectQXGUI>();
}

void MenuWindowQXGUI::OnCreate() {
    // The base goes first: it fills in the tween that IsAnimationPlayable looks at below. The
    // depth is set before centering, because CenterOnCamera keeps whatever z the window has.
    MenuElementQXGUI::OnCreate();
    Owner().SetPosition(Owner().Position().WithZ(guiZPosition));
    CenterOnCamera();
    if (IsAnimationPlayable()) {
        gameObjectAnimation->InitStartValues();
        KeepDepthInTween();
    }
    childElements_ = Owner().GetAllInChildren<MenuElementQXGUI>();
    // Left in the list, the window would have its own tween played once as main and once more as a
    // child.
    std::erase(childElements_, Ref<MenuElementQXGUI>(this));
    if (const auto box = Owner().Get<BoxCollider>()) {
        box->SetSize(Vector3(PlacementManagerQXGUI::Instance().ScreenWorldSize(), 0));
    }
    Scenes::Loaded->Subscribe(this, &MenuWindowQXGUI::HandleSceneLoaded);
}

void MenuWindowQXGUI::OnFirstFrame() {
    // The closed placement must come before registering. A default window opens as it registers,
    // and would otherwise be sent off the screen again.
    SetDisabledPlacement();
    MenuManagerQXGUI::Instance().RegisterElement(*this);
}

void MenuWindowQXGUI::OnDestroy() { MenuManagerQXGUI::Instance().RemoveElement(*this); }

void MenuWindowQXGUI::HandleSceneLoaded() {
    // Opening again recenters a window that has no move tween on the camera found after the load.
    // Windows in any other state are left alone.
    if (state_ == MenuState::Open) Open();
}

// ---- Placement

void MenuWindowQXGUI::KeepDepthInTween() {
    AnimationDataQXGUI* move = gameObjectAnimation->GetDataOfType(AnimationType::Move);
    if (!move || move->positionToType != AnimationDataQXGUI::PositionType::LocalPosition) return;
    move->positionTo.z = Owner().LocalPosition().z;
    if (move->compensateLocalPosition) {
        // With compensation the target is stored relative to the camera's depth: a window at local
        // z 5 and a camera at local z -10 give 15.
        move->positionTo.z -= PlacementManagerQXGUI::Instance().Cam()->Owner().LocalPosition().z;
    }
}

void MenuWindowQXGUI::CenterOnCamera() {
    Owner().SetPosition(PlacementManagerQXGUI::Instance().Cam()->Owner().Position().WithZ(Owner().Position().z));
}

void MenuWindowQXGUI::SetDisabledPlacement() {
    if (IsAnimationMovementDefined()) {
        // A move tween begins at the closed position, so its first pose serves as the placement.
        gameObjectAnimation->Rewind();
    } else {
        ResetPlacementDisabled();
    }
}

void MenuWindowQXGUI::ResetPlacementDisabled() {
    // Bound by order of declaration, so the names must follow the fields of WindowPlacementData.
    const auto& [edge, margin, isLocal] = defaultPlacementData;
    Owner().SetLocalPosition(PlacementManagerQXGUI::Instance().GetScreenEdgePosition(
        edge, Owner(), Owner().LocalPosition(), Owner().Get<Collider>()->WorldBounds(), margin, isLocal, false));
}

bool MenuWindowQXGUI::IsAnimationMovementDefined() const {
    return IsAnimationPlayable() && gameObjectAnimation->IsTypeDefined(AnimationType::Move);
}

// ---- Opening and closing

bool MenuWindowQXGUI::CanAnimate() const {
    const auto isPlayable = [](const Ref<MenuElementQXGUI>& child) { return child && child->IsAnimationPlayable(); };
    // A window without a tween still animates when one of its elements can. Empty references are
    // passed over.
    return IsAnimationPlayable() || std::ranges::any_of(childElements_, isPlayable);
}

bool MenuWindowQXGUI::IsSequential() const {
    return animationMode == MenuAnimationMode::ChildrenSequential ||
           animationMode == MenuAnimationMode::ChildrenSequentialOnlyEnable;
}

void MenuWindowQXGUI::Open() {
    if (!CanAnimate()) return OpenImmediate();
    // A move tween brings the window into place by itself; without one it has to stand before the
    // camera from the first frame.
    if (!IsAnimationMovementDefined()) CenterOnCamera();
    StopCurrentAnimation();
    // A handler that has already led the window elsewhere wins; going on would play an opening
    // over its choice.
    if (!Enter(MenuState::Opening)) return;
    if (!IsSequential()) return Run({.main = true, .children = true}, {});

    // The elements wait for the second stage, so they are put in their start pose now. Otherwise
    // they would show their last pose while the window comes in.
    for (const Ref<MenuElementQXGUI>& child : childElements_) {
        if (child && child->IsAnimationPlayable()) child->gameObjectAnimation->Rewind();
    }
    Run({.main = true}, {.children = true});
}

void MenuWindowQXGUI::Close() {
    if (!CanAnimate()) return CloseImmediate();
    StopCurrentAnimation();
    if (!Enter(MenuState::Closing)) return;
    // A window without a tween of its own ends its close with its children's. Closing it at once on top of that would
    // report the one close twice.
    if (animationMode == MenuAnimationMode::ChildrenSequential) return Run({.children = true}, {.main = true});
    // Both "OnlyEnable" modes arrive here with children false, so their elements play nothing
    // during the close.
    Run({.main = true, .children = animationMode == MenuAnimationMode::ChildrenSimultaneous}, {});
}

void MenuWindowQXGUI::OpenImmediate() {
    // Unlike Open, this reports no end for the transition it cuts off. Opening and Open are still
    // both reported, in that order.
    DropTransition();
    if (!Enter(MenuState::Opening)) return;
    if (IsAnimationMovementDefined()) {
        gameObjectAnimation->SetLastFrame();
    } else {
        CenterOnCamera();
    }
    Enter(MenuState::Open);
}

void MenuWindowQXGUI::CloseImmediate() {
    DropTransition();
    if (!Enter(MenuState::Closing)) return;
    SetDisabledPlacement();
    Enter(MenuState::Closed);
}

bool MenuWindowQXGUI::Enter(MenuState state) {
    // Set before the manager is told, so that a handler sees the new state and may change it. If
    // OnMenuOpen leads to CloseImmediate, state_ is Closed on return, the result is false and the
    // opening stops there.
    state_ = state;
    MenuManagerQXGUI& manager = MenuManagerQXGUI::Instance();
    switch (state) {
        case MenuState::Opening: manager.OnMenuOpen(*this); break;
        case MenuState::Open: manager.OnMenuOpened(*this); break;
        case MenuState::Closing: manager.OnMenuClose(*this); break;
        case MenuState::Closed: manager.OnMenuClosed(*this); break;
    }
    return state_ == state;
}

// ---- Transitions

void MenuWindowQXGUI::Run(Stage first, Stage second) {
    // A transition with one stage passes an empty second one, which starts nothing and is gone
    // through at once.
    stages_ = {first, second};
    // Must come before PlayNextStage, whose loop does not run while isAnimating_ is false.
    SetAnimating(true);
    PlayNextStage();
}

void MenuWindowQXGUI::PlayNextStage() {
    // Loops because a stage may start no tween, and then no finish handler would call back. For a
    // window without a tween, the stages main and then children pass the first at once and start
    // the second in the same call.
    while (isAnimating_ && !isAnimatingMain_ && runningChildren_ == 0) {
        if (stages_.empty()) {
            // A tween that only scales or turns leaves the window in front of the camera, so it is
            // moved away here. A move tween played in reverse has already done that.
            if (state_ == MenuState::Closing && !IsAnimationMovementDefined()) ResetPlacementDisabled();
            // Cleared before the end is reported, since a handler may open or close the window
            // again. With the flag still set, that call would report this same transition a second
            // time.
            SetAnimating(false);
            return FinishTransition();
        }
        const Stage stage = stages_.front();
        stages_.erase(stages_.begin());
        isAnimatingMain_ = stage.main && PlayTween(*this, &MenuWindowQXGUI::HandleMainFinished);
        for (const Ref<MenuElementQXGUI>& child : childElements_) {
            // Only tweens that really started are counted, as each of them takes one off again in
            // HandleChildFinished.
            if (stage.children && child && PlayTween(*child, &MenuWindowQXGUI::HandleChildFinished)) ++runningChildren_;
        }
    }
}

bool MenuWindowQXGUI::PlayTween(const MenuElementQXGUI& element,
                                void (MenuWindowQXGUI::*finished)(ObjectAnimationQXGUI&)) {
    // A tween whose object is switched off does not start and never reports its end. Counting it
    // would keep the transition waiting for good.
    if (!element.IsAnimationPlayable() || !element.gameObjectAnimation->Owner().IsActive()) return false;
    ObjectAnimationQXGUI& tween = *element.gameObjectAnimation;
    tween.AnimationFinished.Subscribe(this, finished);
    // The direction comes from state_, so the state has to be entered before Run.
    state_ == MenuState::Closing ? tween.PlayReverse() : tween.Play();
    return true;
}

void MenuWindowQXGUI::HandleMainFinished(ObjectAnimationQXGUI& tween) {
    // PlayTween subscribes anew for each play, so the subscription ends with the play it was made
    // for.
    tween.AnimationFinished.UnsubscribeAll(this);
    isAnimatingMain_ = false;
    PlayNextStage();
}

void MenuWindowQXGUI::HandleChildFinished(ObjectAnimationQXGUI& tween) {
    tween.AnimationFinished.Unsubscribe(this, &MenuWindowQXGUI::HandleChildFinished);
    // With three elements running, the first two to finish return here and the last one goes on.
    if (--runningChildren_ > 0) return;
    // Those who listen hear of it before the window itself moves on.
    ChildrenAnimationsFinished.Raise();
    if (state_ == MenuState::Opening) Log::Info("ANIMATING CHILDREN DONE {}", ToText(isAnimatingMain_));
    // Does nothing if a listener has dropped the transition in the meantime, because isAnimating_
    // is then false.
    PlayNextStage();
}

void MenuWindowQXGUI::SetAnimating(bool animating) {
    isAnimating_ = animating;
    const auto observer = DragObserverQXGUI::Instance();
    if (isLockingMenu && observer) observer->SetBlockTouches(animating);
}

void MenuWindowQXGUI::DropTransition() {
    if (!isAnimating_) return;
    const auto stop = [this](const MenuElementQXGUI& element) {
        if (!element.IsAnimationPlayable()) return;
        // Unsubscribed before stopping, so that no finish from the dropped play reaches the
        // handlers later.
        element.gameObjectAnimation->AnimationFinished.UnsubscribeAll(this);
        element.gameObjectAnimation->Stop();
    };
    for (const Ref<MenuElementQXGUI>& child : childElements_) {
        if (child) stop(*child);
    }
    // What is left in stages_ can stay: PlayNextStage ignores it while nothing animates, and Run
    // replaces it.
    runningChildren_ = 0;
    isAnimatingMain_ = false;
    SetAnimating(false);
    // Stopped last, so that listeners of its AnimationStopped find the window idle and may start a
    // new transition.
    stop(*this);
}

void MenuWindowQXGUI::StopCurrentAnimation() {
    if (!isAnimating_) return;
    // The tweens stay in the pose they had reached; only the state is carried to its end.
    DropTransition();
    FinishTransition();
}

void MenuWindowQXGUI::FinishTransition() { Enter(state_ == MenuState::Closing ? MenuState::Closed : MenuState::Open); }

REGISTER(MenuElementQXGUI, Component) { FIELDS(gameObjectAnimation, boundsObject); }
REGISTER(WindowPlacementData) { FIELDS(defaultOffscreenPosition, defaultOffscreenMargin, useLocalPosition); }
REGISTER_ENUM(MenuState, Closed, Open, Closing, Opening);
REGISTER_ENUM(MenuAnimationMode, ChildrenSequential, ChildrenSimultaneous, ChildrenSequentialOnlyEnable,
              ChildrenSimultaneousOnlyEnable);
REGISTER(MenuWindowQXGUI, MenuElementQXGUI) {
    FIELDS(defaultPlacementData, animationMode, isDefault, isLockingMenu, guiZPosition);
    type.Probe("state", &MenuWindowQXGUI::CurrentMenuState);
}

}  // namespace sdk
