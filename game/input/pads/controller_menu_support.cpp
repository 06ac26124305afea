#include "game/input/pads/controller_menu_support.h"

#include "game/foundation/startup/routine_host.h"
#include "game/input/pads/button_highlight_controller.h"
#include "game/input/pads/input_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/ui/controls/button.h"
#include "platform/input/input.h"
#include "platform/input/touch_targets.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

constexpr std::string_view kHighlightTemplate = "Prefabs/Hud/ButtonHighlight";
constexpr float kStickThreshold = 0.5f;
constexpr float kLeastStep = 1;       // GUI units. A button less far along the direction lies beside, not ahead.
constexpr float kSidewaysWeight = 3;  // A unit off the line costs as much as this many along it.
constexpr float kRowHeight = 1;       // GUI units. Buttons whose middles are nearer in height than this share a row.

Bounds BoundsOf(const Button& button) { return button.observerCollider->Owner().Get<Collider>()->WorldBounds(); }

/// Row by row from the top, and from the left within a row.
bool ReadsBefore(const Ref<Button>& a, const Ref<Button>& b) {
    const Vector3 first = BoundsOf(*a).center;
    const Vector3 second = BoundsOf(*b).center;
    if (std::abs(first.y - second.y) >= kRowHeight) return first.y > second.y;
    return first.x < second.x;
}

Ref<MenuWindow> WindowInFront() {
    const MenuManager& menus = MenuManager::Instance();
    const Ref<MenuWindow> window = menus.CurrentPopupMenu() ? menus.CurrentPopupMenu() : menus.CurrentMenu();
    return window && window->CurrentMenuState() == MenuState::Open ? window : nullptr;
}

}  // namespace

std::shared_ptr<ControllerMenuSupportSettings> ControllerMenuSupportSettings::LoadSettings() {
    return RequireSettingsResource<ControllerMenuSupportSettings>("ControllerMenuSupportSettings",
                                                                  "ControllerMenuSupport/");
}

void ControllerMenuSupportAgent::Init() {
    static RunLocal<ControllerMenuSupportAgent> instance;
    if (instance.Exists()) return;
    instance->settings_ = ControllerMenuSupportSettings::LoadSettings();
    RoutineHost::HostRoutine(instance->Run());
}

Routine ControllerMenuSupportAgent::Run() {
    while (true) {
        co_await NextFrame();
        // What a button does must not end the navigation for good.
        Engine::Guard("the pad's menu navigation", [this] { Navigate(); });
    }
}

void ControllerMenuSupportAgent::Navigate() {
    const InputDevicePtr pad = InputManager::ActiveDevice();
    const Ref<MenuWindow> window = WindowInFront();
    const Vector2 direction = NewDirection();

    const bool inUse = pad && window && Input::Touches().empty();
    if (!inUse || !selected_ || !selected_->Owner().IsWithin(window->Owner()) || !selected_->Owner().IsActive() ||
        !selected_->Interactable()) {
        selected_ = nullptr;
        if (std::exchange(highlighted_, std::nullopt)) OnAllButtonsDeactivate();
    }
    if (!inUse) return;

    if (!selected_) {
        if (direction != Vector2::Zero()) SelectDefault(*window);
        // Action 1 before any step means the window's main button, which is pressed at once.
        if (pad->Action1WasPressed()) {
            SelectDefault(*window);
            if (selected_ && AimAt(selected_->Owner())) return Press();
        }
    } else if (direction != Vector2::Zero()) {
        SelectTowards(*window, direction);
    } else if (pad->Action1WasPressed() && AimAt(selected_->Owner())) {
        return Press();
    }
    if (selected_) Highlight();
}

// A way counts once, when it is pushed with no other way held: a key that was held before the window came, one that
// is still held when another is let go, and one pushed while another is held, as a driver steers with the throttle
// down, step nowhere.
Vector2 ControllerMenuSupportAgent::NewDirection() {
    const InputDevicePtr pad = InputManager::ActiveDevice();
    const Vector2 push = pad ? Vector2(pad->LeftStickX() + pad->DPadX(), pad->LeftStickY() + pad->DPadY()) : Vector2();
    Vector2 pushed;
    for (const int axis : {0, 1})
        if (std::abs(push[axis]) > kStickThreshold) pushed[axis] = Sign(push[axis]);
    const bool fromRest = std::exchange(heldDirection_, pushed) == Vector2::Zero();
    const bool oneWay = (pushed.x == 0) != (pushed.y == 0);
    return fromRest && oneWay ? pushed : Vector2::Zero();
}

MenuConfiguration ControllerMenuSupportAgent::ConfigurationOf(const MenuWindow& window) const {
    const auto& rows = settings_->menuConfigurations;
    const auto found = std::ranges::find(rows, window.Name(), &MenuConfiguration::menuName);
    return found != rows.end() ? *found : MenuConfiguration{};
}

std::vector<Ref<Button>> ControllerMenuSupportAgent::ButtonsOf(const MenuWindow& window) const {
    const std::vector<std::string> ignored = ConfigurationOf(window).ignoredButtons;
    std::vector<Ref<Button>> buttons = window.Owner().GetAllInChildren<Button>();
    std::erase_if(buttons, [&](const Ref<Button>& button) {
        return !button->Interactable() || std::ranges::count(ignored, button->Owner().Name()) > 0 ||
               !AimAt(button->Owner());
    });
    return buttons;
}

// The window's own choice when it can be pressed now, else the first button that a reader meets.
void ControllerMenuSupportAgent::SelectDefault(const MenuWindow& window) {
    const std::string name = ConfigurationOf(window).defaultButtonName;
    const std::vector<Ref<Button>> buttons = ButtonsOf(window);
    const auto named = std::ranges::find_if(
        buttons, [&](const Ref<Button>& button) { return !name.empty() && button->Owner().Name() == name; });
    const auto chosen = named != buttons.end() ? named : std::ranges::min_element(buttons, ReadsBefore);
    selected_ = chosen != buttons.end() ? *chosen : nullptr;
}

void ControllerMenuSupportAgent::SelectTowards(const MenuWindow& window, Vector2 direction) {
    const Vector2 from = BoundsOf(*selected_).center.XY();
    float leastCost = kInfinity;
    for (const Ref<Button>& button : ButtonsOf(window)) {
        const Vector2 offset = BoundsOf(*button).center.XY() - from;
        const float ahead = Dot(offset, direction);
        const float cost = ahead + kSidewaysWeight * (offset - direction * ahead).Length();
        if (ahead < kLeastStep || cost >= leastCost) continue;
        leastCost = cost;
        selected_ = button;
    }
}

void ControllerMenuSupportAgent::Press() {
    OnButtonActivate();
    selected_->Release();
}

void ControllerMenuSupportAgent::Highlight() {
    const Bounds bounds = BoundsOf(*selected_);
    if (std::exchange(highlighted_, bounds) == bounds) return;
    if (!highlight_) highlight_ = Templates::Require(kHighlightTemplate).Clone().Get<ButtonHighlightController>();
    highlight_->UpdateHighlight(bounds);
}

REGISTER(MenuConfiguration) { FIELDS(menuName, defaultButtonName, ignoredButtons); }
REGISTER(ControllerMenuSupportSettings, SettingsAsset) { FIELDS(menuConfigurations); }

}  // namespace game
