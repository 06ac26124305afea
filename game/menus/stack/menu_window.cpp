/*
 * Moves a window and its child elements on and off the screen and reports each step to
 * MenuManager. Open and Close go through BeginTransition, which tracks the window's own tween and
 * the children's as two stages, each waiting, playing or done. Finished tweens advance the stages
 * until FinishIfDone ends the transition and raises the closing or opening event. Without playable
 * tweens the immediate versions set the end state directly. Event handlers may open or close the
 * same window, so the state is checked again after events are raised.
 */
#include "game/menus/stack/menu_window.h"

#include "game/menus/stack/menu_manager.h"
#include "game/ui/animation/object_animation.h"
#include "game/ui/layout/bounds_object.h"
#include "game/ui/layout/placement_manager.h"
#include "game/ui/layout/transform_adjusters.h"
#include "game/ui/touch/drag_observer.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"

namespace game {
namespace {

using enum MenuAnimationMode;

constexpr auto kMove = AnimationData::AnimationType::Move;

}  // namespace

bool MenuElement::IsAnimationPlayable() const {
    return objectAnimation && objectAnimation->IsDefined() && Owner().IsActive();
}

void MenuElement::FindOwnParts() {
    if (!objectAnimation) objectAnimation = Owner().Get<ObjectAnimation>();
    if (!boundsObject) boundsObject = Owner().Get<BoundsObject>();
}

// ---- Joining and leaving

void MenuWindow::OnFirstFrame() {
    Scenes::Loaded->Subscribe(this, &MenuWindow::CenterIfOpen);
    ScreenChangeHandler::ScreenSizeChangedForAnimation->Subscribe(this, &MenuWindow::FollowScreenSize);
    // Initialize uses the placement camera without a check, so it waits until there is one.
    PlacementManager::Instance().WhenCameraLoaded(this, [this] { Initialize(); });
}

// The order matters: Center reads openDepth_, and PrepareTween reads the placed window's local
// depth. Registration comes last because the manager opens a default window at once, which needs
// the tweens and children ready and must not be undone by Park.
void MenuWindow::Initialize() {
    FindOwnParts();
    openDepth_ = guiZPosition;
    Owner().SetPosition(Owner().Position().WithZ(guiZPosition));
    Center();
    if (IsAnimationPlayable()) PrepareTween();

    childElements_ = Owner().GetAllInChildren<MenuElement>();
    // The window is itself a MenuElement; left in the list, its own tween would be played as a
    // child's too.
    std::erase(childElements_, Ref<MenuElement>(this));
    canAnimateChildren_ = !ChildTweens().empty();

    // As large as the screen, so that no touch reaches what lies behind the window.
    if (const auto box = Owner().Get<BoxCollider>()) {
        box->SetSize(Vector3(PlacementManager::Instance().ScreenWorldSize()));
    }
    Park();
    MenuManager::Instance().RegisterElement(*this);
}

// Makes the move tween end at the window's own depth, less the camera's local z if the tween asks
// for that. A local z of 20 and a camera at -10 give 30. The result is kept as the base for
// SetOpenDepth.
void MenuWindow::PrepareTween() {
    objectAnimation->InitStartValues();
    AnimationData* move = objectAnimation->GetDataOfType(kMove);
    if (!move || move->positionToType != AnimationData::PositionType::LocalPosition) return;
    move->positionTo.z = Owner().LocalPosition().z;
    if (move->compensateLocalPosition) {
        move->positionTo.z -= PlacementManager::Instance().Cam()->Owner().LocalPosition().z;
    }
    tweenEndZ_ = move->positionTo.z;
}

void MenuWindow::SetOpenDepth(float z) {
    openDepth_ = z;
    AnimationData* move = objectAnimation ? objectAnimation->GetDataOfType(kMove) : nullptr;
    if (move && move->positionToType == AnimationData::PositionType::LocalPosition) {
        // Counted from the stored base and not from the last value, so repeated openings do not
        // add up. With a base of 60 and a guiZPosition of 50, a depth of 40 gives 50.
        move->positionTo.z = tweenEndZ_ + (z - guiZPosition);
    }
}

void MenuWindow::OnDestroy() {
    MenuManager::Instance().RemoveElement(*this);
    // A window destroyed in mid-transition would otherwise leave touches blocked.
    SetBlocking(false);
}

// ---- Placement

bool MenuWindow::HasMovement() const { return IsAnimationPlayable() && objectAnimation->IsTypeDefined(kMove); }

void MenuWindow::Center() {
    const Vector3 camera = PlacementManager::Instance().Cam()->Owner().Position();
    Owner().SetPosition(camera.WithZ(openDepth_));
}

void MenuWindow::CenterIfOpen() {
    if (state_ == MenuState::Open && PlacementManager::Instance().Cam()) Center();
}

// A resized window, such as a desktop's, would otherwise show the windows that were parked just outside the old
// screen, and leave an open one off the middle.
void MenuWindow::FollowScreenSize() {
    // A running transition is left to set its own positions.
    if (!PlacementManager::Instance().Cam() || IsAnimating()) return;
    if (const auto box = Owner().Get<BoxCollider>())
        box->SetSize(Vector3(PlacementManager::Instance().ScreenWorldSize()));
    if (state_ == MenuState::Closed) Park();
    if (state_ == MenuState::Open) Center();
}

void MenuWindow::Park() { HasMovement() ? objectAnimation->Rewind() : ResetPlacementDisabled(); }

void MenuWindow::ResetPlacementDisabled() {
    PlacementManager& placement = PlacementManager::Instance();
    const auto collider = Owner().Get<Collider>();
    const Bounds bounds =
        collider ? collider->WorldBounds() : Bounds(Owner().Position(), Vector3(placement.ScreenWorldSize()));
    const auto& [edge, margin, isLocal] = defaultPlacementData;
    Owner().SetLocalPosition(
        placement.GetScreenEdgePosition(edge, Owner(), Owner().LocalPosition(), bounds, margin, isLocal, false));
}

std::vector<Ref<ObjectAnimation>> MenuWindow::ChildTweens() const {
    std::vector<Ref<ObjectAnimation>> tweens;
    for (const auto& child : childElements_) {
        // Checked at each call, so a child that has since become inactive is passed over.
        if (child && child->IsAnimationPlayable()) tweens.push_back(child->objectAnimation);
    }
    return tweens;
}

// ---- Opening and closing

void MenuWindow::Open() {
    if (!IsAnimationPlayable() && !canAnimateChildren_) return OpenImmediate();
    if (!HasMovement()) Center();
    const bool sequential = animationMode == ChildrenSequential || animationMode == ChildrenSequentialOnlyEnable;
    BeginTransition(true, canAnimateChildren_, sequential);
}

void MenuWindow::Close() {
    if (!IsAnimationPlayable() && !canAnimateChildren_) return CloseImmediate();
    // The two OnlyEnable modes animate the children on opening only; on closing they leave with
    // the window.
    const bool childrenClose = animationMode == ChildrenSequential || animationMode == ChildrenSimultaneous;
    BeginTransition(false, canAnimateChildren_ && childrenClose, animationMode == ChildrenSequential);
}

void MenuWindow::OpenImmediate() {
    StopCurrentAnimation();
    OnStartOpening();
    // MenuOpen has just been raised, and a handler may have closed the window or begun an animated
    // transition. Going on would overwrite that newer state.
    if (state_ != MenuState::Opening || IsAnimating()) return;  // A handler has taken over.

    if (!HasMovement()) Center();
    if (IsAnimationPlayable()) objectAnimation->SetLastFrame();
    for (const auto& tween : ChildTweens()) tween->SetLastFrame();
    OnFinishedOpening();
}

void MenuWindow::CloseImmediate() {
    StopCurrentAnimation();
    OnStartClosing();
    if (state_ != MenuState::Closing || IsAnimating()) return;  // A handler has taken over.

    Park();
    OnFinishedClosing();
}

void MenuWindow::BeginTransition(bool opens, bool withChildren, bool sequential) {
    StopCurrentAnimation();
    const bool withMain = IsAnimationPlayable();
    transition_ = Transition();
    transition_->opens = opens;
    transition_->main = withMain ? Stage::Waiting : Stage::Done;
    transition_->children = withChildren ? Stage::Waiting : Stage::Done;
    SetBlocking(true);

    // In sequence, the window comes before its elements and leaves after them.
    const bool inSequence = sequential && withMain && withChildren;
    // When closing in sequence the window's tween stays Waiting, and FinishChildren starts it.
    if (withMain && (opens || !inSequence)) PlayMain();
    if (inSequence && opens) {
        // The children go to their first frame now, so that they do not ride in at their end
        // places; HandleMainFinished starts them.
        for (const auto& tween : ChildTweens()) tween->Rewind();
    } else if (withChildren) {
        PlayChildren();
    }

    // Until this is set FinishIfDone does nothing, so a tween that ends at once cannot raise the
    // finished event before the start event. The transition may be gone already if a handler
    // stopped it.
    if (transition_) transition_->announced = true;
    opens ? OnStartOpening() : OnStartClosing();
    FinishIfDone();
}

void MenuWindow::PlayMain() {
    transition_->main = Stage::Playing;
    objectAnimation->AnimationFinished.Subscribe(this, &MenuWindow::HandleMainFinished);
    transition_->opens ? objectAnimation->Play() : objectAnimation->PlayReverse();
}

void MenuWindow::PlayChildren() {
    const auto tweens = ChildTweens();
    const bool opens = transition_->opens;
    transition_->children = Stage::Playing;
    // The full list is stored before any tween plays; filled one by one, it could run empty early
    // and end the stage too soon. The loop uses its own copy because HandleChildFinished erases
    // from the stored one.
    transition_->playingChildren = tweens;
    for (const auto& tween : tweens) {
        tween->AnimationFinished.Subscribe(this, &MenuWindow::HandleChildFinished);
        opens ? tween->Play() : tween->PlayReverse();
    }
    // The children were judged animatable at initialisation and may all be inactive by now; the
    // stage must still end.
    if (tweens.empty()) FinishChildren();
}

void MenuWindow::HandleMainFinished() {
    objectAnimation->AnimationFinished.Unsubscribe(this, &MenuWindow::HandleMainFinished);
    if (!transition_ || transition_->main != Stage::Playing) return;
    transition_->main = Stage::Done;
    transition_->children == Stage::Waiting ? PlayChildren() : FinishIfDone();
}

void MenuWindow::HandleChildFinished(ObjectAnimation& tween) {
    tween.AnimationFinished.Unsubscribe(this, &MenuWindow::HandleChildFinished);
    // A tween that this transition is not waiting for is ignored.
    if (!transition_ || !std::erase(transition_->playingChildren, Ref<ObjectAnimation>(tween))) return;
    if (transition_->playingChildren.empty()) FinishChildren();
}

void MenuWindow::FinishChildren() {
    transition_->children = Stage::Done;
    // The window's tween starts before the event is raised, since a handler may end the
    // transition.
    if (transition_->main == Stage::Waiting) PlayMain();
    ChildrenAnimationsFinished.Raise();
    FinishIfDone();
}

void MenuWindow::FinishIfDone() {
    if (!transition_ || !transition_->announced) return;
    if (transition_->main != Stage::Done || transition_->children != Stage::Done) return;

    const bool opens = transition_->opens;
    if (!opens && !HasMovement()) ResetPlacementDisabled();
    SetBlocking(false);
    // The transition is cleared before the finished event, so a handler that reopens or closes the
    // window has no old one to stop.
    transition_.reset();
    opens ? OnFinishedOpening() : OnFinishedClosing();
}

void MenuWindow::StopCurrentAnimation() {
    // Emptied first, so that a callback arriving while the tweens stop finds no transition and
    // does nothing.
    const std::optional<Transition> stopped = std::exchange(transition_, std::nullopt);
    if (!stopped) return;
    for (const auto& tween : stopped->playingChildren) {
        if (!tween) continue;
        tween->AnimationFinished.Unsubscribe(this, &MenuWindow::HandleChildFinished);
        tween->Stop();
    }
    SetBlocking(false);
    if (objectAnimation) {
        objectAnimation->AnimationFinished.Unsubscribe(this, &MenuWindow::HandleMainFinished);
        objectAnimation->Stop();
    }
}

void MenuWindow::SetBlocking(bool block) {
    block = block && isLockingMenu;
    // The observer is told only of a change, so a window that was not blocking does not lift a
    // block set by another.
    if (std::exchange(isBlockingTouches_, block) != block) DragObserver::SetBlockTouches(block);
}

void MenuWindow::OnStartOpening() {
    state_ = MenuState::Opening;
    MenuManager::Instance().MenuOpen.Raise(*this);
}

void MenuWindow::OnFinishedOpening() {
    state_ = MenuState::Open;
    MenuManager& manager = MenuManager::Instance();
    // Set here as well as in the manager's OpenMenu, so a pop-up opened directly through Open also
    // becomes the current one.
    if (windowType == MenuWindowType::PopupWindow) manager.SetCurrentPopupMenu(this);
    manager.MenuOpened.Raise(*this);
}

void MenuWindow::OnStartClosing() {
    state_ = MenuState::Closing;
    MenuManager::Instance().MenuClose.Raise(*this);
}

void MenuWindow::OnFinishedClosing() {
    state_ = MenuState::Closed;
    MenuManager::Instance().MenuClosed.Raise(*this);
}

REGISTER_ENUM(MenuWindowType, NormalWindow, PopupWindow, IndependentWindow);
REGISTER_ENUM(MenuState, Closed, Open, Closing, Opening);
REGISTER_ENUM(MenuAnimationMode, ChildrenSequential, ChildrenSimultaneous, ChildrenSequentialOnlyEnable,
              ChildrenSimultaneousOnlyEnable);
REGISTER(WindowPlacementData) { FIELDS(defaultOffscreenPosition, defaultOffscreenMargin, useLocalPosition); }
REGISTER(MenuElement, Component) { FIELDS(objectAnimation, boundsObject); }
REGISTER(MenuWindow, MenuElement) {
    FIELDS(windowType, isDefault, isLockingMenu, animationMode, guiZPosition, defaultPlacementData);
    type.Probe("state", &MenuWindow::CurrentMenuState);
}

}  // namespace game
