#include "game/input/pads/button_highlight_controller.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/input/pads/controller_menu_support.h"
#include "game/menus/stack/menu_manager.h"
#include "platform/sprites/sprite.h"

namespace game {
namespace {

constexpr float kLeastGlide = 0.5f;  // A shorter move is neither dimmed nor heard.
constexpr float kSnapDistance = 0.1f;
constexpr float kLeastSoundGap = 0.05f;  // Seconds.
constexpr float kColorShare = 0.25f;     // Of the speed.

Ref<MenuWindow> WindowInFront() {
    const MenuManager& menus = MenuManager::Instance();
    return menus.CurrentPopupMenu() ? menus.CurrentPopupMenu() : menus.CurrentMenu();
}

}  // namespace

void ButtonHighlightController::OnCreate() {
    border_ = Owner().Get<SpriteBorder>();
    activeColor_ = border_->color;
    Owner().SetParent(nullptr);
    Owner().KeepAcrossScenes();

    MenuManager& menus = MenuManager::Instance();
    menus.MenuOpened.Subscribe(this, &ButtonHighlightController::ShowIfPlaced);
    menus.MenuClose.Subscribe(this, &ButtonHighlightController::DisableHighlight);
    menus.MenuClosed.Subscribe(this, &ButtonHighlightController::HandleMenuClosed);
    KalderSceneManager::LoadSceneStarted->Subscribe(this, &ButtonHighlightController::DisableHighlight);
    ControllerMenuSupportAgent::AllButtonsDeactivate->Subscribe(this,
                                                                &ButtonHighlightController::HandleAllButtonsDeactivate);
}

// Where the frame stood in another window there may be empty space, text or a button that cannot be pressed here, so
// in a window it was not placed in the frame waits for the pad to place it.
void ButtonHighlightController::ShowIfPlaced() {
    if (placedIn_ && placedIn_ == WindowInFront()) EnableHighlight();
}

void ButtonHighlightController::HandleMenuClosed(MenuWindow& window) {
    if (window.windowType == MenuWindowType::PopupWindow && WindowInFront()) ShowIfPlaced();
}

void ButtonHighlightController::HandleTouchBlockingStateChanged(bool blockTouches) {
    if (WindowInFront()) blockTouches ? DisableHighlight() : ShowIfPlaced();
}

// The frame keeps its place, so that the next placement glides from there.
void ButtonHighlightController::HandleAllButtonsDeactivate() {
    placedIn_ = nullptr;
    DisableHighlight();
}

void ButtonHighlightController::UpdateHighlight(const Bounds& bounds) {
    EnableHighlight();
    placedIn_ = WindowInFront();
    targetPosition_ = bounds.center + Vector3::Forward() * zPosOffset;
    targetScale_ = bounds.extents.XY() * boarderScaleFactor + Vector2::One() * addScaleFactor;
    moveStart_ = Time::RealNowExact();
    if (std::exchange(firstHighlightSet_, false)) {
        Owner().SetPosition(targetPosition_);
    } else if (Distance(Owner().Position().XY(), targetPosition_.XY()) > kLeastGlide) {
        border_->color = movingColor;
        PlaySwitchSound();
    }
}

void ButtonHighlightController::PlaySwitchSound() {
    // On the real clock, because most menus stop the game's.
    const float gap =
        static_cast<float>(Time::RealNowExact() - std::exchange(lastPlayedSoundTime_, Time::RealNowExact()));
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (audio && gap > kLeastSoundGap) audio->PlayOneShot(highlightSwitchSound);
}

void ButtonHighlightController::OnFrame() {
    if (!moveStart_) return;
    // The share grows with the time since the move began, so the frame speeds up as it goes.
    const float share = (static_cast<float>(Time::RealNowExact() - *moveStart_)) * speed;
    Owner().SetPosition(Lerp(Owner().Position(), targetPosition_, share));
    border_->size = Lerp(border_->size, targetScale_, share);
    border_->color = Lerp(border_->color, activeColor_, share * kColorShare);

    const float away =
        Max(Distance(Owner().Position().XY(), targetPosition_.XY()), Distance(border_->size, targetScale_));
    if (away > kSnapDistance) return;
    Owner().SetPosition(targetPosition_);
    border_->size = targetScale_;
    border_->color = activeColor_;
    moveStart_.reset();
}

REGISTER(ButtonHighlightController, Component) {
    FIELDS(zPosOffset, boarderScaleFactor, addScaleFactor, highlightSwitchSound, speed, movingColor);
}

}  // namespace game
