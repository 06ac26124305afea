// What scripts can ask about the game's windows.

#include "game/menus/stack/menu_manager.h"
#include "game/ui/touch/drag_observer.h"
#include "tools/playtest/player.h"

namespace tools {
namespace {

using game::MenuManager;
using game::MenuState;

// A null window gives the word "none", so a script can compare the reading either way.
std::string NameOf(Ref<game::MenuWindow> window) { return window ? window->Name() : "none"; }

const Condition kWindow("window", "NAME [open|closed|opening|closing]",
                        "The window is in that state; without one, open with nothing left moving.",
                        [](Player&, Words& words) -> Observation {
                            const std::string name = words.Text("a window");
                            // Asked before a state is taken from the line. `window Shop` wants
                            // Shop open and nothing moving, while `window Shop open` holds as soon
                            // as its state is Open, even during an animation.
                            const bool mustRest = words.AtEnd();
                            const MenuState wanted = mustRest ? MenuState::Open : words.Choice<MenuState>();
                            const auto window = MenuManager::Instance().GetMenu(name);
                            // Absent and not Fail, because TryUntil takes Absent for "not yet" and
                            // goes on trying. A script can so wait for a window that is registered
                            // later.
                            if (!window) throw Absent(fmt::format("no window '{}' is registered", name));

                            const MenuState state = window->CurrentMenuState();
                            // The manager is asked, not this window, so the text speaks of "a
                            // window" that moves. The movement is told even when a named state
                            // makes it irrelevant to the result.
                            const bool moving = MenuManager::Instance().IsAnimating();
                            return {
                                state == wanted && !(mustRest && moving),
                                fmt::format("{} is {}{}", name, EnumName(state), moving ? ", and a window moves" : "")};
                        });

const Condition kBlocked("touches blocked", "", "The game's GUI takes no new finger.",
                         [](Player&, Words&) -> Observation {
                             const bool blocked = game::DragObserver::BlockTouches();
                             // Both outcomes get a text, because WaitUntil puts it into the
                             // failure when the time runs out.
                             return {blocked, blocked ? "touches are blocked" : "touches are not blocked"};
                         });

const Reading kMenu("current menu", "", "The normal window that is shown, or none.",
                    [](Player&, Words&) { return NameOf(MenuManager::Instance().CurrentMenu()); });

const Reading kPopup("current popup", "", "The pop-up on top, or none.",
                     [](Player&, Words&) { return NameOf(MenuManager::Instance().CurrentPopupMenu()); });

}  // namespace
}  // namespace tools
